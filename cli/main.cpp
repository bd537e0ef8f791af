// quillmor-calc: the calculator's two calculations from the command line.
// Each run is one press of a button on a freshly opened window.

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/catalogue.h"
#include "cli/output.h"
#include "core/destruction.h"
#include "core/plan.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using quillmor::RuntimeError;
using quillmor::cli::Key;
using quillmor::cli::Language;

int UsageError(Language language) {
    std::cerr << quillmor::cli::Usage(language);
    return 2;
}

int ReportError(Language language, const RuntimeError& error,
                const quillmor::cli::Arguments& arguments) {
    std::cerr << quillmor::cli::ErrorLine(language, error, arguments) << '\n';
    return 1;
}

// The main window's texts that quillmor-calc prints after "Рассчет", under their keys.
void PrintAnswers(const quillmor::MainWindowState& window) {
    std::vector<std::pair<std::string_view, std::string>> values;
    for (const quillmor::MainWindowText& text : quillmor::MainWindowTexts()) {
        if (const char* key = window.PlanetMode ? text.planetKey : text.moonKey)
            values.emplace_back(key, window.*text.text);
    }
    std::cout << quillmor::cli::ValueLines(values);
}

int RunMoon(std::span<const std::string> args, const quillmor::SharedTotalAttack& sharedTotalAttack,
            const quillmor::NumberFormat& format, Language language) {
    if (args.size() < 2 || args.size() > 3) return UsageError(language);
    quillmor::MainWindowState window;
    window.DiameterText = args[0];
    window.ShipCountText = args[1];
    if (args.size() == 3) window.DestructionChanceText = args[2];
    try {
        quillmor::CalculateDestruction(window, sharedTotalAttack, format);
    } catch (const RuntimeError& error) {
        return ReportError(language, error, quillmor::cli::MoonArguments());
    }
    PrintAnswers(window);
    return 0;
}

int RunPlanet(std::span<const std::string> args,
              const quillmor::SharedTotalAttack& sharedTotalAttack,
              const quillmor::NumberFormat& format, Language language) {
    if (args.size() != 2) return UsageError(language);
    quillmor::MainWindowState window;
    // The planet option selected on a fresh window: the ЗС count is already 0.
    window.MoonMode = false;
    window.PlanetMode = true;
    window.DiameterText = args[0];
    window.ShipCountText = args[1];
    try {
        quillmor::CalculateDestruction(window, sharedTotalAttack, format);
    } catch (const RuntimeError& error) {
        return ReportError(language, error, quillmor::cli::PlanetArguments());
    }
    PrintAnswers(window);
    return 0;
}

int RunAttack(std::span<const std::string> args, quillmor::SharedTotalAttack& sharedTotalAttack,
              const quillmor::NumberFormat& format, Language language) {
    if (args.size() != 5) return UsageError(language);
    const std::string_view kind = args[0];
    if (kind != "snz" && kind != "tos") return UsageError(language);
    quillmor::AttackWindowState window;
    window.SnzMode = kind == "snz";
    window.TosMode = kind == "tos";
    window.AdmiralLevelText = args[1];
    window.WeaponsTechText = args[2];
    window.ShipCountText = args[3];
    window.ExperienceText = args[4];
    try {
        quillmor::ComputeTotalAttack(window, sharedTotalAttack, format);
    } catch (const RuntimeError& error) {
        return ReportError(language, error, quillmor::cli::AttackArguments(window.TosMode));
    }
    std::cout << quillmor::cli::ValueLines(
        {{quillmor::cli::KeyName(Key::Attack), window.TotalAttackText}});
    return 0;
}

// A table's cells, a row to a line.
using Table = std::vector<std::vector<std::string>>;

// How many characters a UTF-8 text shows: its bytes other than continuation bytes.
std::size_t Shown(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The rows under their headings, each column right-aligned to its widest cell.
void PrintTable(const Table& table) {
    std::vector<std::size_t> widths;
    for (const auto& row : table) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], Shown(row[i]));
    }
    for (const auto& row : table) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += "  ";
            line.append(widths[i] - Shown(row[i]), ' ');
            line += row[i];
        }
        line.erase(line.find_last_not_of(' ') + 1);
        std::cout << line << '\n';
    }
}

// Consecutive rows that differ only in their chance (the first cell), as one row for the range
// of chances: a small moon needs 1 ЗС for every chance.
Table MergeChances(const Table& rows) {
    Table merged;
    std::string first;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (first.empty()) first = rows[i][0];
        const bool last = i + 1 == rows.size() ||
                          !std::equal(rows[i].begin() + 1, rows[i].end(), rows[i + 1].begin() + 1);
        if (!last) continue;
        merged.push_back(rows[i]);
        if (first != rows[i][0]) merged.back()[0] = first + "–" + rows[i][0];
        first.clear();
    }
    return merged;
}

// The plan's rows for a person, under a line that says what they are, or for scripts.
void PrintPlan(const std::string& title, const std::vector<std::string>& headings,
               const std::vector<Key>& keys, const Table& rows, bool tsv) {
    if (tsv) {
        std::cout << quillmor::cli::TsvLines(keys, rows);
        return;
    }
    std::cout << title << "\n\n";
    Table table{headings};
    const Table merged = MergeChances(rows);
    table.insert(table.end(), merged.begin(), merged.end());
    PrintTable(table);
}

int RunPlan(std::span<const std::string> args, const quillmor::NumberFormat& format,
            Language language) {
    const bool tsv = !args.empty() && args[0] == "--tsv";
    if (tsv) args = args.subspan(1);
    if (args.empty()) return UsageError(language);
    const std::string_view mode = args[0];
    const quillmor::PlanWords& words = quillmor::cli::PlanTableWords(language);
    using quillmor::Int16ToText;
    using quillmor::Int32ToText;

    if (mode == "moon") {
        if (args.size() != 2) return UsageError(language);
        Table rows;
        try {
            for (const quillmor::MoonPlanRow& row : quillmor::PlanMoon(args[1], format)) {
                rows.push_back(
                    {Int32ToText(row.Chance), Int16ToText(row.Ships), Int32ToText(row.Loss)});
            }
        } catch (const RuntimeError& error) {
            return ReportError(language, error, quillmor::cli::MoonArguments());
        } catch (const quillmor::PlanError& error) {
            std::cerr << quillmor::cli::PlanRefusalLine(language, error.refusal()) << '\n';
            return 1;
        }
        PrintPlan(quillmor::cli::PlanTitle(language, false, args[1], nullptr),
                  {std::string(words.chance), std::string(words.ships), std::string(words.loss)},
                  {Key::Chance, Key::Ships, Key::Loss}, rows, tsv);
        return 0;
    }
    if (mode != "planet" || (args.size() != 2 && args.size() != 6)) return UsageError(language);
    const bool withFleet = args.size() == 6;
    quillmor::AttackWindowState fleet;
    quillmor::PlanFleetTexts described;
    // The boxes that the plan reads: the planet's diameter and the fleet's levels; it fills the
    // ship count box itself.
    quillmor::cli::Arguments arguments{quillmor::cli::PlanetArguments().front()};
    if (withFleet) {
        if (args[2] != "snz" && args[2] != "tos") return UsageError(language);
        fleet.SnzMode = args[2] == "snz";
        fleet.TosMode = !fleet.SnzMode;
        fleet.AdmiralLevelText = args[3];
        fleet.WeaponsTechText = args[4];
        fleet.ExperienceText = args[5];
        described = {fleet.TosMode, args[3], args[4], args[5]};
        for (const quillmor::cli::Argument& argument :
             quillmor::cli::AttackArguments(fleet.TosMode)) {
            if (argument.placeholder != "SHIPS") arguments.push_back(argument);
        }
    }
    Table rows;
    try {
        for (const quillmor::PlanetPlanRow& row :
             quillmor::PlanPlanet(args[1], withFleet ? &fleet : nullptr, format)) {
            rows.push_back(
                {Int32ToText(row.Chance), Int32ToText(row.Attack), Int32ToText(row.Loss)});
            if (!withFleet) continue;
            if (row.Fleet) {
                rows.back().insert(
                    rows.back().end(),
                    {Int16ToText(row.Fleet->Ships), Int32ToText(row.Fleet->TotalAttack),
                     Int32ToText(row.Fleet->Chance), Int32ToText(row.Fleet->Loss)});
            } else {
                rows.back().insert(rows.back().end(),
                                   {tsv ? "" : std::string(words.outOfReach), "", "", ""});
            }
        }
    } catch (const RuntimeError& error) {
        return ReportError(language, error, arguments);
    } catch (const quillmor::PlanError& error) {
        std::cerr << quillmor::cli::PlanRefusalLine(language, error.refusal()) << '\n';
        return 1;
    }
    std::vector<std::string> headings{std::string(words.chance), std::string(words.attack),
                                      std::string(words.loss)};
    std::vector<Key> keys{Key::Chance, Key::Attack, Key::Loss};
    if (withFleet) {
        headings.insert(headings.end(),
                        {std::string(quillmor::PlanFleetShipsWord(fleet.TosMode)),
                         std::string(words.fleetAttack), std::string(words.fleetChance),
                         std::string(words.fleetLoss)});
        keys.insert(keys.end(), {Key::Ships, Key::FleetAttack, Key::FleetChance, Key::FleetLoss});
    }
    PrintPlan(quillmor::cli::PlanTitle(language, true, args[1], withFleet ? &described : nullptr),
              headings, keys, rows, tsv);
    return 0;
}

#ifdef _WIN32

// A NUL-terminated UTF-16 text in UTF-8.
std::string Narrow(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string narrow(size - 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

// The decimal symbol of the user's regional settings, which may be one the user typed in
// there: the C runtime's locale knows only the standard symbol of the user's language.
quillmor::NumberFormat UserNumberFormat() {
    wchar_t symbol[8];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 8);
    const std::string utf8 = length > 1 ? Narrow(symbol) : "";
    return {utf8.empty() ? "." : utf8};
}

// What it prints holds Cyrillic, written in UTF-8: the console shows it as such while the
// program runs, and gets its own code page back afterwards.
class Utf8Console {
public:
    Utf8Console() : saved_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
    ~Utf8Console() { SetConsoleOutputCP(saved_); }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT saved_;
};

#else

quillmor::NumberFormat UserNumberFormat() {
    std::setlocale(LC_NUMERIC, "");
    const char* separator = std::localeconv()->decimal_point;
    return {separator && *separator ? separator : "."};
}

#endif

// The arguments, UTF-8 encoded, without the program's name.
int Run(std::span<const std::string> args) {
    const Language language = quillmor::cli::UserLanguage();
    if (args.empty()) return UsageError(language);
    const std::string_view command = args[0];
    if (command == "--help") {
        std::cout << quillmor::cli::Usage(language);
        return 0;
    }
    const quillmor::NumberFormat format = UserNumberFormat();
    // The run's total attack, 0 as in a program just started: a planet press takes the typed one.
    quillmor::SharedTotalAttack sharedTotalAttack;
    if (command == "moon") return RunMoon(args.subspan(1), sharedTotalAttack, format, language);
    if (command == "planet") return RunPlanet(args.subspan(1), sharedTotalAttack, format, language);
    if (command == "attack") return RunAttack(args.subspan(1), sharedTotalAttack, format, language);
    if (command == "plan") return RunPlan(args.subspan(1), format, language);
    return UsageError(language);
}

}  // namespace

#ifdef _WIN32

// The arguments as Windows holds them, in UTF-16: the narrow ones that main() would get are in
// the ANSI code page, which has no room for most of what a user types (Cyrillic in a Western
// code page, for instance) and would not match the UTF-8 decimal symbol.
extern "C" int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i]));
    return Run(args);
}

#else

int main(int argc, char** argv) {
    return Run(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
}

#endif
