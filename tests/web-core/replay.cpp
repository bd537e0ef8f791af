// quillmor-core-replay: presses read from standard input, run through the native core on one
// pair of window records and one total attack that live as long as the program, as the desktop
// windows' records do; after each, one JSON line with the error and every field of both records.
// The web core's test feeds the same presses to the WebAssembly module and compares the lines.
//
// One command a line; a text is written as its length in bytes, ':' and its UTF-8 bytes:
//   mainWindow MOON PLANET SEPARATOR TEXTS...                                     "Рассчет"
//   attackWindow SNZ TOS VISIBLE SEPARATOR ADMIRAL WEAPONS SHIPS EXPERIENCE TOTAL  "Посчитать"
//   planet                                          planet mode chosen in the main window
//   reset                                           the attack window made anew
//   plan PLANET FLEET SNZ TOS SEPARATOR DIAMETER ADMIRAL WEAPONS EXPERIENCE
//                                                   the plan of an attack, apart from the
//                                                   records: one JSON line of its rows, its
//                                                   error or its refusal's sentence
// MOON, PLANET, SNZ, TOS and VISIBLE are 0 or 1; the rest are the boxes' and caption's texts,
// the main window's in the order of the core's list of them (MainWindowTexts).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/destruction.h"
#include "core/messages.h"
#include "core/plan.h"
#include "core/runtime_error.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace {

using namespace quillmor;

std::string ReadText(std::istream& in) {
    std::size_t size = 0;
    char colon = 0;
    if (!(in >> size) || !in.get(colon) || colon != ':') {
        throw std::runtime_error("a text must be written as LENGTH:BYTES");
    }
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    return text;
}

void ReadTexts(std::istream& in, std::initializer_list<std::string*> texts) {
    for (std::string* text : texts) *text = ReadText(in);
}

bool ReadFlag(std::istream& in) {
    int flag = 0;
    if (!(in >> flag)) throw std::runtime_error("a flag must be 0 or 1");
    return flag != 0;
}

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 kept.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

// Writes the members of one JSON object in order.
class JsonObject {
public:
    explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
    ~JsonObject() { out_ += '}'; }
    JsonObject(const JsonObject&) = delete;
    JsonObject& operator=(const JsonObject&) = delete;

    // The member's name written, for its value to follow.
    std::string& Member(std::string_view name) {
        if (!first_) out_ += ',';
        first_ = false;
        AppendString(out_, name);
        out_ += ':';
        return out_;
    }
    void Text(std::string_view name, std::string_view text) { AppendString(Member(name), text); }
    void Number(std::string_view name, std::int64_t value) {
        Member(name) += std::to_string(value);
    }
    void Flag(std::string_view name, bool value) { Member(name) += value ? "true" : "false"; }
    // A float's value, as JSON cannot hold one that is not finite: its decimal of 17 digits,
    // which reads back as exactly the same number, or "Infinity", "-Infinity" or "NaN" in
    // quotes, as JavaScript's Number() reads them.
    void Float(std::string_view name, float value) {
        if (std::isnan(value)) {
            Text(name, "NaN");
        } else if (std::isinf(value)) {
            Text(name, value > 0 ? "Infinity" : "-Infinity");
        } else {
            char digits[32];
            std::snprintf(digits, sizeof digits, "%.17g", static_cast<double>(value));
            Member(name) += digits;
        }
    }

private:
    std::string& out_;
    bool first_ = true;
};

std::uint32_t Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void AppendError(JsonObject& line, const RuntimeError& error) {
    JsonObject e(line.Member("error"));
    e.Text("kind", ErrorName(error.kind()));
    e.Text("field", error.field());
    if (error.failedText()) {
        e.Text("failedText", *error.failedText());
    } else {
        e.Member("failedText") += "null";
    }
}

std::string Records(const std::optional<RuntimeError>& error, const MainWindowState& f1,
                    const AttackWindowState& f2, const SharedTotalAttack& sharedTotalAttack) {
    std::string out;
    {
        JsonObject line(out);
        if (error) {
            AppendError(line, *error);
        } else {
            line.Member("error") += "null";
        }
        {
            JsonObject r(line.Member("mainWindow"));
            for (const MainWindowText& text : MainWindowTexts()) r.Text(text.control, f1.*text.text);
            r.Flag("MoonMode", f1.MoonMode);
            r.Flag("PlanetMode", f1.PlanetMode);
            r.Number("DestroyChance", f1.DestroyChance);
            r.Number("ShipCount", f1.ShipCount);
            r.Number("LossChance", f1.LossChance);
            r.Float("AttackValue", f1.AttackValue);
            r.Number("AttackValueBits", Bits(f1.AttackValue));
            r.Float("Diameter", f1.Diameter);
            r.Number("DiameterBits", Bits(f1.Diameter));
        }
        {
            JsonObject r(line.Member("attackWindow"));
            r.Text("admiralLevelBox", f2.AdmiralLevelText);
            r.Text("weaponsTechBox", f2.WeaponsTechText);
            r.Text("shipCountBox", f2.ShipCountText);
            r.Text("experienceBox", f2.ExperienceText);
            r.Text("totalAttackBox", f2.TotalAttackText);
            r.Flag("SnzMode", f2.SnzMode);
            r.Flag("TosMode", f2.TosMode);
            r.Flag("Visible", f2.Visible);
            r.Number("AdmiralLevel", f2.AdmiralLevel);
            r.Number("WeaponsTech", f2.WeaponsTech);
            r.Number("FleetCount", f2.FleetCount);
            r.Number("Experience", f2.Experience);
        }
        line.Number("totalAttack", sharedTotalAttack.TotalAttack);
    }
    out += '\n';
    return out;
}

// The plan of an attack for the texts read: {"rows":[[...],...]}, each row its numbers in the
// web core's order (a planet row's fleet as four numbers, 0 ships for none), {"error":{...}} or
// {"refusal":"..."}.
std::string Plan(bool planet, const AttackWindowState* fleet, std::string_view diameter,
                 const NumberFormat& format) {
    std::string rows = "[";
    const auto row = [&](std::initializer_list<std::int64_t> cells) {
        rows += rows.size() == 1 ? "[" : ",[";
        for (const std::int64_t cell : cells) {
            if (rows.back() != '[') rows += ',';
            rows += std::to_string(cell);
        }
        rows += ']';
    };
    std::string out;
    {
        JsonObject line(out);
        try {
            if (planet) {
                for (const PlanetPlanRow& r : PlanPlanet(diameter, fleet, format)) {
                    const FleetPlanCell f = r.Fleet.value_or(FleetPlanCell{});
                    row({r.Chance, r.Attack, r.Loss, f.Ships, f.TotalAttack, f.Chance, f.Loss});
                }
            } else {
                for (const MoonPlanRow& r : PlanMoon(diameter, format))
                    row({r.Chance, r.Ships, r.Loss});
            }
            line.Member("rows") += rows + ']';
        } catch (const RuntimeError& error) {
            AppendError(line, error);
        } catch (const PlanError& error) {
            line.Text("refusal", PlanRefusalText(error.refusal()));
        }
    }
    out += '\n';
    return out;
}

// Runs a calculation as a window's button does: a run-time error ends it and is reported.
template <class Calculation>
std::optional<RuntimeError> Press(Calculation calculation) {
    try {
        calculation();
        return std::nullopt;
    } catch (const RuntimeError& error) {
        return error;
    }
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    MainWindowState mainWindow;
    AttackWindowState attackWindow;
    SharedTotalAttack sharedTotalAttack;
    NumberFormat format;
    std::string command;
    while (std::cin >> command) {
        std::optional<RuntimeError> error;
        if (command == "mainWindow") {
            mainWindow.MoonMode = ReadFlag(std::cin);
            mainWindow.PlanetMode = ReadFlag(std::cin);
            ReadTexts(std::cin, {&format.decimalSeparator});
            for (const MainWindowText& text : MainWindowTexts())
                ReadTexts(std::cin, {&(mainWindow.*text.text)});
            error = Press([&] { CalculateDestruction(mainWindow, sharedTotalAttack, format); });
        } else if (command == "attackWindow") {
            attackWindow.SnzMode = ReadFlag(std::cin);
            attackWindow.TosMode = ReadFlag(std::cin);
            attackWindow.Visible = ReadFlag(std::cin);
            ReadTexts(std::cin, {&format.decimalSeparator, &attackWindow.AdmiralLevelText,
                                 &attackWindow.WeaponsTechText, &attackWindow.ShipCountText,
                                 &attackWindow.ExperienceText, &attackWindow.TotalAttackText});
            error = Press([&] { ComputeTotalAttack(attackWindow, sharedTotalAttack, format); });
        } else if (command == "planet") {
            mainWindow.ShipCount = 0;
        } else if (command == "reset") {
            attackWindow = AttackWindowState{};
        } else if (command == "plan") {
            const bool planet = ReadFlag(std::cin);
            const bool withFleet = ReadFlag(std::cin);
            AttackWindowState fleet;
            fleet.SnzMode = ReadFlag(std::cin);
            fleet.TosMode = ReadFlag(std::cin);
            NumberFormat planFormat;
            std::string diameter;
            ReadTexts(std::cin, {&planFormat.decimalSeparator, &diameter, &fleet.AdmiralLevelText,
                                 &fleet.WeaponsTechText, &fleet.ExperienceText});
            std::cout << Plan(planet, withFleet ? &fleet : nullptr, diameter, planFormat);
            continue;
        } else {
            std::cerr << "quillmor-core-replay: unknown command " << command << '\n';
            return 2;
        }
        std::cout << Records(error, mainWindow, attackWindow, sharedTotalAttack);
    }
    return 0;
}
