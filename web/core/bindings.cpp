// The calculation core for the web page: a small C interface over the two windows' records and
// the total attack they share, which live as long as the page, as the desktop windows' records
// and the program's total attack live as long as the program.
//
// Texts cross as UTF-8, straight into the records' own strings: the page has a slot's string
// sized for its text with quillmor_text_buffer and writes the text there; it reads a text back
// from quillmor_text and quillmor_text_size. Nothing goes through the stack or a staging
// buffer, so a text of any length fits and is held once.

#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/destruction.h"
#include "core/messages.h"
#include "core/plan.h"
#include "core/runtime_error.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace {

using namespace quillmor;

MainWindowState mainWindow;
AttackWindowState attackWindow;
SharedTotalAttack sharedTotalAttack;
NumberFormat format;

// The error that ended the last press, for the page to read.
struct Failure {
    std::string kind;  // "TypeMismatch", ... ; empty after a press without error
    std::string field;
    std::string failedText;
    bool hasFailedText = false;
} failure;

// The plan of an attack, apart from the windows' records, so that a plan changes nothing that a
// press reads: its diameter's text and its fleet (the attack window's level texts and kind).
// Its rows as whole numbers, moonPlanCells or planetPlanCells to a row; the sentence of a
// refusal; the columns' headings.
std::string planDiameter;
AttackWindowState planFleet;
std::vector<std::int32_t> planCells;
std::string planRefusal;
constexpr int moonPlanCells = 3;    // chance, ЗС, loss
constexpr int planetPlanCells = 7;  // chance, attack, loss; the fleet's ships (0: none), total
                                    // attack, chance, loss
const PlanWords& planWords = PlanColumnWords();
std::string planHeadings[] = {
    std::string(planWords.chance),      std::string(planWords.ships),
    std::string(planWords.attack),      std::string(planWords.loss),
    std::string(planWords.fleetAttack), std::string(planWords.fleetChance),
    std::string(planWords.fleetLoss),   std::string(planWords.outOfReach),
};

// Every text the page exchanges with the core, by slot number, with the name the page knows it
// by: first the main window's, in the order of the core's list of them, as "mainWindow." and
// the control's name, then these.
struct TextSlot {
    const char* name;
    std::string* text;
};
const TextSlot OtherSlots[] = {
    {"attackWindow.admiralLevelBox", &attackWindow.AdmiralLevelText},
    {"attackWindow.weaponsTechBox", &attackWindow.WeaponsTechText},
    {"attackWindow.shipCountBox", &attackWindow.ShipCountText},
    {"attackWindow.experienceBox", &attackWindow.ExperienceText},
    {"attackWindow.totalAttackBox", &attackWindow.TotalAttackText},
    {"error.kind", &failure.kind},
    {"error.field", &failure.field},
    {"error.failedText", &failure.failedText},
    {"separator", &format.decimalSeparator},
    {"plan.diameter", &planDiameter},
    {"plan.admiralLevel", &planFleet.AdmiralLevelText},
    {"plan.weaponsTech", &planFleet.WeaponsTechText},
    {"plan.experience", &planFleet.ExperienceText},
    {"plan.refusal", &planRefusal},
    {"planWords.chance", &planHeadings[0]},
    {"planWords.ships", &planHeadings[1]},
    {"planWords.attack", &planHeadings[2]},
    {"planWords.loss", &planHeadings[3]},
    {"planWords.fleetAttack", &planHeadings[4]},
    {"planWords.fleetChance", &planHeadings[5]},
    {"planWords.fleetLoss", &planHeadings[6]},
    {"planWords.outOfReach", &planHeadings[7]},
};

// The slot's string. A slot outside the table is the page's mistake: the module stops (the
// page's call throws) rather than touch memory that is no text.
std::string& SlotText(int slot) {
    const int mainWindowSlots = static_cast<int>(MainWindowTexts().size());
    if (slot >= 0 && slot < mainWindowSlots) return mainWindow.*MainWindowTexts()[slot].text;
    slot -= mainWindowSlots;
    if (slot < 0 || slot >= static_cast<int>(std::size(OtherSlots))) std::abort();
    return *OtherSlots[slot].text;
}

// Each record's numbers with the names the page knows them by. The kind of each follows from
// its type; the page reads them grouped by kind, flags, integers, floats, each group in this
// order.
template <class Visit>
void Numbers(const MainWindowState& s, Visit&& visit) {
    visit("MoonMode", s.MoonMode);
    visit("PlanetMode", s.PlanetMode);
    visit("DestroyChance", s.DestroyChance);
    visit("ShipCount", s.ShipCount);
    visit("LossChance", s.LossChance);
    visit("AttackValue", s.AttackValue);
    visit("Diameter", s.Diameter);
}

template <class Visit>
void Numbers(const AttackWindowState& s, Visit&& visit) {
    visit("SnzMode", s.SnzMode);
    visit("TosMode", s.TosMode);
    visit("Visible", s.Visible);
    visit("AdmiralLevel", s.AdmiralLevel);
    visit("WeaponsTech", s.WeaponsTech);
    visit("FleetCount", s.FleetCount);
    visit("Experience", s.Experience);
}

// The kinds of number in the order that the page reads them, with their names in the layout.
enum class Kind { Flag, Integer, Float };
struct NumberGroup {
    Kind kind;
    const char* name;
};
constexpr NumberGroup Groups[] = {
    {Kind::Flag, "flags"}, {Kind::Integer, "integers"}, {Kind::Float, "floats"}};

template <class Value>
constexpr Kind KindOf = std::is_same_v<Value, bool>       ? Kind::Flag
                        : std::is_floating_point_v<Value> ? Kind::Float
                                                          : Kind::Integer;

// A number as the page reads it: a 32-bit integer, a float as its bit pattern.
template <class Value>
std::int32_t AsInt32(Value value) {
    if constexpr (std::is_floating_point_v<Value>) {
        std::int32_t bits;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    } else {
        return value;
    }
}

// Adds a name to the JSON list or object being written, after a comma unless it comes first;
// `prefix` before it.
void AppendName(std::string& json, const char* name, const char* prefix = "") {
    if (json.back() != '[' && json.back() != '{') json += ',';
    json += '"';
    json += prefix;
    json += name;
    json += '"';
}

// Adds the names of the record's numbers by kind: {"flags":[...],"integers":[...],...}. Only
// the names and types of `record`'s numbers are read: the page's own records serve, and no
// other is made for it.
template <class Record>
void AppendNumberNames(std::string& json, const Record& record) {
    json += '{';
    for (const NumberGroup& group : Groups) {
        AppendName(json, group.name);
        json += ":[";
        Numbers(record, [&](const char* name, auto value) {
            if (KindOf<decltype(value)> == group.kind) AppendName(json, name);
        });
        json += ']';
    }
    json += '}';
}

// The record's numbers in the order that its names give, for the page to read: room for the
// seven of either record.
std::int32_t numbers[7];

template <class Record>
const std::int32_t* NumbersOf(const Record& record) {
    std::size_t count = 0;
    for (const NumberGroup& group : Groups) {
        Numbers(record, [&](const char*, auto value) {
            if (KindOf<decltype(value)> != group.kind) return;
            // A record with more numbers needs more room: stop rather than write past it.
            if (count == std::size(numbers)) std::abort();
            numbers[count++] = AsInt32(value);
        });
    }
    return numbers;
}

// Runs a calculation; a run-time error ends it, as in the desktop windows, and is kept for
// the page. Returns whether the calculation failed.
template <class Calculation>
int Press(Calculation calculation) {
    failure = Failure{};
    try {
        calculation();
        return 0;
    } catch (RuntimeError& error) {
        failure.kind = ErrorName(error.kind());
        failure.field = error.field();
        // Taken over from the error, not copied: it may be a pasted text of millions.
        std::optional<std::string> failedText = error.takeFailedText();
        failure.hasFailedText = failedText.has_value();
        if (failedText) failure.failedText = std::move(*failedText);
        return 1;
    }
}

}  // namespace

extern "C" {

// The text slots' names and each record's numbers by kind, as JSON, read once by the page.
EMSCRIPTEN_KEEPALIVE const char* quillmor_layout() {
    static const std::string layout = [] {
        std::string json = R"({"texts":[)";
        for (const MainWindowText& text : MainWindowTexts())
            AppendName(json, text.control, "mainWindow.");
        for (const TextSlot& slot : OtherSlots) AppendName(json, slot.name);
        json += R"(],"mainWindow":)";
        AppendNumberNames(json, mainWindow);
        json += R"(,"attackWindow":)";
        AppendNumberNames(json, attackWindow);
        json += '}';
        return json;
    }();
    return layout.c_str();
}

// The slot's string made `size` bytes long, for the page to write a text of that many UTF-8
// bytes into; null when there is no memory for it. The old text's memory goes back first, so
// that a short text after a long one keeps none of it.
EMSCRIPTEN_KEEPALIVE char* quillmor_text_buffer(int slot, std::size_t size) {
    std::string& text = SlotText(slot);
    text.clear();
    text.shrink_to_fit();
    try {
        text.resize(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return text.data();
}

EMSCRIPTEN_KEEPALIVE const char* quillmor_text(int slot) { return SlotText(slot).data(); }

EMSCRIPTEN_KEEPALIVE std::size_t quillmor_text_size(int slot) { return SlotText(slot).size(); }

// "Рассчет" with the main window's texts already set: returns 1 after a run-time error.
EMSCRIPTEN_KEEPALIVE int quillmor_main_window_press(int moonMode, int planetMode) {
    mainWindow.MoonMode = moonMode != 0;
    mainWindow.PlanetMode = planetMode != 0;
    return Press([] { CalculateDestruction(mainWindow, sharedTotalAttack, format); });
}

// The record's part of choosing planet mode.
EMSCRIPTEN_KEEPALIVE void quillmor_main_window_select_planet() { mainWindow.ShipCount = 0; }

// The attack window's "Посчитать" with its texts already set: returns 1 after a run-time error.
EMSCRIPTEN_KEEPALIVE int quillmor_attack_window_press(int snzMode, int tosMode, int visible) {
    attackWindow.SnzMode = snzMode != 0;
    attackWindow.TosMode = tosMode != 0;
    attackWindow.Visible = visible != 0;
    return Press([] { ComputeTotalAttack(attackWindow, sharedTotalAttack, format); });
}

// The attack window made anew from its design values.
EMSCRIPTEN_KEEPALIVE void quillmor_attack_window_reset() { attackWindow = AttackWindowState{}; }

EMSCRIPTEN_KEEPALIVE int quillmor_error_has_failed_text() { return failure.hasFailedText; }

EMSCRIPTEN_KEEPALIVE const std::int32_t* quillmor_main_window_numbers() {
    return NumbersOf(mainWindow);
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* quillmor_attack_window_numbers() {
    return NumbersOf(attackWindow);
}

EMSCRIPTEN_KEEPALIVE std::int32_t quillmor_total_attack() { return sharedTotalAttack.TotalAttack; }

// The plan of an attack on a moon, or on a planet with or without the fleet, for the texts in
// the plan's slots: 0 with its rows in quillmor_plan_cells, 1 after a run-time error (kept as a
// press keeps it), 2 when refused, its sentence in plan.refusal.
EMSCRIPTEN_KEEPALIVE int quillmor_plan(int planet, int withFleet, int snzMode, int tosMode) {
    planCells.clear();
    planRefusal.clear();
    planFleet.SnzMode = snzMode != 0;
    planFleet.TosMode = tosMode != 0;
    try {
        return Press([&] {
            if (!planet) {
                for (const MoonPlanRow& row : PlanMoon(planDiameter, format))
                    planCells.insert(planCells.end(), {row.Chance, row.Ships, row.Loss});
                return;
            }
            for (const PlanetPlanRow& row :
                 PlanPlanet(planDiameter, withFleet ? &planFleet : nullptr, format)) {
                const FleetPlanCell fleet = row.Fleet.value_or(FleetPlanCell{});
                planCells.insert(planCells.end(), {row.Chance, row.Attack, row.Loss, fleet.Ships,
                                                   fleet.TotalAttack, fleet.Chance, fleet.Loss});
            }
        });
    } catch (const PlanError& error) {
        planCells.clear();
        planRefusal = PlanRefusalText(error.refusal());
        return 2;
    }
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* quillmor_plan_cells() { return planCells.data(); }

// The plan's number of rows; `planet`: whether it is a planet's.
EMSCRIPTEN_KEEPALIVE int quillmor_plan_rows(int planet) {
    return static_cast<int>(planCells.size()) / (planet ? planetPlanCells : moonPlanCells);
}

}  // extern "C"
