// The plan of an attack checked against the calculations that the windows run: each row's
// count shows its chance and one count fewer does not, and its other numbers are what the
// windows show for that count.

#include "core/plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/destruction.h"
#include "core/shared_total_attack.h"
#include "core/total_attack.h"

namespace quillmor {
namespace {

const NumberFormat Dot{"."};
const NumberFormat Comma{","};

// What "Рассчет" shows after one press on a fresh window, or nothing when the press fails.
struct Shown {
    std::int32_t chance = 0;
    std::int32_t loss = 0;
};

std::optional<Shown> PressMoon(const std::string& diameter, std::int32_t ships,
                               const NumberFormat& format) {
    MainWindowState window;
    window.DiameterText = diameter;
    window.ShipCountText = std::to_string(ships);
    try {
        CalculateDestruction(window, SharedTotalAttack{}, format);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return Shown{std::stoi(window.DestructionChanceText), std::stoi(window.LossChanceText)};
}

// A planet press with `attack` typed, or with the total attack that the attack window stored.
std::optional<Shown> PressPlanet(const std::string& diameter, std::int64_t attack,
                                 const NumberFormat& format,
                                 const SharedTotalAttack& sharedTotalAttack = {}) {
    MainWindowState window;
    window.MoonMode = false;
    window.PlanetMode = true;
    window.DiameterText = diameter;
    window.ShipCountText = std::to_string(attack);
    try {
        CalculateDestruction(window, sharedTotalAttack, format);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return Shown{std::stoi(window.DestructionChanceText), std::stoi(window.LossChanceText)};
}

struct FleetLevels {
    bool tos;
    std::string admiral, weapons, experience;
};

AttackWindowState FleetWindow(const FleetLevels& levels) {
    AttackWindowState window;
    window.SnzMode = !levels.tos;
    window.TosMode = levels.tos;
    window.AdmiralLevelText = levels.admiral;
    window.WeaponsTechText = levels.weapons;
    window.ExperienceText = levels.experience;
    return window;
}

// The plan for a diameter and, for a planet, a fleet, for the tests of what a plan raises: its
// rows are not looked at.
void MakePlan(bool planet, const std::string& diameter, const std::optional<FleetLevels>& levels) {
    const std::optional<AttackWindowState> fleet =
        levels ? std::optional(FleetWindow(*levels)) : std::nullopt;
    if (planet) {
        PlanPlanet(diameter, fleet ? &*fleet : nullptr, Dot);
    } else {
        PlanMoon(diameter, Dot);
    }
}

// "Посчитать" with `ships` typed: the total it stores, or nothing when it fails.
std::optional<SharedTotalAttack> PressTotalAttack(const FleetLevels& levels, std::int32_t ships,
                                                  const NumberFormat& format) {
    AttackWindowState window = FleetWindow(levels);
    window.ShipCountText = std::to_string(ships);
    SharedTotalAttack total;
    try {
        ComputeTotalAttack(window, total, format);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return total;
}

bool Below(const std::optional<Shown>& shown, std::int32_t chance) {
    return !shown || shown->chance < chance;
}

struct PlanCase {
    const char* name;
    std::string diameter;
    std::optional<FleetLevels> fleet;
    // Rows pinned by hand: a chance and its count (ЗС, attack, or ships of the fleet).
    std::vector<std::pair<std::int32_t, std::int64_t>> pinned;
    const NumberFormat* format = &Dot;
    friend void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }
};

class MoonPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(MoonPlanTest, EachRowIsTheFewestCountThatShowsItsChance) {
    const PlanCase& c = GetParam();
    const NumberFormat& format = *c.format;
    const std::vector<MoonPlanRow> rows = PlanMoon(c.diameter, format);
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MoonPlanRow& row = rows[i];
        SCOPED_TRACE("chance " + std::to_string(row.Chance));
        EXPECT_EQ(row.Chance, static_cast<std::int32_t>(i + 1)) << "every chance up to the last";
        ASSERT_GE(row.Ships, 1);
        const std::optional<Shown> shown = PressMoon(c.diameter, row.Ships, format);
        ASSERT_TRUE(shown);
        EXPECT_GE(shown->chance, row.Chance);
        EXPECT_EQ(shown->loss, row.Loss);
        if (row.Ships > 1) {
            EXPECT_TRUE(Below(PressMoon(c.diameter, row.Ships - 1, format), row.Chance));
        }
    }
    // The first chance left out is one that no count shows.
    if (rows.back().Chance < 96) {
        EXPECT_TRUE(Below(PressMoon(c.diameter, MostShips, format), rows.back().Chance + 1));
    }
    for (const auto& [chance, ships] : c.pinned) EXPECT_EQ(rows.at(chance - 1).Ships, ships);
}

class PlanetPlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanetPlanTest, EachRowIsTheLeastAttackAndTheFewestShipsThatReachIt) {
    const PlanCase& c = GetParam();
    const NumberFormat& format = *c.format;
    const std::optional<AttackWindowState> fleet =
        c.fleet ? std::optional(FleetWindow(*c.fleet)) : std::nullopt;
    const std::vector<PlanetPlanRow> rows =
        PlanPlanet(c.diameter, fleet ? &*fleet : nullptr, format);
    ASSERT_FALSE(rows.empty());

    // The most ships whose total and its chance the windows compute, counted one by one.
    std::int32_t mostShips = 0;
    if (c.fleet) {
        while (mostShips < MostShips) {
            const auto total = PressTotalAttack(*c.fleet, mostShips + 1, format);
            if (!total || !PressPlanet(c.diameter, 0, format, *total)) break;
            ++mostShips;
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PlanetPlanRow& row = rows[i];
        SCOPED_TRACE("chance " + std::to_string(row.Chance));
        EXPECT_EQ(row.Chance, static_cast<std::int32_t>(i + 1)) << "every chance up to the last";
        ASSERT_GE(row.Attack, 1);
        const std::optional<Shown> shown = PressPlanet(c.diameter, row.Attack, format);
        ASSERT_TRUE(shown);
        EXPECT_GE(shown->chance, row.Chance);
        EXPECT_EQ(shown->loss, row.Loss);
        EXPECT_TRUE(Below(PressPlanet(c.diameter, row.Attack - 1, format), row.Chance));
        if (!c.fleet) {
            EXPECT_FALSE(row.Fleet);
            continue;
        }
        if (!row.Fleet) {
            const auto most = PressTotalAttack(*c.fleet, mostShips, format);
            EXPECT_TRUE(mostShips == 0 || most->TotalAttack < row.Attack)
                << mostShips << " ships reach it";
            continue;
        }
        const FleetPlanCell& cell = *row.Fleet;
        ASSERT_GE(cell.Ships, 1);
        ASSERT_LE(cell.Ships, mostShips);
        const auto total = PressTotalAttack(*c.fleet, cell.Ships, format);
        ASSERT_TRUE(total);
        EXPECT_EQ(total->TotalAttack, cell.TotalAttack);
        EXPECT_GE(cell.TotalAttack, row.Attack);
        if (cell.Ships > 1) {
            EXPECT_LT(PressTotalAttack(*c.fleet, cell.Ships - 1, format)->TotalAttack, row.Attack);
        }
        const std::optional<Shown> fleetShown = PressPlanet(c.diameter, 0, format, *total);
        ASSERT_TRUE(fleetShown);
        EXPECT_EQ(fleetShown->chance, cell.Chance);
        EXPECT_GE(cell.Chance, row.Chance);
        EXPECT_EQ(fleetShown->loss, cell.Loss);
    }
    if (rows.back().Chance < 96) {
        EXPECT_TRUE(Below(PressPlanet(c.diameter, MostAttack, format), rows.back().Chance + 1));
    }
    for (const auto& [chance, count] : c.pinned) {
        const PlanetPlanRow& row = rows.at(chance - 1);
        EXPECT_EQ(c.fleet ? (row.Fleet ? row.Fleet->Ships : 0) : row.Attack, count);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moons, MoonPlanTest,
    testing::Values(
        // 150 shows 96 (95.58…); asked the other way round the window says 151, from the
        // rounded square of 96 ÷ 7.80….
        PlanCase{"Diameter8500", "8500", {}, {{1, 1}, {50, 41}, {96, 150}}},
        // 100 − 0 times 1 gives 100: one ЗС for every chance, the cap holding it at 96.
        PlanCase{"Diameter0CapHolds", "0", {}, {{1, 1}, {96, 1}}},
        PlanCase{"Diameter100", "100", {}, {{90, 1}, {91, 2}}},
        // Near 10000: only a few chances, at counts near 32767. 31936 ЗС show 0.500001…
        // of the single 9999.4404 that the box reads, 31935 show 0.499993….
        PlanCase{"Diameter9990", "9990", {}, {}},
        PlanCase{"Diameter9999_44", "9999.44", {}, {{1, 31936}}},
        PlanCase{"CommaLocale", "8500,5", {}, {}, &Comma}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Planets, PlanetPlanTest,
    testing::Values(
        // 361250 gives 0.5, rounded to the even 0; 2528750 gives 3.5, rounded to 4.
        PlanCase{"Diameter8500", "8500", {}, {{1, 361251}, {3, 1806251}, {4, 2528750}}},
        PlanCase{"NegativeDiameterAsTheWindowTakesIt", "-8500", {}, {{1, 361251}}},
        PlanCase{"Diameter1CapHolds", "1", {}, {{1, 1}, {96, 1}}},
        // Attacks near the 32-bit limit.
        PlanCase{"Diameter650000", "650000", {}, {}},
        PlanCase{"Tos", "8500", FleetLevels{true, "10", "12", "500"}, {{1, 1}, {96, 12}}},
        PlanCase{"Snz", "8500", FleetLevels{false, "1", "1", "1"}, {{1, 1}, {96, 77}}},
        // The total overflows from 2395 ships on: one chance, reached just below it.
        PlanCase{"SnzNearTheTotalsLimit", "650000", FleetLevels{false, "1", "1", "1"}, {}},
        // 800 a ship: counts near 32767, and the higher chances out of reach.
        PlanCase{"WeakSnzOutOfReach", "8500", FleetLevels{false, "0", "-9", "-99"}, {{96, 0}}},
        // 3 ships of 800 give 2400, exactly the attack for 2 % (1.5, rounded to the even 2).
        PlanCase{
            "FleetTotalExactlyTheAttack", "400", FleetLevels{false, "0", "-9", "-99"}, {{2, 3}}},
        // "Рассчет" overflows for one ship's total on a planet this small.
        PlanCase{"FleetOverflowsTheChance",
                 "0.3",
                 FleetLevels{false, "10", "12", "500"},
                 {{1, 0}, {96, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The chance grows with the count, so that the fewest count can be searched for.
TEST(PlanMonotony, TheMoonChanceNeverFallsAsShipsAreAdded) {
    for (const std::string diameter : {"0", "100", "2500", "8500", "9990", "9999.44"}) {
        std::int32_t previous = PressMoon(diameter, 1, Dot)->chance;
        for (std::int32_t ships = 2; ships <= MostShips; ++ships) {
            const std::int32_t chance = PressMoon(diameter, ships, Dot)->chance;
            ASSERT_GE(chance, previous) << diameter << ", " << ships << " ЗС";
            previous = chance;
        }
    }
}

TEST(PlanMonotony, ThePlanetChanceNeverFallsAsTheAttackGrows) {
    for (const std::string diameter : {"1", "100", "8500", "650000"}) {
        std::int32_t previous = 0;
        // Every attack up to 200000, then steps across the rest of the range.
        for (std::int64_t attack = 1; attack <= MostAttack; attack += attack < 200000 ? 1 : 9973) {
            const std::optional<Shown> shown = PressPlanet(diameter, attack, Dot);
            if (!shown) break;  // and it fails from there on
            ASSERT_GE(shown->chance, previous) << diameter << ", attack " << attack;
            previous = shown->chance;
        }
    }
}

TEST(PlanMonotony, TheFleetTotalGrowsWithEveryShip) {
    for (const FleetLevels& levels :
         {FleetLevels{false, "1", "1", "1"}, FleetLevels{true, "10", "12", "500"},
          FleetLevels{false, "0", "-9", "-99"}}) {
        std::int32_t previous = 0;
        for (std::int32_t ships = 1; ships <= MostShips; ++ships) {
            const auto total = PressTotalAttack(levels, ships, Dot);
            if (!total) break;  // and it fails from there on
            ASSERT_GT(total->TotalAttack, previous) << ships << " ships";
            previous = total->TotalAttack;
        }
    }
}

// Inputs that the windows read but that no count can serve.
struct RefusalCase {
    const char* name;
    bool planet;
    std::string diameter;
    std::optional<FleetLevels> fleet;
    PlanRefusal refusal;
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class PlanRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(PlanRefusalTest, SaysWhyThereAreNoRows) {
    const RefusalCase& c = GetParam();
    try {
        MakePlan(c.planet, c.diameter, c.fleet);
        ADD_FAILURE() << "a plan with rows";
    } catch (const PlanError& error) {
        EXPECT_EQ(error.refusal(), c.refusal);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PlanRefusalTest,
    testing::Values(
        RefusalCase{"Moon9999_45", false, "9999.45", {}, PlanRefusal::MoonOutOfReach},
        RefusalCase{"MoonAbove10000", false, "12100", {}, PlanRefusal::MoonOutOfReach},
        // Its loss overflows at every count: the moon is out of reach all the same.
        RefusalCase{"MoonHuge", false, "1" + std::string(20, '0'), {}, PlanRefusal::MoonOutOfReach},
        RefusalCase{"PlanetDiameter0", true, "0", {}, PlanRefusal::PlanetDiameterZero},
        RefusalCase{"PlanetTiny", true, "0.0001", {}, PlanRefusal::PlanetTooSmall},
        RefusalCase{"PlanetHuge", true, "1000000", {}, PlanRefusal::PlanetOutOfReach},
        // Weapons 2685 × 800000 leaves 32 bits before it is divided.
        RefusalCase{"FleetWeaponsProduct", true, "8500", FleetLevels{false, "1", "2685", "1"},
                    PlanRefusal::FleetOverflow},
        RefusalCase{"FleetAdmiralDoubled", true, "8500", FleetLevels{true, "16384", "1", "1"},
                    PlanRefusal::FleetOverflow},
        RefusalCase{"FleetAttack0", true, "8500", FleetLevels{false, "0", "-10", "0"},
                    PlanRefusal::FleetWithoutAttack},
        RefusalCase{"FleetAttackNegative", true, "8500", FleetLevels{true, "-20", "-9", "0"},
                    PlanRefusal::FleetWithoutAttack}),
    [](const auto& info) { return std::string(info.param.name); });

// A text that the windows cannot read fails in the plan as in the window: the same error, box
// and text.
struct TextErrorCase {
    const char* name;
    bool planet;
    std::string diameter;
    std::optional<FleetLevels> fleet;
    friend void PrintTo(const TextErrorCase& c, std::ostream* os) { *os << c.name; }
};

class PlanTextErrorTest : public testing::TestWithParam<TextErrorCase> {};

// The error that the window's own press raises for the same texts.
RuntimeError WindowError(const TextErrorCase& c) {
    try {
        if (c.fleet) {
            AttackWindowState window = FleetWindow(*c.fleet);
            SharedTotalAttack total;
            ComputeTotalAttack(window, total, Dot);
        }
        MainWindowState window;
        window.MoonMode = !c.planet;
        window.PlanetMode = c.planet;
        window.DiameterText = c.diameter;
        window.ShipCountText = "1";
        CalculateDestruction(window, SharedTotalAttack{}, Dot);
    } catch (const RuntimeError& error) {
        return error;
    }
    throw std::logic_error("the window raised no error");
}

TEST_P(PlanTextErrorTest, FailsAsTheWindowDoes) {
    const TextErrorCase& c = GetParam();
    const RuntimeError expected = WindowError(c);
    try {
        MakePlan(c.planet, c.diameter, c.fleet);
        ADD_FAILURE() << "a plan with rows";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.kind(), expected.kind());
        EXPECT_EQ(error.field(), expected.field());
        EXPECT_EQ(error.failedText(), expected.failedText());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PlanTextErrorTest,
    testing::Values(TextErrorCase{"MoonDiameterNotANumber", false, "пять", {}},
                    TextErrorCase{"MoonDiameterEmpty", false, "", {}},
                    TextErrorCase{
                        "MoonDiameterBeyondSingle", false, "1" + std::string(40, '0'), {}},
                    // Not a text error, but the window's for this diameter at every count.
                    TextErrorCase{"MoonNegativeDiameter", false, "-8500", {}},
                    TextErrorCase{"PlanetDiameterBlank", true, " ", {}},
                    TextErrorCase{"FleetAdmiral", true, "8500", FleetLevels{false, "x", "1", "1"}},
                    TextErrorCase{"FleetWeapons", true, "8500", FleetLevels{true, "1", "", "1"}},
                    TextErrorCase{"FleetExperienceBeyond16Bits", true, "8500",
                                  FleetLevels{false, "1", "1", "40000"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmor
