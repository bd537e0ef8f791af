#pragma once

#include <cstdint>
#include <string>

#include "core/conversions.h"
#include "core/module1.h"

namespace quillmor {

// The main window as the destruction calculation sees it: the four boxes,
// the mode options, the caption above Text2 and the window's five variables.
// The variables live as long as the window and keep their values between
// presses of "Рассчет".
struct Form1State {
    std::string Text1 = "0";  // diameter of the moon or planet
    std::string Text2 = "0";  // moon mode: ЗС count; planet mode: total attack
    std::string Text3 = "0";  // destruction chance, percent
    std::string Text4 = "0";  // loss chance, percent
    bool Option1 = true;      // moon mode
    bool Option2 = false;     // planet mode
    std::string Label2 = "Количество ЗС:";

    std::int32_t DestroyChance = 0;
    float AttackValue = 0.0f;
    float Diameter = 0.0f;
    std::int16_t ShipCount = 0;
    std::int32_t LossChance = 0;

    friend bool operator==(const Form1State&, const Form1State&) = default;
};

// "Рассчет": computes the destruction and loss chances (or, in moon mode with
// a ЗС count below 1, the count needed for the typed chance) and writes them
// into the record. In planet mode a total attack above 0 in `module1` replaces the typed one.
// A count asked for a chance other than 0 on a moon above 10000 is refused: InvalidArgument,
// naming Text1 and its text.
// On a RuntimeError the record keeps everything written before the failing step.
void CalculateDestruction(Form1State& state, const Module1& module1, const NumberFormat& format);

}  // namespace quillmor
