#include "core/conversions.h"

#ifdef __EMSCRIPTEN__
#include "core/decimal_single.h"
#else
#include <fast_float/fast_float.h>
#endif

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quillmor {
namespace {

// A field's text taken apart: sign, integer digits and fraction digits.
struct DecimalText {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view DigitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return text.substr(0, n);
}

// Accepts blanks, an optional minus sign, digits, the locale's decimal
// separator and more digits, blanks; at least one digit in all. Anything
// else is a TypeMismatch.
DecimalText ParseDecimal(std::string_view text, const NumberFormat& format) {
    std::string_view rest = text;
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);

    DecimalText number;
    if (!rest.empty() && rest.front() == '-') {
        number.negative = true;
        rest.remove_prefix(1);
    }
    number.integerDigits = DigitRun(rest);
    rest.remove_prefix(number.integerDigits.size());
    const std::string_view separator = format.decimalSeparator;
    if (!separator.empty() && rest.starts_with(separator)) {
        rest.remove_prefix(separator.size());
        number.fractionDigits = DigitRun(rest);
        rest.remove_prefix(number.fractionDigits.size());
    }
    if (!rest.empty() || (number.integerDigits.empty() && number.fractionDigits.empty())) {
        throw RuntimeError(ErrorKind::TypeMismatch, std::string(text));
    }
    return number;
}

bool AllZero(std::string_view digits) { return digits.find_first_not_of('0') == digits.npos; }

// The number rounded to an integer, ties to even, from its exact decimal
// digits; Overflow when it lies outside [low, high].
std::int64_t RoundDecimalToInteger(const DecimalText& number, std::string_view text,
                                   std::int64_t low, std::int64_t high) {
    std::string_view digits = number.integerDigits;
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // More than ten significant digits exceed every integer target (the
    // largest, 2147483647, has ten); stopping at twelve keeps the magnitude
    // well inside 64 bits and leaves the range check below to the rest.
    if (digits.size() > 12) throw RuntimeError(ErrorKind::Overflow, std::string(text));
    std::int64_t magnitude = 0;
    for (char c : digits) magnitude = magnitude * 10 + (c - '0');

    const std::string_view fraction = number.fractionDigits;
    if (!fraction.empty()) {
        const char first = fraction.front();
        const bool exactHalf = first == '5' && AllZero(fraction.substr(1));
        if (first > '5' || (first == '5' && !exactHalf) || (exactHalf && magnitude % 2 == 1)) {
            ++magnitude;
        }
    }
    const std::int64_t value = number.negative ? -magnitude : magnitude;
    if (value < low || value > high) throw RuntimeError(ErrorKind::Overflow, std::string(text));
    return value;
}

template <class Int>
Int TextToInteger(std::string_view text, const NumberFormat& format) {
    const DecimalText number = ParseDecimal(text, format);
    return static_cast<Int>(RoundDecimalToInteger(number, text, std::numeric_limits<Int>::min(),
                                                  std::numeric_limits<Int>::max()));
}

template <class Int>
std::string IntegerToText(Int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::int16_t TextToInt16(std::string_view text, const NumberFormat& format) {
    return TextToInteger<std::int16_t>(text, format);
}

std::int32_t TextToInt32(std::string_view text, const NumberFormat& format) {
    return TextToInteger<std::int32_t>(text, format);
}

float TextToSingle(std::string_view text, const NumberFormat& format) {
    const DecimalText number = ParseDecimal(text, format);
    // The magnitude rounded correctly to the nearest float, ties to even, from any number of
    // digits: straight to a float, since a double narrowed to a float would round twice. The
    // sign is put on after, as rounding to nearest is the same on both sides of zero, so that a
    // negative number too small for a float gives -0.
#ifdef __EMSCRIPTEN__
    // The web edition: a reader of its own, a tenth of the size of its C library's strtof.
    // tests/core/ checks it against fast_float, and tests/web-core/ the web core against the
    // native one.
    const float magnitude = DecimalToSingle(number.integerDigits, number.fractionDigits);
#else
    // The desktop editions: fast_float, as their C library's strtof follows the locale that the
    // windows set (a decimal comma in Russian). It reads "0.0" where a part has no digits.
    std::string plain;
    plain.reserve(number.integerDigits.size() + number.fractionDigits.size() + 2);
    plain += number.integerDigits.empty() ? std::string_view("0") : number.integerDigits;
    plain += '.';
    plain += number.fractionDigits.empty() ? std::string_view("0") : number.fractionDigits;
    float magnitude = 0.0f;
    fast_float::from_chars(plain.data(), plain.data() + plain.size(), magnitude,
                           fast_float::chars_format::fixed);
#endif
    // At the ends of the float range: a number too large gives infinity, which is an Overflow,
    // and one too small gives zero with the number's sign, which stands.
    if (std::isinf(magnitude)) throw RuntimeError(ErrorKind::Overflow, std::string(text));
    return number.negative ? -magnitude : magnitude;
}

std::string Int16ToText(std::int16_t value) { return IntegerToText(value); }

std::string Int32ToText(std::int32_t value) { return IntegerToText(value); }

}  // namespace quillmor
