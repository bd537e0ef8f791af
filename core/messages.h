#pragma once

#include <string>
#include <string_view>

#include "core/plan.h"
#include "core/runtime_error.h"

namespace quillmor {

// What the program tells a user about a run-time error, in UTF-8: the windows' error box and
// quillmor-calc's Russian error line say the same words.

// The first line: which run-time error stopped a calculation ("Несоответствие типа.").
std::string_view ErrorHeadline(ErrorKind kind);

// The second line, for an error that names a box: the box, by `caption` (its label's text
// without the closing colon), and its text ("Поле «Диаметр Луны»: «пять».", or "пусто." for an
// empty one).
std::string FieldLine(std::string_view caption, std::string_view failedText);

// The headings of a plan's columns, as every edition shows them.
struct PlanWords {
    std::string_view chance;       // the chance a row asks for, and the one its fleet gives
    std::string_view ships;        // the moon's ЗС
    std::string_view attack;       // the least total attack
    std::string_view loss;         // the loss chance
    std::string_view fleetAttack;  // the fleet's total attack
    std::string_view fleetChance;  // the chance that the fleet's total attack gives
    std::string_view fleetLoss;    // and its loss chance
    std::string_view outOfReach;   // a row that no ship count of the fleet reaches
};
const PlanWords& PlanColumnWords();

// The fleet that a planet's plan is made for, its levels as typed.
struct PlanFleetTexts {
    bool tos = false;  // тосы; СНЗ otherwise
    std::string_view admiral, weapons, experience;
};

// The heading of the column of a fleet's ships: "СНЗ" or "Тосы".
std::string_view PlanFleetShipsWord(bool tos);

// The line above a plan, saying what it lists: for which diameter (as typed) and, on a second
// line, for which fleet (`fleet` null for none).
std::string PlanTitle(bool planet, std::string_view diameter, const PlanFleetTexts* fleet);

// Why the plan of an attack has no rows for what was typed: one sentence.
std::string_view PlanRefusalText(PlanRefusal refusal);

}  // namespace quillmor
