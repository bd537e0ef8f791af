#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/conversions.h"
#include "core/shared_total_attack.h"

namespace quillmor {

// The main window as the destruction calculation sees it: the four boxes,
// the mode options, the caption above the ship count box and the window's five variables.
// The variables live as long as the window and keep their values between
// presses of "Рассчет".
struct MainWindowState {
    std::string DiameterText = "0";           // diameter of the moon or planet
    std::string ShipCountText = "0";          // moon mode: ЗС count; planet mode: total attack
    std::string DestructionChanceText = "0";  // destruction chance, percent
    std::string LossChanceText = "0";         // loss chance, percent
    bool MoonMode = true;                     // moon mode
    bool PlanetMode = false;                  // planet mode
    std::string ShipCountCaption = "Количество ЗС:";

    std::int32_t DestroyChance = 0;
    float AttackValue = 0.0f;
    float Diameter = 0.0f;
    std::int16_t ShipCount = 0;
    std::int32_t LossChance = 0;

    friend bool operator==(const MainWindowState&, const MainWindowState&) = default;
};

// A text of the main window's record: "Рассчет" takes it from its control, and shows an answer
// there again after the press. Every edition reads and answers the main window's texts from
// this one list, and quillmor-calc prints them under their keys.
struct MainWindowText {
    const char* control;  // the control that shows it, by name (the page's element id too)
    std::string MainWindowState::*text;
    bool answer;  // written into its control after "Рассчет"
    // quillmor-calc's key for it after a moon and after a planet; nullptr: not printed.
    const char* moonKey;
    const char* planetKey;
};

// The main window's texts, in the order that quillmor-calc prints them.
std::span<const MainWindowText> MainWindowTexts();

// "Рассчет": computes the destruction and loss chances (or, in moon mode with
// a ЗС count below 1, the count needed for the typed chance) and writes them
// into the record. In planet mode a total attack above 0 in `sharedTotalAttack` replaces the typed
// one. A count asked for a chance other than 0 on a moon above 10000 is refused: InvalidArgument,
// naming the diameter box and its text.
// On a RuntimeError the record keeps everything written before the failing step.
void CalculateDestruction(MainWindowState& state, const SharedTotalAttack& sharedTotalAttack,
                          const NumberFormat& format);

}  // namespace quillmor
