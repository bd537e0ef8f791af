// quillmor-calc: the calculator's two calculations from the command line.
// Each run is one press of a button on a freshly opened window.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "core/destruction.h"
#include "core/total_attack.h"

namespace {

using quillmor::RuntimeError;

constexpr std::string_view Usage =
    "Usage: quillmor-calc moon DIAMETER SHIPS [CHANCE]\n"
    "       quillmor-calc planet DIAMETER ATTACK\n"
    "       quillmor-calc attack snz|tos ADMIRAL WEAPONS SHIPS EXPERIENCE\n"
    "       quillmor-calc --help\n"
    "\n"
    "moon    chance of destroying a moon with SHIPS ЗС ships and of losing them;\n"
    "        with SHIPS below 1, the ЗС count needed for CHANCE percent (default 0).\n"
    "        Prints ships=, chance= and loss=.\n"
    "planet  chance of destroying a planet with a fleet of total ATTACK and of\n"
    "        losing it. Prints attack=, chance= and loss=.\n"
    "attack  total attack of SHIPS СНЗ (snz) or тосы (tos) ships. Prints attack=.\n"
    "\n"
    "Arguments are whole or decimal numbers as typed into the program's fields,\n"
    "with the decimal separator of LC_NUMERIC. Exit status: 0 on success,\n"
    "1 on a calculation error, 2 on wrong usage.\n";

// Names the command-line argument that filled a window's field.
using FieldNames = std::map<std::string, std::string, std::less<>>;

int UsageError() {
    std::cerr << Usage;
    return 2;
}

int ReportError(const RuntimeError& error, const FieldNames& names) {
    std::cerr << "quillmor-calc: " << quillmor::ErrorName(error.kind());
    if (const auto name = names.find(error.field()); name != names.end()) {
        std::cerr << " in " << name->second;
    }
    if (error.failedText()) std::cerr << ": \"" << *error.failedText() << '"';
    std::cerr << '\n';
    return 1;
}

int RunMoon(std::span<char*> args, const quillmor::NumberFormat& format) {
    if (args.size() < 2 || args.size() > 3) return UsageError();
    quillmor::Form1State window;
    window.Text1 = args[0];
    window.Text2 = args[1];
    if (args.size() == 3) window.Text3 = args[2];
    try {
        quillmor::CalculateDestruction(window, format);
    } catch (const RuntimeError& error) {
        return ReportError(error, {{"Text1", "DIAMETER"}, {"Text2", "SHIPS"}, {"Text3", "CHANCE"}});
    }
    std::cout << "ships=" << window.Text2 << "\nchance=" << window.Text3
              << "\nloss=" << window.Text4 << '\n';
    return 0;
}

int RunPlanet(std::span<char*> args, const quillmor::NumberFormat& format) {
    if (args.size() != 2) return UsageError();
    quillmor::Form1State window;
    // The planet option selected on a fresh window: the ЗС count is already 0.
    window.Option1 = false;
    window.Option2 = true;
    window.Text1 = args[0];
    window.Text2 = args[1];
    try {
        quillmor::CalculateDestruction(window, format);
    } catch (const RuntimeError& error) {
        return ReportError(error, {{"Text1", "DIAMETER"}, {"Text2", "ATTACK"}});
    }
    std::cout << "attack=" << window.Text2 << "\nchance=" << window.Text3
              << "\nloss=" << window.Text4 << '\n';
    return 0;
}

int RunAttack(std::span<char*> args, const quillmor::NumberFormat& format) {
    if (args.size() != 5) return UsageError();
    const std::string_view kind = args[0];
    if (kind != "snz" && kind != "tos") return UsageError();
    quillmor::Form2State window;
    window.Option1 = kind == "snz";
    window.Option2 = kind == "tos";
    window.Text5 = args[1];
    window.Text6 = args[2];
    window.Text7 = args[3];
    window.Text2 = args[4];
    try {
        quillmor::ComputeTotalAttack(window, format);
    } catch (const RuntimeError& error) {
        return ReportError(error, {{"Text5", "ADMIRAL"},
                                   {"Text6", "WEAPONS"},
                                   {"Text7", "SHIPS"},
                                   {"Text2", "EXPERIENCE"}});
    }
    std::cout << "attack=" << window.Text8 << '\n';
    return 0;
}

quillmor::NumberFormat UserNumberFormat() {
    std::setlocale(LC_NUMERIC, "");
    const char* separator = std::localeconv()->decimal_point;
    return {separator && *separator ? separator : "."};
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<char*> args(argv + 1, argc > 0 ? argc - 1 : 0);
    if (args.empty()) return UsageError();
    const std::string_view command = args[0];
    if (command == "--help") {
        std::cout << Usage;
        return 0;
    }
    const quillmor::NumberFormat format = UserNumberFormat();
    if (command == "moon") return RunMoon(args.subspan(1), format);
    if (command == "planet") return RunPlanet(args.subspan(1), format);
    if (command == "attack") return RunAttack(args.subspan(1), format);
    return UsageError();
}
