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
#include "core/destruction.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using quillmor::RuntimeError;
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
    std::cout << "ships=" << window.ShipCountText << "\nchance=" << window.DestructionChanceText
              << "\nloss=" << window.LossChanceText << '\n';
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
    std::cout << "attack=" << window.ShipCountText << "\nchance=" << window.DestructionChanceText
              << "\nloss=" << window.LossChanceText << '\n';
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
    std::cout << "attack=" << window.TotalAttackText << '\n';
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
