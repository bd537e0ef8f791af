#pragma once

// Everything quillmor-calc says, in English and in Russian: its usage and its error lines. The
// error's words in Russian are the windows' own (core/messages.h).

#include <string>
#include <string_view>
#include <vector>

#include "core/messages.h"
#include "core/plan.h"
#include "core/runtime_error.h"

namespace quillmor::cli {

enum class Language { English, Russian };

// The user's language: on Windows the user's display language. Elsewhere, by name alone (ru,
// ru_RU.UTF-8, ...), so that no Russian locale need be installed: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty names the locale; unless that is the C locale,
// LANGUAGE (languages by preference, separated by colons) goes first, the first Russian or
// English in it deciding; then the locale's own language. English unless that says Russian.
Language UserLanguage();

// One argument of a command: the window's box it fills, named for the English line and, for the
// Russian one, by the box's caption without its colon.
struct Argument {
    std::string_view box;
    std::string_view placeholder;
    std::string_view caption;
};
using Arguments = std::vector<Argument>;

const Arguments& MoonArguments();
const Arguments& PlanetArguments();
const Arguments& AttackArguments(bool tos);  // the ship count's caption names the kind

// The usage and --help text. Each command's paragraph names the keys that it prints
// (cli/output.h; for moon and planet, the keys of the core's list of the main window's
// texts), which tests/cli checks against what it prints.
std::string_view Usage(Language language);

// The one line on stderr that reports `error`, beginning "quillmor-calc: " and the error's name
// (TypeMismatch, ...) in either language, for scripts; the argument it names is looked up in
// `arguments`.
std::string ErrorLine(Language language, const RuntimeError& error, const Arguments& arguments);

// The plan's table's headings: the program's own words in Russian, English ones otherwise.
const PlanWords& PlanTableWords(Language language);

// The line above a plan: what it lists, for which diameter and fleet (null for none), in the
// program's own words in Russian, in English otherwise.
std::string PlanTitle(Language language, bool planet, std::string_view diameter,
                      const PlanFleetTexts* fleet);

// The one line on stderr for a plan that has no rows: "quillmor-calc: ", the refusal's name for
// scripts, and why.
std::string PlanRefusalLine(Language language, PlanRefusal refusal);

}  // namespace quillmor::cli
