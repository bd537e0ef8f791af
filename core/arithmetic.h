#pragma once

#include <cstdint>

namespace quillmor {

// A double-precision value together with the IEEE exceptions that the
// computation producing it raised. Formulas are written with it as with a
// plain double; CheckFloat then turns the recorded exceptions into errors.
// Recording them explicitly, instead of reading the processor's status
// flags, keeps the answers the same at every optimisation level.
struct FloatValue {
    double value = 0.0;
    bool invalid = false;         // 0/0, inf - inf, 0 * inf and the like
    bool divisionByZero = false;  // a finite non-zero number divided by zero
    bool overflow = false;        // a finite result too large for a double

    FloatValue() = default;
    FloatValue(double v) : value(v) {}  // NOLINT: plain numbers enter formulas as they are
};

FloatValue operator+(const FloatValue& a, const FloatValue& b);
FloatValue operator-(const FloatValue& a, const FloatValue& b);
FloatValue operator*(const FloatValue& a, const FloatValue& b);
FloatValue operator/(const FloatValue& a, const FloatValue& b);

// Raises DivisionByZero for a division of a non-zero number by zero, and
// Overflow for an invalid operation or an overflow; underflow and inexact
// results pass. Returns the checked value.
double CheckFloat(const FloatValue& x);

// Correctly rounded square root; a negative argument raises InvalidArgument.
double SquareRoot(double x);

// base raised to exponent. A square is the exact product base * base, so a
// negative base gives its positive square.
FloatValue Power(const FloatValue& base, double exponent);

// Nearest integer, ties to even (0.5 gives 0, -2.5 gives -2); a value out
// of range, an infinity or a NaN raises Overflow.
std::int16_t RoundToInt16(double x);
std::int32_t RoundToInt32(double x);

// Two's-complement integer arithmetic in the stated width; a result that
// does not fit raises Overflow.
std::int16_t MultiplyInt16(std::int16_t a, std::int16_t b);
std::int32_t MultiplyInt32(std::int32_t a, std::int32_t b);
std::int32_t SubtractInt32(std::int32_t a, std::int32_t b);

}  // namespace quillmor
