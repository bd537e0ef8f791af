/*
 * Implements the FloatValue operators, which carry IEEE exception flags through a formula, along
 * with rounding and integer operations that throw RuntimeError on results out of range. Each
 * operator computes the plain double result and passes it to Combine, which keeps the operands'
 * flags and adds one only when this operation itself produced the NaN or infinity. CheckFloat is
 * called once on a formula's final value to turn any recorded flag into an error.
 */
#include "core/arithmetic.h"

#include <cmath>
#include <limits>

#include "core/runtime_error.h"

namespace quillmor {
namespace {

// The result of one IEEE operation with the exceptions it raised added to
// those its operands carried.
FloatValue Combine(const FloatValue& a, const FloatValue& b, double result, bool isDivision) {
    FloatValue r(result);
    r.invalid = a.invalid || b.invalid;
    r.divisionByZero = a.divisionByZero || b.divisionByZero;
    r.overflow = a.overflow || b.overflow;

    const bool finiteOperands = std::isfinite(a.value) && std::isfinite(b.value);
    // A NaN from operands that are not NaN is new, as with 0/0 or inf - inf; one that comes from
    // an operand adds no flag here.
    if (std::isnan(result) && !std::isnan(a.value) && !std::isnan(b.value)) {
        r.invalid = true;
    } else if (std::isinf(result) && finiteOperands) {
        if (isDivision && b.value == 0.0) {
            r.divisionByZero = true;
        } else {
            r.overflow = true;
        }
    }
    return r;
}

template <class Int>
Int RoundToInteger(double x) {
    // nearbyint rounds ties to even in the default rounding mode, which the
    // program never changes.
    const double rounded = std::nearbyint(x);
    // Written as a negated test so that NaN, which fails every comparison, is rejected too; for
    // int16, 32767.6 rounds to 32768 and throws.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        throw RuntimeError(ErrorKind::Overflow);
    }
    return static_cast<Int>(rounded);
}

}  // namespace

FloatValue operator+(const FloatValue& a, const FloatValue& b) {
    return Combine(a, b, a.value + b.value, false);
}

FloatValue operator-(const FloatValue& a, const FloatValue& b) {
    return Combine(a, b, a.value - b.value, false);
}

FloatValue operator*(const FloatValue& a, const FloatValue& b) {
    return Combine(a, b, a.value * b.value, false);
}

FloatValue operator/(const FloatValue& a, const FloatValue& b) {
    return Combine(a, b, a.value / b.value, true);
}

double CheckFloat(const FloatValue& x) {
    // Checked first, so a value that carries both flags reports DivisionByZero.
    if (x.divisionByZero) throw RuntimeError(ErrorKind::DivisionByZero);
    if (x.invalid || x.overflow) throw RuntimeError(ErrorKind::Overflow);
    return x.value;
}

double SquareRoot(double x) {
    if (x < 0.0) throw RuntimeError(ErrorKind::InvalidArgument);
    return std::sqrt(x);
}

FloatValue Power(const FloatValue& base, double exponent) {
    // Going through operator* keeps the flag bookkeeping and makes (-3)^2 exactly 9.
    if (exponent == 2.0) return base * base;
    return Combine(base, FloatValue(exponent), std::pow(base.value, exponent), false);
}

std::int16_t RoundToInt16(double x) { return RoundToInteger<std::int16_t>(x); }

std::int32_t RoundToInt32(double x) { return RoundToInteger<std::int32_t>(x); }

std::int16_t MultiplyInt16(std::int16_t a, std::int16_t b) {
    std::int16_t result = 0;
    // The builtin checks the exact product against the result type; 200 * 200 = 40000 exceeds
    // 32767 and throws.
    if (__builtin_mul_overflow(a, b, &result)) throw RuntimeError(ErrorKind::Overflow);
    return result;
}

std::int32_t MultiplyInt32(std::int32_t a, std::int32_t b) {
    std::int32_t result = 0;
    if (__builtin_mul_overflow(a, b, &result)) throw RuntimeError(ErrorKind::Overflow);
    return result;
}

std::int32_t SubtractInt32(std::int32_t a, std::int32_t b) {
    std::int32_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) throw RuntimeError(ErrorKind::Overflow);
    return result;
}

}  // namespace quillmor
