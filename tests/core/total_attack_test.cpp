/*
 * Tests ComputeTotalAttack, which reads four text boxes of an AttackWindowState into 16-bit
 * levels, applies the СНЗ or тосы formula, stores the total in a SharedTotalAttack and writes it
 * back as text. Parameterized press cases check the stored total, the text and that a successful
 * press clears Visible. Failure cases check which error is raised and which box it names, and that
 * only numeric fields read before the failure change. TotalAttackFormula is then checked against
 * exact 64-bit arithmetic at every boundary and on random inputs.
 */
#include "core/total_attack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "core/shared_total_attack.h"

namespace quillmor {

// Found by argument-dependent lookup, so it must stay in namespace quillmor; gtest uses it to
// print whole window states when EXPECT_EQ(s, expected) fails.
void PrintTo(const AttackWindowState& s, std::ostream* os) {
    *os << "{AdmiralLevelText=\"" << s.AdmiralLevelText << "\" WeaponsTechText=\""
        << s.WeaponsTechText << "\" ShipCountText=\"" << s.ShipCountText << "\" ExperienceText=\""
        << s.ExperienceText << "\" TotalAttackText=\"" << s.TotalAttackText
        << "\" SnzMode=" << s.SnzMode << " TosMode=" << s.TosMode << " Visible=" << s.Visible
        << " AdmiralLevel=" << s.AdmiralLevel << " WeaponsTech=" << s.WeaponsTech
        << " FleetCount=" << s.FleetCount << " Experience=" << s.Experience << '}';
}

namespace {

// A format whose decimal separator is a dot; DecimalSeparatorOfTheLocale passes a comma format
// instead.
const NumberFormat Dot{"."};

// Every test starts with no total attack computed, as a fresh program does.
class TotalAttackTest : public testing::Test {
protected:
    SharedTotalAttack sharedTotalAttack;
};

enum class Mode { Snz, Tos, Neither, Both };

// Builds a window with only the mode flags and box texts set, so each test fixes its own inputs;
// Both sets both flags and Neither sets none.
AttackWindowState Window(Mode mode, std::string admiral, std::string weapons, std::string ships,
                         std::string experience) {
    AttackWindowState s;
    s.SnzMode = mode == Mode::Snz || mode == Mode::Both;
    s.TosMode = mode == Mode::Tos || mode == Mode::Both;
    s.AdmiralLevelText = std::move(admiral);
    s.WeaponsTechText = std::move(weapons);
    s.ShipCountText = std::move(ships);
    s.ExperienceText = std::move(experience);
    return s;
}

struct PressCase {
    const char* name;
    Mode mode;
    std::string admiral, weapons, ships, experience;
    std::int32_t total;
    // Prints only the case name, so a failing parameter is reported by name rather than as raw
    // bytes.
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class AttackPressTest : public TotalAttackTest, public testing::WithParamInterface<PressCase> {};

TEST_P(AttackPressTest, StoresShowsAndHides) {
    const PressCase& c = GetParam();
    AttackWindowState s = Window(c.mode, c.admiral, c.weapons, c.ships, c.experience);
    // Expected totals follow from an СНЗ base of 800000: for all ones, 800000 + 80000 + 16000 +
    // 800 = 896800.
    ComputeTotalAttack(s, sharedTotalAttack, Dot);
    EXPECT_EQ(sharedTotalAttack.TotalAttack, c.total);
    EXPECT_EQ(s.TotalAttackText, std::to_string(c.total));
    // A successful press always hides the window.
    EXPECT_FALSE(s.Visible);
}

// Limit cases sit just inside each overflow bound. For example, SnzWeaponsLimit has 2684 × 800000
// = 2147200000, which fits 32 bits. FractionsRoundHalfToEven reads " 0.5 " as 0 and "1.5" and
// "2.5" as 2, giving 800000 + 160000 + 1600 = 961600.
INSTANTIATE_TEST_SUITE_P(
    Examples, AttackPressTest,
    testing::Values(
        PressCase{"SnzAllOnes", Mode::Snz, "1", "1", "1", "1", 896800},
        PressCase{"TosAllOnes", Mode::Tos, "1", "1", "1", "1", 2242000},
        PressCase{"TosModeDefaults", Mode::Tos, "0", "6", "1", "1", 3202000},
        PressCase{"SnzModeDefaults", Mode::Snz, "0", "0", "1", "1", 800800},
        PressCase{"SnzFleet", Mode::Snz, "10", "12", "50", "500", 116000000},
        PressCase{"TosFleet", Mode::Tos, "10", "12", "50", "500", 290000000},
        PressCase{"NoShips", Mode::Snz, "1", "1", "0", "1", 0},
        PressCase{"NegativeShips", Mode::Snz, "1", "1", "-1", "1", -896800},
        PressCase{"NegativeLevels", Mode::Snz, "-1", "-1", "1", "-1", 703200},
        PressCase{"SnzWeaponsLimit", Mode::Snz, "0", "2684", "1", "0", 215520000},
        PressCase{"SnzNegativeWeaponsLimit", Mode::Snz, "0", "-2684", "1", "0", -213920000},
        PressCase{"TosWeaponsLimit", Mode::Tos, "0", "1073", "1", "0", 216600000},
        PressCase{"SnzAdmiralLimit", Mode::Snz, "16383", "0", "1", "0", 262928000},
        PressCase{"TosAdmiralLimit", Mode::Tos, "16383", "0", "1", "0", 657320000},
        PressCase{"SnzNegativeAdmiralLimit", Mode::Snz, "-16384", "0", "1", "0", -261344000},
        PressCase{"SnzExperienceMax", Mode::Snz, "0", "0", "1", "32767", 27013600},
        PressCase{"SnzExperienceMin", Mode::Snz, "0", "0", "1", "-32768", -25414400},
        PressCase{"Snz32BitLimit", Mode::Snz, "0", "100", "244", "0", 2147200000},
        PressCase{"SnzMostShips", Mode::Snz, "0", "0", "2684", "0", 2147200000},
        PressCase{"TosMostShips", Mode::Tos, "0", "0", "1073", "0", 2146000000},
        PressCase{"FractionsRoundHalfToEven", Mode::Snz, " 0.5 ", "1.5", "1", "2.5", 961600},
        PressCase{"BothSelectedTosWins", Mode::Both, "1", "1", "1", "1", 2242000}),
    [](const auto& info) { return std::string(info.param.name); });

// With neither option set the boxes are still read, as FleetCount shows, but the stored total is
// shown unchanged.
TEST_F(TotalAttackTest, NeitherOptionShowsTheStoredTotal) {
    sharedTotalAttack.TotalAttack = 123456;
    AttackWindowState s = Window(Mode::Neither, "1", "1", "1", "1");
    ComputeTotalAttack(s, sharedTotalAttack, Dot);
    EXPECT_EQ(sharedTotalAttack.TotalAttack, 123456);
    EXPECT_EQ(s.TotalAttackText, "123456");
    EXPECT_FALSE(s.Visible);
    EXPECT_EQ(s.FleetCount, 1);
}

TEST_F(TotalAttackTest, DecimalSeparatorOfTheLocale) {
    // With a comma separator "1,4" reads as 1.4, which rounds to 1, so the total matches
    // SnzAllOnes.
    AttackWindowState s = Window(Mode::Snz, "1,4", "1", "1", "1");
    ComputeTotalAttack(s, sharedTotalAttack, NumberFormat{","});
    EXPECT_EQ(sharedTotalAttack.TotalAttack, 896800);
}

// A press that fails: which error, which box it names, and what the record
// holds afterwards. TotalAttackText and the window's visibility never change on a
// failure, nor does TotalAttack unless the тосы formula fails after the СНЗ
// one (BothSelectedKeepsTheSnzTotalWhenTosFails).
struct FailureCase {
    const char* name;
    Mode mode;
    std::string admiral, weapons, ships, experience;
    ErrorKind error;
    const char* field;
    // Applied to a copy of Before's state to give the expected state after the failure; it lists
    // the numeric fields written before the error.
    std::function<void(AttackWindowState&)> changes;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class AttackFailureTest : public TotalAttackTest,
                          public testing::WithParamInterface<FailureCase> {};

// Seeds every numeric field and the total text with sentinels, so any write made before the
// failure shows up as a difference.
AttackWindowState Before(const FailureCase& c) {
    AttackWindowState s = Window(c.mode, c.admiral, c.weapons, c.ships, c.experience);
    s.TotalAttackText = "555";
    s.AdmiralLevel = 5;
    s.WeaponsTech = 6;
    s.FleetCount = 7;
    s.Experience = 8;
    return s;
}

TEST_P(AttackFailureTest, KeepsTotalTextAndWindow) {
    const FailureCase& c = GetParam();
    sharedTotalAttack.TotalAttack = 555;
    AttackWindowState s = Before(c);
    AttackWindowState expected = Before(c);
    // Boxes are read in the order admiral, weapons, ships, experience, each stored as it is read.
    // A conversion failure therefore leaves the later fields at their sentinels. An arithmetic
    // failure comes after all four are read.
    c.changes(expected);
    try {
        ComputeTotalAttack(s, sharedTotalAttack, Dot);
        // Reached only if no RuntimeError was thrown.
        FAIL() << "the press completed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), c.error);
        EXPECT_EQ(e.field(), c.field);
    }
    EXPECT_EQ(s, expected);
    EXPECT_EQ(sharedTotalAttack.TotalAttack, 555);
}

// Sets all four numeric fields, as a press does after every box converts and before the formula
// fails.
void ReadAll(AttackWindowState& s, std::int16_t admiral, std::int16_t weapons, std::int16_t ships,
             std::int16_t experience) {
    s.AdmiralLevel = admiral;
    s.WeaponsTech = weapons;
    s.FleetCount = ships;
    s.Experience = experience;
}

// Arithmetic failures name the empty field. The bounds sit one past those of the press cases: 2685
// × 800000 = 2148000000 overflows 32 bits, and a doubled admiral of 16384 × 2 = 32768 overflows 16
// bits.
INSTANTIATE_TEST_SUITE_P(
    Steps, AttackFailureTest,
    testing::Values(
        FailureCase{"AdmiralEmpty", Mode::Snz, "", "1", "1", "1", ErrorKind::TypeMismatch,
                    "admiralLevelBox", [](AttackWindowState&) {}},
        FailureCase{"WeaponsNotANumber", Mode::Snz, "3", "x", "1", "1", ErrorKind::TypeMismatch,
                    "weaponsTechBox", [](AttackWindowState& s) { s.AdmiralLevel = 3; }},
        FailureCase{"ShipsEmpty", Mode::Snz, "3", "4", "", "1", ErrorKind::TypeMismatch,
                    "shipCountBox",
                    [](AttackWindowState& s) {
                        s.AdmiralLevel = 3;
                        s.WeaponsTech = 4;
                    }},
        FailureCase{"ExperienceBeyond16Bits", Mode::Snz, "3", "4", "2", "40000",
                    ErrorKind::Overflow, "experienceBox",
                    [](AttackWindowState& s) {
                        s.AdmiralLevel = 3;
                        s.WeaponsTech = 4;
                        s.FleetCount = 2;
                    }},
        FailureCase{"AdmiralBeyond16Bits", Mode::Tos, "40000", "1", "1", "1", ErrorKind::Overflow,
                    "admiralLevelBox", [](AttackWindowState&) {}},
        FailureCase{"SnzWeaponsProduct", Mode::Snz, "0", "2685", "1", "0", ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, 2685, 1, 0); }},
        FailureCase{"SnzNegativeWeaponsProduct", Mode::Snz, "0", "-2685", "1", "0",
                    ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, -2685, 1, 0); }},
        FailureCase{"TosWeaponsProduct", Mode::Tos, "0", "1074", "1", "0", ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, 1074, 1, 0); }},
        FailureCase{"TosNegativeWeaponsProduct", Mode::Tos, "0", "-1074", "1", "0",
                    ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, -1074, 1, 0); }},
        FailureCase{"DoubledAdmiral", Mode::Snz, "16384", "0", "1", "0", ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 16384, 0, 1, 0); }},
        FailureCase{"DoubledNegativeAdmiral", Mode::Snz, "-16385", "0", "1", "0",
                    ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, -16385, 0, 1, 0); }},
        FailureCase{"SnzTotalBeyond32Bits", Mode::Snz, "0", "100", "245", "0", ErrorKind::Overflow,
                    "", [](AttackWindowState& s) { ReadAll(s, 0, 100, 245, 0); }},
        FailureCase{"SnzTooManyShips", Mode::Snz, "0", "0", "2685", "0", ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, 0, 2685, 0); }},
        FailureCase{"TosTooManyShips", Mode::Tos, "0", "0", "1074", "0", ErrorKind::Overflow, "",
                    [](AttackWindowState& s) { ReadAll(s, 0, 0, 1074, 0); }},
        // With both options the СНЗ formula runs first.
        FailureCase{"BothSelectedSnzFails", Mode::Both, "0", "2685", "1", "0", ErrorKind::Overflow,
                    "", [](AttackWindowState& s) { ReadAll(s, 0, 2685, 1, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TotalAttackTest, BothSelectedKeepsTheSnzTotalWhenTosFails) {
    // The СНЗ result is stored before the тосы formula fails; the box is
    // not written and the window stays.
    sharedTotalAttack.TotalAttack = 555;
    // Weapons 2000 pass the СНЗ check (2000 × 800000 = 1.6e9) but fail the тосы check, where 2000
    // × the тосы base exceeds 32 bits.
    AttackWindowState s = Window(Mode::Both, "0", "2000", "1", "0");
    s.TotalAttackText = "555";
    EXPECT_THROW(ComputeTotalAttack(s, sharedTotalAttack, Dot), RuntimeError);
    EXPECT_EQ(sharedTotalAttack.TotalAttack, 160800000);  // 800000 + 80000 × 2000
    EXPECT_EQ(s.TotalAttackText, "555");
    EXPECT_TRUE(s.Visible);
}

// The formula against exact integer arithmetic: the weapons product must fit
// 32 bits, the doubled admiral level 16 bits, and the exact total 32 bits;
// then the double-precision result is the exact total.
std::optional<std::int32_t> ExactTotal(std::int64_t base, std::int64_t admiral,
                                       std::int64_t weapons, std::int64_t ships,
                                       std::int64_t experience) {
    // True when v lies in the two's-complement range of the given width; for 32 bits that is
    // [-2^31, 2^31).
    const auto fits = [](std::int64_t v, std::int64_t bits) {
        return v >= -(std::int64_t{1} << (bits - 1)) && v < (std::int64_t{1} << (bits - 1));
    };
    // These checks mirror the formula's intermediate limits, so a case the formula rejects maps to
    // nullopt here too.
    if (!fits(weapons * base, 32) || !fits(admiral * 2, 16)) return std::nullopt;
    const std::int64_t perShip =
        base + base / 10 * weapons + base / 50 * admiral + base / 1000 * experience;
    const std::int64_t total = ships * perShip;
    if (!fits(total, 32)) return std::nullopt;
    return static_cast<std::int32_t>(total);
}

void ExpectMatchesExact(std::int32_t base, std::int16_t admiral, std::int16_t weapons,
                        std::int16_t ships, std::int16_t experience) {
    const std::optional<std::int32_t> exact = ExactTotal(base, admiral, weapons, ships, experience);
    // Left empty when the formula throws, so an Overflow only passes if ExactTotal also returned
    // nullopt.
    std::optional<std::int32_t> computed;
    try {
        computed = TotalAttackFormula(base, admiral, weapons, ships, experience);
    } catch (const RuntimeError& e) {
        // Any other error kind stops the check here.
        ASSERT_EQ(e.kind(), ErrorKind::Overflow);
    }
    ASSERT_EQ(computed, exact) << "base " << base << " admiral " << admiral << " weapons "
                               << weapons << " ships " << ships << " experience " << experience;
}

TEST(TotalAttackFormula, MatchesExactArithmeticAtEveryBoundary) {
    // The values straddle each limit: ±2684/2685 for СНЗ weapons, ±1073/1074 for тосы weapons,
    // ±16384/16385 for the admiral and 244/245 ships at weapons 100. With both 16-bit extremes, 2
    // × 22^4 = 468512 combinations are run.
    const std::int16_t edges[] = {-32768, -32767, -16385, -16384, -2685, -2684, -1074, -1073,
                                  -245,   -244,   -1,     0,      1,     244,   245,   1073,
                                  1074,   2684,   2685,   16383,  16384, 32767};
    for (std::int32_t base : {SnzBase, TosBase}) {
        for (auto admiral : edges) {
            for (auto weapons : edges) {
                for (auto ships : edges) {
                    for (auto experience : edges) {
                        ExpectMatchesExact(base, admiral, weapons, ships, experience);
                    }
                }
            }
        }
    }
}

TEST(TotalAttackFormula, MatchesExactArithmeticOnRandomInputs) {
    // A fixed seed makes every run draw the same inputs, so a failure can be reproduced.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> any(-32768, 32767);
    // Most uniform inputs overflow; the second half keeps the levels and
    // the ship count where totals fit, so that the rounding gets exercised.
    std::uniform_int_distribution<int> weaponsInRange(-2684, 2684);
    // At most 600 ships keeps many totals within 32 bits.
    std::uniform_int_distribution<int> smallFleet(-600, 600);
    // Each iteration checks two draws per base, so 2,000,000 comparisons in all.
    for (int i = 0; i < 500'000; ++i) {
        const auto draw = [&](auto& d) { return static_cast<std::int16_t>(d(random)); };
        for (std::int32_t base : {SnzBase, TosBase}) {
            ExpectMatchesExact(base, draw(any), draw(any), draw(any), draw(any));
            ExpectMatchesExact(base, draw(any), draw(weaponsInRange), draw(smallFleet), draw(any));
        }
    }
}

}  // namespace
}  // namespace quillmor
