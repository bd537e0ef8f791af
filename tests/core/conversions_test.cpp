/*
 * Tests, through GoogleTest, how field text becomes Int32, Int16 and Single numbers under a
 * NumberFormat that fixes the decimal separator, and how Int32 and Int16 become text. The accepted
 * form is surrounding whitespace, an optional leading minus, and digits with at most one
 * separator; exponents, plus signs and group marks are refused. Fractions round to the nearest
 * integer or float with ties to even, decided by the decimal digits rather than by an intermediate
 * double. Failures are RuntimeErrors of kind TypeMismatch for unreadable text or Overflow for
 * out-of-range values; they carry the failed text, and ReadField adds a field name.
 */
#include "core/conversions.h"
#include "core/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace quillmor {
namespace {

// A format is given by its decimal separator; the case tables hold pointers to these two shared
// formats.
const NumberFormat Dot{"."};
const NumberFormat Comma{","};

// One field text and what each conversion makes of it; nullopt where the
// conversion fails with `error`.
struct IntegerCase {
    std::string text;
    const NumberFormat* format;
    std::optional<std::int32_t> expected;
    // Unreadable text is the default failure; range cases set Overflow explicitly.
    ErrorKind error = ErrorKind::TypeMismatch;
    // GoogleTest prints a failing parameter through PrintTo, here as the quoted text, which also
    // shows surrounding whitespace.
    friend void PrintTo(const IntegerCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

// Converts the case's text and checks the number, or the error and the
// text it carries.
template <class Convert>
void ExpectConversion(const IntegerCase& c, Convert convert) {
    if (c.expected) {
        EXPECT_EQ(convert(c.text, *c.format), *c.expected);
        return;
    }
    // FAIL() returns from this function rather than throwing, so the catch below never sees it. A
    // thrown RuntimeError must carry the exact input, spaces included, as its failed text.
    try {
        convert(c.text, *c.format);
        FAIL() << "no error for \"" << c.text << '"';
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), c.error);
        ASSERT_TRUE(e.failedText().has_value());
        EXPECT_EQ(*e.failedText(), c.text);
    }
}

class TextToInt32Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(TextToInt32Test, ConvertsOrRaises) { ExpectConversion(GetParam(), TextToInt32); }

// As a double, "2.50000000000000000001" would be 2.5 and tie to 2, so the expected 3 shows that
// rounding works on the digits themselves. ".5" and "7." have digits on one side only, but "."
// alone, "-", "+1", "1e3", "1,000" and a wrong separator are TypeMismatch. 2147483647.5 and
// -2147483648.5 are ties going to the even 2147483648, which overflows, and -2147483648, the
// minimum. Long leading zeros are accepted, while 26 nines overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToInt32Test,
    testing::Values(
        IntegerCase{"151", &Dot, 151}, IntegerCase{"0151", &Dot, 151}, IntegerCase{"-5", &Dot, -5},
        IntegerCase{"-0", &Dot, 0}, IntegerCase{"  42\t", &Dot, 42},
        // Fractions round to the nearest integer, ties to even.
        IntegerCase{"2.5", &Dot, 2}, IntegerCase{"3.5", &Dot, 4}, IntegerCase{"-2.5", &Dot, -2},
        IntegerCase{"2.50000000000000000001", &Dot, 3},
        IntegerCase{"2.4999999999999999999", &Dot, 2}, IntegerCase{".5", &Dot, 0},
        IntegerCase{"7.", &Dot, 7}, IntegerCase{"2,5", &Comma, 2}, IntegerCase{"3,5", &Comma, 4},
        IntegerCase{"2147483647", &Dot, 2147483647},
        IntegerCase{"-2147483648", &Dot, std::numeric_limits<std::int32_t>::min()},
        IntegerCase{"2147483647.4", &Dot, 2147483647},
        IntegerCase{"-2147483648.5", &Dot, std::numeric_limits<std::int32_t>::min()},
        IntegerCase{"000000000000000000000000000012", &Dot, 12},
        // Out of range after rounding.
        IntegerCase{"2147483648", &Dot, std::nullopt, ErrorKind::Overflow},
        IntegerCase{"2147483647.5", &Dot, std::nullopt, ErrorKind::Overflow},
        IntegerCase{"-2147483649", &Dot, std::nullopt, ErrorKind::Overflow},
        IntegerCase{"99999999999999999999999999", &Dot, std::nullopt, ErrorKind::Overflow},
        // Not a number in this locale.
        IntegerCase{"", &Dot, std::nullopt}, IntegerCase{"   ", &Dot, std::nullopt},
        IntegerCase{"-", &Dot, std::nullopt}, IntegerCase{".", &Dot, std::nullopt},
        IntegerCase{"abc", &Dot, std::nullopt}, IntegerCase{"12a", &Dot, std::nullopt},
        IntegerCase{"1 2", &Dot, std::nullopt}, IntegerCase{"--1", &Dot, std::nullopt},
        IntegerCase{"+1", &Dot, std::nullopt}, IntegerCase{"1e3", &Dot, std::nullopt},
        IntegerCase{"1,000", &Dot, std::nullopt}, IntegerCase{"2.5", &Comma, std::nullopt},
        IntegerCase{"1.2.3", &Dot, std::nullopt}, IntegerCase{"- 1", &Dot, std::nullopt}));

class TextToInt16Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(TextToInt16Test, ConvertsOrRaises) { ExpectConversion(GetParam(), TextToInt16); }

// "150,7" under the comma format rounds up to 151, and 36125000 is reported as Overflow, not as
// unreadable text.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToInt16Test,
    testing::Values(IntegerCase{"32767", &Dot, 32767}, IntegerCase{"-32768", &Dot, -32768},
                    IntegerCase{"32767.49", &Dot, 32767}, IntegerCase{"-32768.5", &Dot, -32768},
                    IntegerCase{"0.5", &Dot, 0}, IntegerCase{"1.5", &Dot, 2},
                    IntegerCase{"150,7", &Comma, 151},
                    IntegerCase{"32768", &Dot, std::nullopt, ErrorKind::Overflow},
                    IntegerCase{"32767.5", &Dot, std::nullopt, ErrorKind::Overflow},
                    IntegerCase{"-32769", &Dot, std::nullopt, ErrorKind::Overflow},
                    IntegerCase{"40000", &Dot, std::nullopt, ErrorKind::Overflow},
                    IntegerCase{"36125000", &Dot, std::nullopt, ErrorKind::Overflow},
                    IntegerCase{"", &Dot, std::nullopt}, IntegerCase{"x", &Dot, std::nullopt}));

struct SingleCase {
    std::string text;
    const NumberFormat* format;
    std::optional<float> expected;
    ErrorKind error = ErrorKind::TypeMismatch;
    friend void PrintTo(const SingleCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class TextToSingleTest : public testing::TestWithParam<SingleCase> {};

TEST_P(TextToSingleTest, ConvertsOrRaises) {
    const SingleCase& c = GetParam();
    if (c.expected) {
        const float value = TextToSingle(c.text, *c.format);
        // Bit-exact, so that a double rounding or a lost sign shows.
        EXPECT_EQ(value, *c.expected);
        // -0.0f compares equal to 0.0f, so only signbit shows whether the minus sign survived.
        EXPECT_EQ(std::signbit(value), std::signbit(*c.expected));
        return;
    }
    try {
        TextToSingle(c.text, *c.format);
        FAIL() << "no error for \"" << c.text << '"';
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), c.error);
    }
}

// "340282346638528859811704183484516925440" is the largest float written out exactly. 1e-46 lies
// below half the smallest subnormal (about 7e-46) and rounds without error to a zero of its own
// sign, whereas values past the top raise Overflow. "inf", "nan", hex and exponent forms are
// refused as TypeMismatch.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToSingleTest,
    testing::Values(SingleCase{"8500", &Dot, 8500.0f}, SingleCase{" 8500.5 ", &Dot, 8500.5f},
                    SingleCase{"8500,5", &Comma, 8500.5f}, SingleCase{"0.1", &Dot, 0.1f},
                    SingleCase{"-0", &Dot, -0.0f}, SingleCase{"-10000", &Dot, -10000.0f},
                    // 16777217 lies halfway between two floats: ties to even.
                    SingleCase{"16777217", &Dot, 16777216.0f},
                    SingleCase{"16777219", &Dot, 16777220.0f},
                    // A text rounded once to float, not through double: the decimal
                    // lies just above a halfway point that double rounding would hit.
                    SingleCase{"1.00000005960464477550", &Dot, 1.00000011920928955078125f},
                    SingleCase{"340282346638528859811704183484516925440", &Dot,
                               std::numeric_limits<float>::max()},
                    SingleCase{"0.0000000000000000000000000000000000000000000001", &Dot, 0.0f},
                    SingleCase{"-0.0000000000000000000000000000000000000000000001", &Dot, -0.0f},
                    SingleCase{"340282356779733661637539395458142568448", &Dot, std::nullopt,
                               ErrorKind::Overflow},
                    SingleCase{"-1000000000000000000000000000000000000000", &Dot, std::nullopt,
                               ErrorKind::Overflow},
                    SingleCase{"", &Dot, std::nullopt}, SingleCase{"8500.5", &Comma, std::nullopt},
                    SingleCase{"inf", &Dot, std::nullopt}, SingleCase{"nan", &Dot, std::nullopt},
                    SingleCase{"0x10", &Dot, std::nullopt}, SingleCase{"1e5", &Dot, std::nullopt}));

// The largest float is 2^128 - 2^104; halfway from it to 2^128 lies 2^128 - 2^103, from where
// on a decimal rounds to infinity (the tie goes to the even 2^128).
const std::string AboveMaxHalfway = "340282356779733661637539395458142568448";
// One below the halfway point, so it, and any fraction added to it, rounds down to the largest
// float.
const std::string BelowMaxHalfway = "340282356779733661637539395458142568447";
// The smallest subnormal, 2^-149, exactly; half of it, 2^-150; and three halves, 3 * 2^-150.
const std::string SmallestSubnormal =
    "0.000000000000000000000000000000000000000000001401298464324817070923729583289916131280261941"
    "87651577175706828388979108268586060148663818836212158203125";
const std::string HalfSmallestSubnormal =
    "0.000000000000000000000000000000000000000000000700649232162408535461864791644958065640130970"
    "938257885878534141944895541342930300743319094181060791015625";
const std::string ThreeHalvesSmallestSubnormal =
    "0.000000000000000000000000000000000000000000002101947696487225606385594374934874196920392912"
    "814773657635602425834686624028790902229957282543182373046875";
// 1 + 2^-24, halfway between 1 and the next float, 1 + 2^-23.
const std::string HalfwayAboveOne = "1.000000059604644775390625";
const std::string ManyZeros(2000, '0');

// Where the reader could round wrongly: at and next to the overflow boundary, among the
// subnormals, and where only a digit far beyond the first hundreds breaks a tie.
INSTANTIATE_TEST_SUITE_P(
    RangeEnds, TextToSingleTest,
    testing::Values(
        SingleCase{BelowMaxHalfway, &Dot, std::numeric_limits<float>::max()},
        SingleCase{BelowMaxHalfway + "." + std::string(2000, '9'), &Dot,
                   std::numeric_limits<float>::max()},
        SingleCase{"-" + BelowMaxHalfway, &Dot, -std::numeric_limits<float>::max()},
        SingleCase{AboveMaxHalfway, &Dot, std::nullopt, ErrorKind::Overflow},
        SingleCase{"-" + AboveMaxHalfway, &Dot, std::nullopt, ErrorKind::Overflow},
        SingleCase{AboveMaxHalfway + "," + ManyZeros + "1", &Comma, std::nullopt,
                   ErrorKind::Overflow},
        SingleCase{"1" + ManyZeros, &Dot, std::nullopt, ErrorKind::Overflow},
        SingleCase{SmallestSubnormal, &Dot, std::numeric_limits<float>::denorm_min()},
        SingleCase{"-" + SmallestSubnormal, &Dot, -std::numeric_limits<float>::denorm_min()},
        // A tie between zero and the smallest subnormal goes to zero, with the sign kept.
        SingleCase{HalfSmallestSubnormal, &Dot, 0.0f},
        SingleCase{"-" + HalfSmallestSubnormal, &Dot, -0.0f},
        SingleCase{HalfSmallestSubnormal + "1", &Dot, std::numeric_limits<float>::denorm_min()},
        SingleCase{ThreeHalvesSmallestSubnormal, &Dot,
                   2 * std::numeric_limits<float>::denorm_min()},
        SingleCase{"0." + ManyZeros + "1", &Dot, 0.0f},
        SingleCase{HalfwayAboveOne + ManyZeros, &Dot, 1.0f},
        SingleCase{HalfwayAboveOne + ManyZeros + "1", &Dot, 1.00000011920928955078125f},
        SingleCase{ManyZeros + "8500,5" + ManyZeros, &Comma, 8500.5f}));

TEST(TextToNumber, MultiByteDecimalSeparator) {
    const NumberFormat arabic{"\xD9\xAB"};  // U+066B ARABIC DECIMAL SEPARATOR
    // The literal is split after \xD9\xAB because a \x escape would otherwise swallow the
    // following 5, which is a hex digit.
    EXPECT_EQ(TextToSingle("12\xD9\xAB"
                           "5",
                           arabic),
              12.5f);
    // 12.5 ties to the even 12.
    EXPECT_EQ(TextToInt16("12\xD9\xAB"
                          "5",
                          arabic),
              12);
    // Under the multi-byte separator a dot is no separator, so this text is unreadable.
    EXPECT_THROW(TextToInt16("12.5", arabic), RuntimeError);
}

TEST(TextToNumber, FailureNamesNoFieldUntilTheCalculationDoes) {
    try {
        // ReadField attaches its name to a failure from the conversion it runs, while what() stays
        // the bare kind name.
        ReadField("shipCountBox", [] { return TextToInt16("", Dot); });
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::TypeMismatch);
        EXPECT_EQ(e.field(), "shipCountBox");
        EXPECT_STREQ(e.what(), "TypeMismatch");
    }
    try {
        TextToInt16("", Dot);
        FAIL();
    } catch (const RuntimeError& e) {
        // Without ReadField the same failure names no field.
        EXPECT_TRUE(e.field().empty());
    }
}

TEST(TextToNumber, FailedTextCanBeTakenOver) {
    try {
        TextToInt32("12x", Dot);
        FAIL();
    } catch (RuntimeError& e) {
        // takeFailedText moves the text out once. The exception is caught by non-const reference
        // so that it can change, and a second take finds nothing.
        EXPECT_EQ(e.takeFailedText(), std::optional<std::string>("12x"));
        EXPECT_FALSE(e.failedText().has_value());
        EXPECT_EQ(e.takeFailedText(), std::nullopt);
    }
}

struct TextCase {
    std::int32_t value;
    std::string text;
};

class NumberToTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberToTextTest, PlainDecimalDigits) {
    EXPECT_EQ(Int32ToText(GetParam().value), GetParam().text);
    // Int16ToText is checked only within the 16-bit range, where the static_cast leaves the value
    // unchanged.
    if (GetParam().value >= -32768 && GetParam().value <= 32767) {
        EXPECT_EQ(Int16ToText(static_cast<std::int16_t>(GetParam().value)), GetParam().text);
    }
}

// The int32 minimum is included because its magnitude, 2147483648, has no positive int32
// counterpart.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTest,
    testing::Values(TextCase{0, "0"}, TextCase{151, "151"}, TextCase{-2, "-2"},
                    TextCase{32767, "32767"}, TextCase{-32768, "-32768"},
                    TextCase{-896800, "-896800"}, TextCase{2147483647, "2147483647"},
                    TextCase{std::numeric_limits<std::int32_t>::min(), "-2147483648"}));

}  // namespace
}  // namespace quillmor
