/*
 * Tests, through GoogleTest, the checked arithmetic of core/arithmetic.h. It covers rounding
 * doubles to 32- and 16-bit integers with ties to even, the floating-point errors CheckFloat
 * raises from a FloatValue, square roots and squares checked against exact values, and
 * overflow-checked integer multiply and subtract. Each failure is observed as the ErrorKind of a
 * thrown RuntimeError, collected by ErrorOf, so most expectations compare an optional kind in
 * which nullopt means no error. The table-driven suites name their cases through the param's name
 * field, which GoogleTest requires to be unique within a suite.
 */
#include "core/arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "core/runtime_error.h"

namespace quillmor {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double Max = std::numeric_limits<double>::max();

// Runs f and returns the kind of the RuntimeError it throws, or nullopt when it returns normally;
// an exception of any other type passes through to the test framework.
template <class F>
std::optional<ErrorKind> ErrorOf(F&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.kind();
    }
    return std::nullopt;
}

struct RoundCase {
    double x;
    std::optional<std::int32_t> toInt32;  // nullopt: Overflow
    // As for toInt32, nullopt means RoundToInt16 must raise Overflow; 32767.5 fits in 32 bits as
    // 32768 but not in 16.
    std::optional<std::int16_t> toInt16;
};

class RoundTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, NearestTiesToEven) {
    const RoundCase& c = GetParam();
    if (c.toInt32) {
        EXPECT_EQ(RoundToInt32(c.x), *c.toInt32);
    } else {
        EXPECT_EQ(ErrorOf([&] { RoundToInt32(c.x); }), ErrorKind::Overflow);
    }
    if (c.toInt16) {
        EXPECT_EQ(RoundToInt16(c.x), *c.toInt16);
    } else {
        EXPECT_EQ(ErrorOf([&] { RoundToInt16(c.x); }), ErrorKind::Overflow);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, RoundTest,
    testing::Values(
        RoundCase{0.5, 0, 0}, RoundCase{1.5, 2, 2}, RoundCase{2.5, 2, 2}, RoundCase{-2.5, -2, -2},
        RoundCase{-0.5, 0, 0}, RoundCase{0.49999999999999994, 0, 0}, RoundCase{95.90398, 96, 96},
        RoundCase{104.44975, 104, 104}, RoundCase{32767.49, 32767, 32767},
        RoundCase{32767.5, 32768, std::nullopt}, RoundCase{-32768.5, -32768, -32768},
        RoundCase{-32768.51, -32769, std::nullopt}, RoundCase{36679.4, 36679, std::nullopt},
        RoundCase{2147483647.49, 2147483647, std::nullopt},
        RoundCase{2147483647.5, std::nullopt, std::nullopt},
        RoundCase{-2147483648.5, std::numeric_limits<std::int32_t>::min(), std::nullopt},
        RoundCase{-2147483649.0, std::nullopt, std::nullopt},
        RoundCase{Inf, std::nullopt, std::nullopt}, RoundCase{-Inf, std::nullopt, std::nullopt},
        RoundCase{std::nan(""), std::nullopt, std::nullopt}));

// One operation and which floating-point error CheckFloat then raises.
struct FloatCase {
    const char* name;
    FloatValue (*compute)();
    std::optional<ErrorKind> error;
};

class CheckFloatTest : public testing::TestWithParam<FloatCase> {};

TEST_P(CheckFloatTest, RaisesOnlyForInvalidDivisionByZeroAndOverflow) {
    // The operation runs outside ErrorOf, so the expectation covers only what CheckFloat raises
    // from the finished value.
    const FloatValue result = GetParam().compute();
    EXPECT_EQ(ErrorOf([&] { CheckFloat(result); }), GetParam().error);
}

// DivisionByZero comes from dividing a non-zero number by a signed zero (-1 / -0.0 is +infinity
// but still counts) and stays with the value through a later product. Invalid operations such as
// 0/0 are expected as Overflow, like overflowing sums, products, quotients and squares. Underflow
// to zero, subnormal results and inexact quotients such as 1/3 raise nothing.
INSTANTIATE_TEST_SUITE_P(
    Operations, CheckFloatTest,
    testing::Values(
        FloatCase{"Plain", [] { return FloatValue(96) / FloatValue(7.8); }, std::nullopt},
        FloatCase{"NonZeroByZero", [] { return FloatValue(96) / FloatValue(0.0); },
                  ErrorKind::DivisionByZero},
        FloatCase{"NegativeByZero", [] { return FloatValue(-1) / FloatValue(-0.0); },
                  ErrorKind::DivisionByZero},
        FloatCase{"ZeroByZero", [] { return FloatValue(0.0) / FloatValue(0.0); },
                  ErrorKind::Overflow},
        FloatCase{"ProductOverflow", [] { return FloatValue(Max) * FloatValue(2.0); },
                  ErrorKind::Overflow},
        FloatCase{"SumOverflow", [] { return FloatValue(Max) + FloatValue(Max); },
                  ErrorKind::Overflow},
        FloatCase{"DifferenceOverflow", [] { return FloatValue(-Max) - FloatValue(Max); },
                  ErrorKind::Overflow},
        FloatCase{"QuotientOverflow", [] { return FloatValue(Max) / FloatValue(0.5); },
                  ErrorKind::Overflow},
        FloatCase{"SquareOverflow", [] { return Power(FloatValue(1e200), 2.0); },
                  ErrorKind::Overflow},
        // An exception stays with the value through later operations.
        FloatCase{"CarriedThroughProduct",
                  [] { return (FloatValue(1.0) / FloatValue(0.0)) * FloatValue(0.5); },
                  ErrorKind::DivisionByZero},
        FloatCase{"InfinityMinusInfinity",
                  [] {
                      // big is already infinite from the overflowing product, and big - big is
                      // infinity minus infinity, an invalid operation; the expected kind is
                      // Overflow either way.
                      const FloatValue big = FloatValue(Max) * FloatValue(2.0);
                      return big - big;
                  },
                  ErrorKind::Overflow},
        FloatCase{"Underflow", [] { return FloatValue(1e-300) * FloatValue(1e-300); },
                  std::nullopt},
        FloatCase{"Denormal", [] { return FloatValue(1e-308) / FloatValue(1e10); }, std::nullopt},
        FloatCase{"Inexact", [] { return FloatValue(1.0) / FloatValue(3.0); }, std::nullopt}),
    [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

// Here FloatValue is multiplied by a plain double, and CheckFloat hands back the checked number,
// so an error-free result can be compared directly with 15.0.
TEST(CheckFloat, ReturnsTheValue) { EXPECT_EQ(CheckFloat(FloatValue(7.5) * 2.0), 15.0); }

// Whether `r` is the double nearest to the exact value whose rounding errors `error(d)` gives
// for a candidate d (exactly, through a fused multiply-add): no neighbour of `r` is nearer.
template <class Error>
bool IsNearest(double r, Error&& error) {
    // r passes when its error is no larger than that of either adjacent double from
    // std::nextafter; because the comparison is <=, a tie with a neighbour also passes.
    return std::abs(error(r)) <= std::abs(error(std::nextafter(r, -Inf))) &&
           std::abs(error(r)) <= std::abs(error(std::nextafter(r, Inf)));
}

struct RootCase {
    const char* name;
    double x;
    std::optional<double> exact;  // the root when it is a double itself
};

class SquareRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(SquareRootTest, NearestDoubleToTheRoot) {
    const RootCase& c = GetParam();
    const double r = SquareRoot(c.x);
    // Roots that are exactly representable must match bit for bit, and every case must also pass
    // the nearest-double check below.
    if (c.exact) {
        EXPECT_EQ(r, *c.exact);
    }
    // r² against x: the root's own rounding is the only error.
    EXPECT_TRUE(IsNearest(r, [&](double d) { return std::fma(-d, d, c.x); })) << r;
}

// Perfect squares have an exact root, including 2^1022 with root 2^511 and the smallest subnormal
// 2^-1074 with the normal root 2^-537. 2, 8500, 151, 0.1 and the largest double have no exact root
// and are checked only for nearness.
INSTANTIATE_TEST_SUITE_P(
    Values, SquareRootTest,
    testing::Values(RootCase{"One", 1.0, 1.0}, RootCase{"Hundred", 10000.0, 100.0},
                    RootCase{"Diameter", 72250000.0, 8500.0}, RootCase{"Half", 0.25, 0.5},
                    RootCase{"OneAndAHalf", 2.25, 1.5}, RootCase{"SixAndAHalf", 42.25, 6.5},
                    RootCase{"PowerOfTwo", std::ldexp(1.0, 1022), std::ldexp(1.0, 511)},
                    RootCase{"Tiny", std::ldexp(1.0, -1074), std::ldexp(1.0, -537)},
                    RootCase{"Two", 2.0, std::nullopt}, RootCase{"Moon", 8500.0, std::nullopt},
                    RootCase{"Ships", 151.0, std::nullopt}, RootCase{"Tenth", 0.1, std::nullopt},
                    RootCase{"Largest", Max, std::nullopt}),
    [](const testing::TestParamInfo<RootCase>& info) { return info.param.name; });

TEST(SquareRoot, ZeroKeepsItsSign) {
    EXPECT_EQ(SquareRoot(0.0), 0.0);
    EXPECT_FALSE(std::signbit(SquareRoot(0.0)));
    // The square root of negative zero is negative zero, as IEEE 754 gives, and it is not refused
    // as a negative.
    EXPECT_TRUE(std::signbit(SquareRoot(-0.0)));
}

TEST(SquareRoot, RefusesNegatives) {
    // Every strictly negative input is refused with InvalidArgument, down to the smallest
    // subnormal magnitude and including negative infinity.
    for (const double x : {-1.0, -8500.0, -1e-300, -std::ldexp(1.0, -1074), -Inf}) {
        EXPECT_EQ(ErrorOf([x] { SquareRoot(x); }), ErrorKind::InvalidArgument) << x;
    }
}

struct SquareCase {
    const char* name;
    double base;
    std::optional<double> exact;  // the square when it is a double itself
    std::optional<ErrorKind> error;
};

class SquareTest : public testing::TestWithParam<SquareCase> {};

// A square is the product base * base, rounded once to the nearest double, whatever the sign
// of the base, and it overflows where that product does.
TEST_P(SquareTest, NearestDoubleToTheProduct) {
    const SquareCase& c = GetParam();
    const FloatValue square = Power(c.base, 2.0);
    EXPECT_EQ(ErrorOf([&] { CheckFloat(square); }), c.error);
    // A square that raises has no value worth checking, so the test stops once its error kind has
    // been compared.
    if (c.error) return;
    if (c.exact) {
        EXPECT_EQ(square.value, *c.exact);
    }
    EXPECT_TRUE(IsNearest(square.value, [&](double d) { return std::fma(c.base, c.base, -d); }))
        << square.value;
}

// 1e155 squared is 1e310, above the largest double (about 1.8e308), so it overflows. 1e-200
// squared is 1e-400, below the smallest subnormal, and underflows to 0.0 without error.
INSTANTIATE_TEST_SUITE_P(
    Values, SquareTest,
    testing::Values(SquareCase{"Diameter", 8500.0, 72250000.0, std::nullopt},
                    SquareCase{"NegativeDiameter", -8500.0, 72250000.0, std::nullopt},
                    SquareCase{"Half", 0.5, 0.25, std::nullopt},
                    SquareCase{"NegativeOneAndAHalf", -1.5, 2.25, std::nullopt},
                    SquareCase{"Zero", 0.0, 0.0, std::nullopt},
                    SquareCase{"Tenth", 0.1, std::nullopt, std::nullopt},
                    SquareCase{"ChanceQuotient", 96.0 / 7.8045554270711, std::nullopt,
                               std::nullopt},
                    SquareCase{"Overflow", 1e155, std::nullopt, ErrorKind::Overflow},
                    SquareCase{"NegativeOverflow", -1e200, std::nullopt, ErrorKind::Overflow},
                    SquareCase{"Underflow", 1e-200, 0.0, std::nullopt}),
    [](const testing::TestParamInfo<SquareCase>& info) { return info.param.name; });

TEST(Power, OtherExponents) {
    EXPECT_EQ(Power(4.0, 0.5).value, 2.0);
    EXPECT_EQ(Power(2.25, 0.5).value, 1.5);
    EXPECT_EQ(Power(2.0, 10.0).value, 1024.0);
    // An odd integer exponent keeps the base's sign: (-2)^3 = -8.
    EXPECT_EQ(Power(-2.0, 3.0).value, -8.0);
    // A root of a negative number is an invalid operation.
    EXPECT_EQ(ErrorOf([] { CheckFloat(Power(-8.0, 0.5)); }), ErrorKind::Overflow);
}

TEST(Power, CarriesTheBasesErrors) {
    // 1 / 0 gives infinity flagged with DivisionByZero, and both squaring it and taking its square
    // root keep that flag rather than reporting Overflow.
    const FloatValue infinite = FloatValue(1.0) / FloatValue(0.0);
    EXPECT_EQ(ErrorOf([&] { CheckFloat(Power(infinite, 2.0)); }), ErrorKind::DivisionByZero);
    EXPECT_EQ(ErrorOf([&] { CheckFloat(Power(infinite, 0.5)); }), ErrorKind::DivisionByZero);
}

struct IntegerCase {
    std::int32_t a;
    std::int32_t b;
    std::optional<std::int32_t> product;
};

class MultiplyInt32Test : public testing::TestWithParam<IntegerCase> {};

TEST_P(MultiplyInt32Test, RaisesOverflowOutside32Bits) {
    const IntegerCase& c = GetParam();
    if (c.product) {
        EXPECT_EQ(MultiplyInt32(c.a, c.b), *c.product);
    } else {
        EXPECT_EQ(ErrorOf([&] { MultiplyInt32(c.a, c.b); }), ErrorKind::Overflow);
    }
}

// 2684 * 800000 = 2147200000 fits below the 32-bit maximum of 2147483647, but 2685 * 800000 =
// 2148000000 does not; the negated products behave the same against -2147483648. -1 times the
// minimum would be 2^31 and overflows, while -32768 * 65536 is exactly the minimum.
INSTANTIATE_TEST_SUITE_P(
    Products, MultiplyInt32Test,
    testing::Values(IntegerCase{2684, 800000, 2147200000}, IntegerCase{-2684, 800000, -2147200000},
                    IntegerCase{2685, 800000, std::nullopt},
                    IntegerCase{-2685, 800000, std::nullopt},
                    IntegerCase{1073, 2000000, 2146000000},
                    IntegerCase{1074, 2000000, std::nullopt},
                    IntegerCase{-1, std::numeric_limits<std::int32_t>::min(), std::nullopt},
                    IntegerCase{-32768, 65536, std::numeric_limits<std::int32_t>::min()}));

// The 16-bit range is -32768 to 32767, so 16384 * 2 = 32768 and -16385 * 2 = -32770 fall just
// outside it.
TEST(MultiplyInt16, RaisesOverflowOutside16Bits) {
    EXPECT_EQ(MultiplyInt16(16383, 2), 32766);
    EXPECT_EQ(MultiplyInt16(-16384, 2), -32768);
    EXPECT_EQ(ErrorOf([] { MultiplyInt16(16384, 2); }), ErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([] { MultiplyInt16(-16385, 2); }), ErrorKind::Overflow);
}

// 100 - (-2147483647) = 2147483747 and -2 - 2147483647 = -2147483649 leave the 32-bit range, while
// -2147483647 - 1 lands exactly on its minimum.
TEST(SubtractInt32, RaisesOverflowOutside32Bits) {
    EXPECT_EQ(SubtractInt32(100, 96), 4);
    EXPECT_EQ(SubtractInt32(-2147483647, 1), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ErrorOf([] { SubtractInt32(100, -2147483647); }), ErrorKind::Overflow);
    EXPECT_EQ(ErrorOf([] { SubtractInt32(-2, 2147483647); }), ErrorKind::Overflow);
}

}  // namespace
}  // namespace quillmor
