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

// Why the plan of an attack has no rows for what was typed: one sentence.
std::string_view PlanRefusalText(PlanRefusal refusal);

}  // namespace quillmor
