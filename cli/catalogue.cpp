/*
 * Builds every text the command-line tool prints, in English or Russian: the usage, error lines,
 * plan titles and plan refusal lines. The language comes from the Windows display language, or
 * elsewhere from locale environment variables read by name alone. The usage templates hold {moon}
 * and {planet} markers, which WithKeys fills with key lists taken from the core's main-window
 * texts, so the help names the keys that are actually printed. Each argument list and each
 * finished usage is a function-local static, built on its first call and kept for the program's
 * life. In Russian the lines reuse the core's own words; in English they are written here.
 */
#include "cli/catalogue.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/destruction.h"
#include "core/messages.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quillmor::cli {
namespace {

#ifdef _WIN32
// Adjacent string literals concatenate, so these macros are spliced into the usage texts at
// compile time, and each platform's help names its own source of the decimal separator.
#define QUILLMOR_DECIMAL_SOURCE_EN "the regional settings"
#define QUILLMOR_DECIMAL_SOURCE_RU "региональных настроек Windows"
#else
#define QUILLMOR_DECIMAL_SOURCE_EN "LC_NUMERIC"
#define QUILLMOR_DECIMAL_SOURCE_RU "LC_NUMERIC"
#endif

// The usage texts name the keys that "moon" and "planet" print where they say {moon} and {planet}:
// the keys, in the order printed, as "ships=, chance= and loss=".
constexpr std::string_view EnglishUsage =
    "Usage: quillmor-calc moon DIAMETER SHIPS [CHANCE]\n"
    "       quillmor-calc planet DIAMETER ATTACK\n"
    "       quillmor-calc attack snz|tos ADMIRAL WEAPONS SHIPS EXPERIENCE\n"
    "       quillmor-calc plan [--tsv] moon DIAMETER\n"
    "       quillmor-calc plan [--tsv] planet DIAMETER\n"
    "                          [snz|tos ADMIRAL WEAPONS EXPERIENCE]\n"
    "       quillmor-calc --help\n"
    "\n"
    "moon    chance of destroying a moon with SHIPS ЗС ships and of losing them;\n"
    "        with SHIPS below 1, the ЗС count needed for CHANCE percent (default 0).\n"
    "        Prints {moon}.\n"
    "planet  chance of destroying a planet with a fleet of total ATTACK and of\n"
    "        losing it. Prints {planet}.\n"
    "attack  total attack of SHIPS СНЗ (snz) or тосы (tos) ships. Prints attack=.\n"
    "plan    for each destruction chance from 1 to 96 that can be reached: the\n"
    "        fewest ЗС that show it on a moon, or the least total attack that\n"
    "        shows it on a planet and the fewest ships of the fleet that reach that\n"
    "        attack; with the loss chance. Prints a table; with --tsv, a header of\n"
    "        names (chance, ships, attack, loss, fleet_attack, fleet_chance,\n"
    "        fleet_loss) and one tab-separated line per chance.\n"
    "\n"
    "Arguments are whole or decimal numbers as typed into the program's fields,\n"
    "with the decimal separator of " QUILLMOR_DECIMAL_SOURCE_EN
    ".\n"
    "Exit status: 0 on success, 1 on a calculation error or a refused plan,\n"
    "2 on wrong usage.\n";

// Carries the same {moon} and {planet} markers as the English text, so WithKeys fills both texts
// the same way and with the same keys.
constexpr std::string_view RussianUsage =
    "Использование: quillmor-calc moon ДИАМЕТР КОЛИЧЕСТВО [ШАНС]\n"
    "               quillmor-calc planet ДИАМЕТР АТАКА\n"
    "               quillmor-calc attack snz|tos АДМИРАЛ ОРУЖИЕ КОЛИЧЕСТВО ОПЫТ\n"
    "               quillmor-calc plan [--tsv] moon ДИАМЕТР\n"
    "               quillmor-calc plan [--tsv] planet ДИАМЕТР\n"
    "                                  [snz|tos АДМИРАЛ ОРУЖИЕ ОПЫТ]\n"
    "               quillmor-calc --help\n"
    "\n"
    "moon    шанс уничтожить луну, имея КОЛИЧЕСТВО ЗС, и шанс их потерять;\n"
    "        если КОЛИЧЕСТВО меньше 1 — сколько ЗС нужно для шанса ШАНС %\n"
    "        (по умолчанию 0). Выводит {moon}.\n"
    "planet  шанс уничтожить планету флотом с суммарной атакой АТАКА и шанс\n"
    "        потерять этот флот. Выводит {planet}.\n"
    "attack  суммарная атака КОЛИЧЕСТВА кораблей: СНЗ (snz) или тосов (tos).\n"
    "        Выводит attack=.\n"
    "plan    для каждого достижимого шанса уничтожения от 1 до 96: наименьшее\n"
    "        количество ЗС, при котором он показан для луны, или наименьшая\n"
    "        суммарная атака для планеты и наименьшее количество кораблей флота,\n"
    "        набирающее её; и шанс потерь. Выводит таблицу; с --tsv — строку имён\n"
    "        (chance, ships, attack, loss, fleet_attack, fleet_chance, fleet_loss)\n"
    "        и по строке на шанс, через табуляцию.\n"
    "\n"
    "Аргументы — целые или дробные числа, как в полях программы; десятичный\n"
    "разделитель берётся из " QUILLMOR_DECIMAL_SOURCE_RU
    ".\n"
    "Код выхода: 0 — готово, 1 — ошибка расчёта или отказ плана,\n"
    "2 — неверный вызов.\n";

// The keys that a press of "Рассчет" prints in the mode, "ships=, chance= and loss=", with
// `beforeLast` (" and ") before the last.
std::string PrintedKeys(bool planet, std::string_view beforeLast) {
    // Goes through the core's texts in their order and takes the mode's key; a null key means that
    // text is not printed in this mode and is skipped.
    std::vector<std::string> keys;
    for (const MainWindowText& text : MainWindowTexts()) {
        if (const char* key = planet ? text.planetKey : text.moonKey)
            keys.push_back(key + std::string("="));
    }
    std::string list;
    // The first key gets no separator, the last gets `beforeLast`, and the rest get ", ". With
    // three keys the loop yields "ships=, chance= and loss=", with two "a= and b=", and with none
    // an empty string.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) list += i + 1 == keys.size() ? beforeLast : ", ";
        list += keys[i];
    }
    return list;
}

std::string WithKeys(std::string_view usage, std::string_view beforeLast) {
    std::string text(usage);
    for (const auto& [marker, planet] : {std::pair{"{moon}", false}, std::pair{"{planet}", true}}) {
        const std::string_view found = marker;
        // Each usage text must contain both markers: find returning npos would make replace throw
        // std::out_of_range. Only the first occurrence of each marker is replaced.
        text.replace(text.find(found), found.size(), PrintedKeys(planet, beforeLast));
    }
    return text;
}

#ifndef _WIN32

// The language part of a language or locale name: "ru" of ru, ru_RU, ru_RU.UTF-8, ru@...
std::string_view LanguageOf(std::string_view name) {
    // When none of "_.@" occurs, find_first_of gives npos and substr keeps the whole name. So
    // "ru_RU.UTF-8" gives "ru", and "C.UTF-8" gives "C".
    return name.substr(0, name.find_first_of("_.@"));
}

std::string_view Variable(const char* name) {
    // An unset variable and an empty one both come back as an empty view, so the caller treats
    // them alike.
    const char* value = std::getenv(name);
    return value ? value : "";
}

#endif

}  // namespace

Language UserLanguage() {
#ifdef _WIN32
    // PRIMARYLANGID drops the sublanguage, so every Russian variant counts as Russian.
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? Language::Russian
                                                                     : Language::English;
#else
    std::string_view locale;
    // Precedence runs LC_ALL, then LC_MESSAGES, then LANG. The first non-empty value wins, and the
    // later variables are not read.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = Variable(name);
        if (!locale.empty()) break;
    }
    // The C locale, set or left unset, is the plain English that scripts ask for with
    // LC_ALL=C: LANGUAGE does not override it, as with the system's own programs.
    if (locale.empty() || LanguageOf(locale) == "C" || LanguageOf(locale) == "POSIX") {
        return Language::English;
    }
    // LANGUAGE lists languages by preference; the first that we speak decides.
    for (std::string_view languages = Variable("LANGUAGE"); !languages.empty();) {
        // Walks the colon-separated list. For LANGUAGE="de:ru_RU:en", "de" is passed over and
        // "ru_RU" gives Russian. An empty entry, as in "::", matches neither language and is
        // skipped.
        const std::size_t colon = languages.find(':');
        const std::string_view language = LanguageOf(languages.substr(0, colon));
        if (language == "ru") return Language::Russian;
        if (language == "en") return Language::English;
        // On the last entry the colon is npos, so the remainder becomes empty and the loop ends.
        languages = colon == std::string_view::npos ? "" : languages.substr(colon + 1);
    }
    // This is reached when LANGUAGE is unset, or when it names neither Russian nor English.
    return LanguageOf(locale) == "ru" ? Language::Russian : Language::English;
#endif
}

const Arguments& MoonArguments() {
    // The box name is matched against the error's field in ErrorLine. The English line uses the
    // placeholder and the Russian line the caption. The planet list has no chance argument.
    static const Arguments arguments{{"diameterBox", "DIAMETER", "Диаметр Луны"},
                                     {"shipCountBox", "SHIPS", "Количество ЗС"},
                                     {"destructionChanceBox", "CHANCE", "Шанс уничтожения(%)"}};
    return arguments;
}

const Arguments& PlanetArguments() {
    static const Arguments arguments{{"diameterBox", "DIAMETER", "Диаметр Планеты"},
                                     {"shipCountBox", "ATTACK", "Суммарная атака СНЗ"}};
    return arguments;
}

const Arguments& AttackArguments(bool tos) {
    static const Arguments snz{{"admiralLevelBox", "ADMIRAL", "Ур. Адмирала"},
                               {"weaponsTechBox", "WEAPONS", "Оружейная техн."},
                               {"shipCountBox", "SHIPS", "Кол-во СНЗ"},
                               {"experienceBox", "EXPERIENCE", "Боевой опыт"}};
    // The two fleet lists differ only in the ship count's caption.
    static const Arguments tosy{{"admiralLevelBox", "ADMIRAL", "Ур. Адмирала"},
                                {"weaponsTechBox", "WEAPONS", "Оружейная техн."},
                                {"shipCountBox", "SHIPS", "кол-во мамок"},
                                {"experienceBox", "EXPERIENCE", "Боевой опыт"}};
    return tos ? tosy : snz;
}

std::string_view Usage(Language language) {
    // The string_view this function returns refers to these statics, so it stays valid for the
    // rest of the program.
    static const std::string english = WithKeys(EnglishUsage, " and ");
    static const std::string russian = WithKeys(RussianUsage, " и ");
    return language == Language::Russian ? russian : english;
}

std::string ErrorLine(Language language, const RuntimeError& error, const Arguments& arguments) {
    const Argument* argument = nullptr;
    // A candidate replaces any earlier match, so the last list entry whose box equals the error's
    // field is used. When nothing matches, the line names no argument.
    for (const Argument& candidate : arguments) {
        if (candidate.box == error.field()) argument = &candidate;
    }
    std::string line = "quillmor-calc: ";
    line += ErrorName(error.kind());
    // The Russian form is the name, the core's headline, and the core's field line with the
    // caption and the failed text. The failed text is an empty string when the error has none.
    if (language == Language::Russian) {
        line += ": ";
        line += ErrorHeadline(error.kind());
        if (argument) line += " " + FieldLine(argument->caption, error.failedText().value_or(""));
        return line;
    }
    // The English form reads, for example, `quillmor-calc: TypeMismatch in SHIPS: "abc"`. The
    // quoted text is added even when no argument is named.
    if (argument) {
        line += " in ";
        line += argument->placeholder;
    }
    if (error.failedText()) line += ": \"" + *error.failedText() + '"';
    return line;
}

const PlanWords& PlanTableWords(Language language) {
    static const PlanWords english{"Chance %",     "ЗС",           "Attack",
                                   "Loss %",       "Fleet attack", "Fleet chance %",
                                   "Fleet loss %", "out of reach"};
    // In Russian the core's own column words are returned, so the tool's headings match the
    // program's.
    return language == Language::Russian ? PlanColumnWords() : english;
}

std::string PlanTitle(Language language, bool planet, std::string_view diameter,
                      const PlanFleetTexts* fleet) {
    // In Russian the core builds the title, matching the program's own plan window.
    if (language == Language::Russian) return quillmor::PlanTitle(planet, diameter, fleet);
    std::string title = planet ? "Planet of diameter " : "Moon of diameter ";
    title += diameter;
    title += planet ? ": the least total attack that shows each destruction chance"
                    : ": the fewest ЗС that show each destruction chance";
    // With a fleet the title spans two lines. For planet "8500" with a tos fleet of "10", "12" and
    // "500", the second line reads "and the fewest ships that reach it: тосы, admiral 10, weapons
    // 12, experience 500".
    if (fleet) {
        title += "\nand the fewest ships that reach it: ";
        title += fleet->tos ? "тосы" : "СНЗ";
        title += ", admiral ";
        title += fleet->admiral;
        title += ", weapons ";
        title += fleet->weapons;
        title += ", experience ";
        title += fleet->experience;
    }
    return title;
}

std::string PlanRefusalLine(Language language, PlanRefusal refusal) {
    std::string line = "quillmor-calc: ";
    line += PlanRefusalName(refusal);
    line += ": ";
    // The refusal's name comes first in both languages, so scripts can match it without regard to
    // the language.
    if (language == Language::Russian) {
        line += PlanRefusalText(refusal);
        return line;
    }
    switch (refusal) {
        case PlanRefusal::MoonOutOfReach:
            line += "no ЗС count from 1 to 32767 gives a moon of this diameter a chance above 0 %";
            break;
        case PlanRefusal::PlanetDiameterZero:
            line +=
                "a planet of diameter 0 cannot be calculated: the chance is divided by the "
                "diameter's square";
            break;
        case PlanRefusal::PlanetTooSmall:
            line += "the planet is too small: even a total attack of 1 overflows the chance";
            break;
        case PlanRefusal::PlanetOutOfReach:
            line +=
                "no total attack from 1 to 2147483647 gives a planet of this diameter a "
                "chance above 0 %";
            break;
        case PlanRefusal::FleetOverflow:
            line += "the fleet's levels are too high: even one ship's total attack overflows";
            break;
        case PlanRefusal::FleetWithoutAttack:
            line +=
                "one ship of the fleet has a total attack of 0 or less: no ship count gives "
                "a chance";
            break;
    }
    return line;
}

}  // namespace quillmor::cli
