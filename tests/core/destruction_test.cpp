/*
 * Checks the main window's destruction calculation by filling a MainWindowState as the window
 * would and calling CalculateDestruction with a SharedTotalAttack and a NumberFormat. Table tests
 * fix the three boxes shown after one press in moon and planet mode. Failure tests compare the
 * whole record after a throw with a copy built as the state before plus the fields written by the
 * steps before the failing one. A few plain tests follow state across two presses, where the
 * second depends on what the first left in the record.
 */
#include "core/destruction.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "core/shared_total_attack.h"

namespace quillmor {

// Declared in quillmor and not in the anonymous namespace, so gtest finds it by argument lookup
// and prints a readable record when EXPECT_EQ on two MainWindowState values fails.
void PrintTo(const MainWindowState& s, std::ostream* os) {
    *os << "{DiameterText=\"" << s.DiameterText << "\" ShipCountText=\"" << s.ShipCountText
        << "\" DestructionChanceText=\"" << s.DestructionChanceText << "\" LossChanceText=\""
        << s.LossChanceText << "\" MoonMode=" << s.MoonMode << " PlanetMode=" << s.PlanetMode
        << " ShipCountCaption=\"" << s.ShipCountCaption << "\" DestroyChance=" << s.DestroyChance
        << " AttackValue=" << s.AttackValue << " Diameter=" << s.Diameter
        << " ShipCount=" << s.ShipCount << " LossChance=" << s.LossChance << '}';
}

namespace {

// Decimal separators passed to the calculation; the CommaLocale rows use Comma, so that "8500,5"
// and "150,6" read as numbers.
const NumberFormat Dot{"."};
const NumberFormat Comma{","};

// Every test starts with no total attack computed, as a fresh program does.
class DestructionTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so a TotalAttack set in one case never reaches the
    // next.
    SharedTotalAttack sharedTotalAttack;
};

// Sets MoonMode and PlanetMode as opposites, as the window's two options would, and leaves every
// other field at its default.
MainWindowState Window(bool planet, std::string diameterText, std::string shipCountText,
                       std::string destructionChanceText) {
    MainWindowState s;
    s.MoonMode = !planet;
    s.PlanetMode = planet;
    s.DiameterText = std::move(diameterText);
    s.ShipCountText = std::move(shipCountText);
    s.DestructionChanceText = std::move(destructionChanceText);
    return s;
}

// One press of "Рассчет" on a fresh window and the three boxes it shows.
struct PressCase {
    const char* name;
    bool planet;
    std::int32_t totalAttack;
    std::string diameterText, shipCountText, destructionChanceText;
    std::string shownShipCount, shownDestructionChance, shownLossChance;
    // Rows that give no format read with a dot; a pointer keeps the rows plain aggregates inside
    // testing::Values.
    const NumberFormat* format = &Dot;
    friend void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }
};

class MoonPlanetPressTest : public DestructionTest,
                            public testing::WithParamInterface<PressCase> {};

TEST_P(MoonPlanetPressTest, ShowsChances) {
    const PressCase& c = GetParam();
    sharedTotalAttack.TotalAttack = c.totalAttack;
    MainWindowState s = Window(c.planet, c.diameterText, c.shipCountText, c.destructionChanceText);
    // Only the format is switched per row; the total attack is set just before, so a row's nonzero
    // totalAttack is seen by this press alone.
    CalculateDestruction(s, sharedTotalAttack, *c.format);
    EXPECT_EQ(s.DiameterText, c.diameterText) << "the diameter box is never rewritten";
    EXPECT_EQ(s.ShipCountText, c.shownShipCount);
    EXPECT_EQ(s.DestructionChanceText, c.shownDestructionChance);
    EXPECT_EQ(s.LossChanceText, c.shownLossChance);
}

// Moon rows show the count box rewritten as a number ("0151" to "151", " 150.6 " rounded to
// "151"), and a required count computed when the typed count is zero or negative. Chance 96 on
// diameter 8500 asks for 151 ships, which then show loss 104.
INSTANTIATE_TEST_SUITE_P(
    MoonMode, MoonPlanetPressTest,
    testing::Values(
        PressCase{"InformationMessageExample", false, 0, "8500", "151", "0", "151", "96", "104"},
        PressCase{"RequiredCountFor96", false, 0, "8500", "0", "96", "151", "96", "104"},
        PressCase{"RequiredCountFor50", false, 0, "8500", "0", "50", "41", "50", "54"},
        PressCase{"EveryFieldZero", false, 0, "0", "0", "0", "0", "0", "0"},
        PressCase{"EmptyBoxesBecomeZero", false, 0, "8500", "", "", "0", "0", "0"},
        PressCase{"NegativeCountAsksForRequiredCount", false, 0, "8500", "-5", "50", "41", "50",
                  "54"},
        PressCase{"ChanceCappedAt96", false, 0, "0", "1", "0", "1", "96", "0"},
        PressCase{"TypedChanceAbove96UsedThenCapped", false, 0, "8500", "0", "100", "164", "96",
                  "109"},
        PressCase{"NegativeChanceNotCapped", false, 0, "10201", "4", "0", "4", "-2", "20"},
        PressCase{"Diameter10000WithShips", false, 0, "10000", "5", "0", "5", "0", "22"},
        // Chance 0 on a moon above 10000: 0 ÷ a negative divisor, no ships, no loss.
        PressCase{"RequiredCountForChance0Above10000", false, 0, "12100", "0", "0", "0", "0", "0"},
        PressCase{"RequiredCountForEmptyChanceAbove10000", false, 0, "12100", "0", "", "0", "0",
                  "0"},
        // Asked forward, a moon above 10000 gives a negative chance, shown as it is.
        PressCase{"ShipsOnMoonAbove10000", false, 0, "12100", "92", "0", "92", "-96", "116"},
        PressCase{"TypedCountWrittenBackAsNumber", false, 0, "8500", "0151", "0", "151", "96",
                  "104"},
        PressCase{"FractionalCountRounded", false, 0, "8500", " 150.6 ", "0", "151", "96", "104"},
        PressCase{"FractionalDiameterKeepsItsText", false, 0, "8500.5", "151", "0", "151", "96",
                  "104"},
        PressCase{"CommaLocale", false, 0, "8500,5", "150,6", "0", "151", "96", "104", &Comma},
        PressCase{"TotalAttackIgnored", false, 36125000, "8500", "151", "0", "151", "96", "104"}),
    [](const auto& info) { return std::string(info.param.name); });

// Planet chance is the attack over the squared diameter, as the rows bear out: 8500² is 72250000,
// so 36125000 gives 50 and loss 50. For diameter 100, 5050 gives 50.5, shown 50, and 5150 gives
// 51.5, shown 52; ties go to the even percent. A positive stored total replaces the typed attack,
// and a negative one leaves the typed text.
INSTANTIATE_TEST_SUITE_P(
    PlanetMode, MoonPlanetPressTest,
    testing::Values(
        PressCase{"HalfOfTheSquare", true, 0, "8500", "36125000", "0", "36125000", "50", "50"},
        PressCase{"ChanceCappedAt96", true, 0, "8500", "80000000", "0", "80000000", "96", "4"},
        PressCase{"ZeroChanceKeepsZeroLoss", true, 0, "8500", "100", "0", "100", "0", "0"},
        PressCase{"HalfRoundsDownToEven", true, 0, "100", "5050", "0", "5050", "50", "50"},
        PressCase{"HalfRoundsUpToEven", true, 0, "100", "5150", "0", "5150", "52", "48"},
        PressCase{"NegativeDiameterSquared", true, 0, "-8500", "36125000", "0", "36125000", "50",
                  "50"},
        PressCase{"NegativeChanceNoLoss", true, 0, "100", "-5050", "0", "-5050", "-50", "0"},
        PressCase{"EmptyAttackBecomesZero", true, 0, "8500", "", "", "0", "0", "0"},
        PressCase{"TotalAttackReplacesTypedAttack", true, 36125000, "8500", "1", "0", "36125000",
                  "50", "50"},
        PressCase{"NegativeTotalAttackNotUsed", true, -896800, "8500", "36125000", "0", "36125000",
                  "50", "50"},
        PressCase{"CommaLocale", true, 0, "100,0", "5150,0", "0", "5150,0", "52", "48", &Comma}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DestructionTest, EveryFieldZeroLeavesEveryVariableZero) {
    MainWindowState s = Window(false, "0", "0", "0");
    CalculateDestruction(s, sharedTotalAttack, Dot);
    // Comparing the whole record checks that a press with every field zero writes nothing but
    // zeros and keeps the moon mode flags.
    EXPECT_EQ(s, Window(false, "0", "0", "0"));
}

TEST_F(DestructionTest, MoonModeSetsTheCountCaptionAndVariables) {
    MainWindowState s = Window(false, "8500", "151", "0");
    // The planet caption is planted first, so the expectation below proves that a moon press
    // writes its own caption.
    s.ShipCountCaption = "Суммарная атака СНЗ:";
    CalculateDestruction(s, sharedTotalAttack, Dot);
    EXPECT_EQ(s.ShipCountCaption, "Количество ЗС:");
    EXPECT_EQ(s.Diameter, 8500.0f);
    EXPECT_EQ(s.ShipCount, 151);
    EXPECT_EQ(s.DestroyChance, 96);
    EXPECT_EQ(s.LossChance, 104);
}

TEST_F(DestructionTest, PlanetModeKeepsTheCaptionAndUsesTheCountLeftBehind) {
    // A moon press, then the planet option (which sets the count to 0).
    MainWindowState s = Window(false, "8500", "151", "0");
    CalculateDestruction(s, sharedTotalAttack, Dot);
    // The second press must see the count the planet option leaves, not the 151 the moon press
    // stored.
    s.ShipCount = 0;
    s.MoonMode = false;
    s.PlanetMode = true;
    s.ShipCountCaption = "Суммарная атака СНЗ:";
    s.ShipCountText = "100";
    CalculateDestruction(s, sharedTotalAttack, Dot);
    // A planet press does not write the caption, so the planet caption set by hand must survive.
    EXPECT_EQ(s.ShipCountCaption, "Суммарная атака СНЗ:");
    EXPECT_EQ(s.DestructionChanceText, "0");
    EXPECT_EQ(s.LossChanceText, "0");
    // Attack 100 against 72250000 rounds to chance 0, so the loss shown is 0 and not 100.
    EXPECT_EQ(s.AttackValue, 100.0f);
    EXPECT_EQ(s.LossChance, 0);
}

TEST_F(DestructionTest, MoonModeReadsATotalAttackLeftInTheCountBox) {
    // After a planet press the total attack stays in ShipCountText; back in moon
    // mode it is read as a ЗС count.
    sharedTotalAttack.TotalAttack = 36125000;
    MainWindowState s = Window(true, "8500", "0", "0");
    // This planet press writes the stored total into the count box; the ASSERT stops the test if
    // it did not, since the moon press relies on that text.
    CalculateDestruction(s, sharedTotalAttack, Dot);
    ASSERT_EQ(s.ShipCountText, "36125000");
    s.MoonMode = true;
    s.PlanetMode = false;
    try {
        // 36125000 does not fit a 16-bit ship count, so the moon press must throw an Overflow that
        // names the count box.
        CalculateDestruction(s, sharedTotalAttack, Dot);
        FAIL() << "a total attack is no 16-bit count";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Overflow);
        EXPECT_EQ(e.field(), "shipCountBox");
    }
}

// A press that fails: the error, the control it names, and exactly what the
// record holds afterwards. Every row starts from the state an earlier press
// could have left, so that what a step must keep is visible.
struct FailureCase {
    const char* name;
    bool planet;
    std::int32_t totalAttack;
    std::string diameterText, shipCountText, destructionChanceText;
    ErrorKind error;
    // Empty where the error names no box; the test then reads no failed text for it.
    const char* field;  // "" where the error names no box
    // Applied to a copy of Before, it gives exactly the record expected after the throw.
    std::function<void(MainWindowState&)> changes;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// Each field starts at a value that no press in these rows writes, such as chance 120 or diameter
// 1234.5, so any step that writes a field shows up in the comparison. The count is 0 for a planet,
// as the planet option would leave it.
MainWindowState Before(const FailureCase& c) {
    MainWindowState s = Window(c.planet, c.diameterText, c.shipCountText, c.destructionChanceText);
    s.LossChanceText = "11";
    s.ShipCountCaption = "Суммарная атака СНЗ:";
    s.DestroyChance = 120;
    s.AttackValue = 3.5f;
    s.Diameter = 1234.5f;
    s.ShipCount = c.planet ? 0 : 9;
    s.LossChance = 11;
    return s;
}

class MoonPlanetFailureTest : public DestructionTest,
                              public testing::WithParamInterface<FailureCase> {};

TEST_P(MoonPlanetFailureTest, StopsAtTheFailingStepKeepingEarlierSteps) {
    const FailureCase& c = GetParam();
    sharedTotalAttack.TotalAttack = c.totalAttack;
    MainWindowState s = Before(c);
    // Built from the same case so that expected and actual share every field the changes leave
    // alone.
    MainWindowState expected = Before(c);
    c.changes(expected);
    try {
        CalculateDestruction(s, sharedTotalAttack, Dot);
        // Reached only when no error is thrown; the record is then still compared below.
        FAIL() << "the press completed";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), c.error);
        EXPECT_EQ(e.field(), c.field);
        // The window shows a named box's text beside the error.
        const std::map<std::string, std::string> typed{
            {"diameterBox", c.diameterText},
            {"shipCountBox", c.shipCountText},
            {"destructionChanceBox", c.destructionChanceText}};
        // A nonempty field must be one of the three keys, or at() throws and the case fails.
        if (*c.field) {
            EXPECT_EQ(e.failedText(), typed.at(c.field));
        }
    }
    // Checked after the catch, so a wrong kind or field still leaves the state comparison to run.
    EXPECT_EQ(s, expected);
}

// What the moon steps before the failing one have stored: the diameter and
// the count caption, then the typed chance, then the count.
std::function<void(MainWindowState&)> MoonRead(float diameter,
                                               std::optional<std::int32_t> chance = {},
                                               std::optional<std::int16_t> count = {}) {
    // Captures by value, so the returned function stays valid after MoonRead returns and can be
    // stored in a case row.
    return [=](MainWindowState& s) {
        s.Diameter = diameter;
        s.ShipCountCaption = "Количество ЗС:";
        if (chance) s.DestroyChance = *chance;
        if (count) s.ShipCount = *count;
    };
}

// What a planet press shows before its own formula: the chance an earlier
// press left, capped at 96, and the loss of the zero count; then what the
// planet steps before the failing one have stored.
std::function<void(MainWindowState&)> PlanetRead(std::optional<float> diameter = {},
                                                 std::optional<float> attack = {},
                                                 std::optional<std::string> totalAttackText = {}) {
    // The four writes that always happen come before the optional ones, matching the order in
    // which a planet press shows them before reading its own inputs.
    return [=](MainWindowState& s) {
        s.DestroyChance = 96;
        s.DestructionChanceText = "96";
        s.LossChance = 0;
        s.LossChanceText = "0";
        if (totalAttackText) s.ShipCountText = *totalAttackText;
        if (diameter) s.Diameter = *diameter;
        if (attack) s.AttackValue = *attack;
    };
}

// Rows show the moon steps in order: the diameter and caption first, then the chance, then the
// count. A failure in one step keeps what earlier steps stored. DiameterEmpty expects the empty
// count and chance boxes already rewritten as "0". Near 10000, "10000.001" reads as
// 10000.0009765625 and is refused, while "10000.0001" reads as 10000 itself and divides by zero.
INSTANTIATE_TEST_SUITE_P(
    MoonMode, MoonPlanetFailureTest,
    testing::Values(
        FailureCase{"DiameterEmpty", false, 0, "", "", "", ErrorKind::TypeMismatch, "diameterBox",
                    [](MainWindowState& s) { s.ShipCountText = s.DestructionChanceText = "0"; }},
        FailureCase{"DiameterBlanksOnly", false, 0, "  ", "151", "0", ErrorKind::TypeMismatch,
                    "diameterBox", [](MainWindowState&) {}},
        FailureCase{"DiameterBeyondSingle", false, 0, std::string("1") + std::string(39, '0'),
                    "151", "0", ErrorKind::Overflow, "diameterBox", [](MainWindowState&) {}},
        FailureCase{"ChanceNotANumber", false, 0, "8500", "151", "abc", ErrorKind::TypeMismatch,
                    "destructionChanceBox", MoonRead(8500)},
        FailureCase{"ChanceBeyond32Bits", false, 0, "8500", "151", "2147483648",
                    ErrorKind::Overflow, "destructionChanceBox", MoonRead(8500)},
        FailureCase{"CountIsALeftTotalAttack", false, 0, "8500", "36125000", "50",
                    ErrorKind::Overflow, "shipCountBox", MoonRead(8500, 50)},
        // The count box keeps its typed text: nothing was written back.
        FailureCase{"NegativeDiameter", false, 0, "-8500", "007", "0", ErrorKind::InvalidArgument,
                    "", MoonRead(-8500, 0, 7)},
        FailureCase{"RequiredCountDivisorZero", false, 0, "10000", "0", "50",
                    ErrorKind::DivisionByZero, "", MoonRead(10000, 50, 0)},
        FailureCase{"RequiredCountZeroByZero", false, 0, "10000", "0", "0", ErrorKind::Overflow, "",
                    MoonRead(10000, 0, 0)},
        FailureCase{"RequiredCountBeyond16Bits", false, 0, "9900", "0", "96", ErrorKind::Overflow,
                    "", MoonRead(9900, 96, 0)},
        // No count reaches a chance on a moon above 10000: the diameter is refused
        // before the formula would square a negative quotient into a count.
        FailureCase{"RequiredCountForMoonAbove10000", false, 0, "12100", "0", "96",
                    ErrorKind::InvalidArgument, "diameterBox", MoonRead(12100, 96, 0)},
        FailureCase{"RequiredCountNegativeChanceAbove10000", false, 0, "12100", "-3", "-50",
                    ErrorKind::InvalidArgument, "diameterBox", MoonRead(12100, -50, -3)},
        // The next single-precision number above 10000.
        FailureCase{"RequiredCountJustAbove10000", false, 0, "10000.001", "0", "1",
                    ErrorKind::InvalidArgument, "diameterBox", MoonRead(10000.0009765625f, 1, 0)},
        // Read as a single, 10000.0001 is 10000 itself: the divisor is 0.
        FailureCase{"RequiredCountTenThousandAndABit", false, 0, "10000.0001", "0", "96",
                    ErrorKind::DivisionByZero, "", MoonRead(10000, 96, 0)},
        FailureCase{"ChanceBeyond32BitsForHugeDiameter", false, 0, "100000000000000000000", "1",
                    "0", ErrorKind::Overflow, "", MoonRead(1e20f, 0, 1)},
        FailureCase{"LossBeyond32Bits", false, 0, "20000000000", "32767", "0", ErrorKind::Overflow,
                    "",
                    [](MainWindowState& s) {
                        // The chance and count steps finish and write their numbers back as text;
                        // only the loss for 32767 ships then overflows 32 bits.
                        MoonRead(2e10f, -25581508, 32767)(s);
                        s.ShipCountText = "32767";
                        s.DestructionChanceText = "-25581508";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each row starts from PlanetRead: the capped chance and zero loss are shown before the diameter
// is read. With a stored total, the total text is written before an empty diameter fails. A zero
// diameter divides by zero, while zero over zero overflows instead.
INSTANTIATE_TEST_SUITE_P(
    PlanetMode, MoonPlanetFailureTest,
    testing::Values(FailureCase{"DiameterEmpty", true, 0, "", "5", "7", ErrorKind::TypeMismatch,
                                "diameterBox", PlanetRead()},
                    FailureCase{"DiameterEmptyWithTotalAttack", true, 36125000, "", "5", "7",
                                ErrorKind::TypeMismatch, "diameterBox",
                                PlanetRead({}, {}, "36125000")},
                    FailureCase{"AttackNotANumber", true, 0, "8500", "abc", "0",
                                ErrorKind::TypeMismatch, "shipCountBox", PlanetRead(8500)},
                    FailureCase{"DiameterZero", true, 0, "0", "100", "0", ErrorKind::DivisionByZero,
                                "", PlanetRead(0, 100)},
                    FailureCase{"DiameterAndAttackZero", true, 0, "0", "0", "0",
                                ErrorKind::Overflow, "", PlanetRead(0, 0)},
                    FailureCase{"ChanceBeyond32BitsForTinyDiameter", true, 0, "0.001", "100000",
                                "0", ErrorKind::Overflow, "", PlanetRead(0.001f, 100000)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmor
