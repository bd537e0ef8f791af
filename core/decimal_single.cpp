#include "core/decimal_single.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

namespace quillmor {
namespace {

// Every midpoint between two neighbouring floats is m·2^q with m < 2^26 and q >= -151, which
// written in decimal (m·5^-q / 10^-q) has at most 114 significant digits. A number cut to more
// significant digits than that, with a 1 put after them when the digits cut off are not all
// zero, lies on the same side of every midpoint as the whole number, and rounds the same.
constexpr std::ptrdiff_t KeptDigits = 120;

// A natural number, exact. The comparisons below need at most about 700 bits: the kept digits
// (about 400 bits) or a midpoint's 26, times a power of 5 up to 5^166 (386 bits), times a
// power of 2 up to 2^269.
class Natural {
public:
    explicit Natural(std::uint32_t value) { limbs_[0] = value; }

    void multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Times 5^exponent, thirteen factors of 5 at a time (5^13 < 2^32).
    void multiplyByPowerOf5(int exponent) {
        for (; exponent >= 13; exponent -= 13) multiplyAdd(1220703125, 0);
        for (; exponent > 0; --exponent) multiplyAdd(5, 0);
    }

    void multiplyByPowerOf2(int exponent) {
        for (; exponent >= 31; exponent -= 31) multiplyAdd(std::uint32_t{1} << 31, 0);
        multiplyAdd(std::uint32_t{1} << exponent, 0);
    }

    // -1, 0 or 1 as a is less than, equal to or greater than b.
    friend int Compare(const Natural& a, const Natural& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    std::array<std::uint32_t, 32> limbs_{};
    int size_ = 1;
};

// A float's bits and back (std::bit_cast, which Emscripten's libc++ lacks).
std::uint32_t FloatBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The sign of digits·10^exponent - m·2^q.
int CompareWithBinary(const Natural& digits, int exponent, std::uint32_t m, int q) {
    Natural decimal = digits;
    Natural binary(m);
    if (exponent > 0) {
        decimal.multiplyByPowerOf5(exponent);
    } else {
        binary.multiplyByPowerOf5(-exponent);
    }
    if (exponent > q) {
        decimal.multiplyByPowerOf2(exponent - q);
    } else {
        binary.multiplyByPowerOf2(q - exponent);
    }
    return Compare(decimal, binary);
}

}  // namespace

float DecimalToSingle(std::string_view integerDigits, std::string_view fractionDigits) {
    // The digits as one run, the number being that run as an integer times 10^-fraction size.
    const auto count = static_cast<std::ptrdiff_t>(integerDigits.size() + fractionDigits.size());
    const auto digit = [&](std::ptrdiff_t i) -> std::uint32_t {
        const auto integerCount = static_cast<std::ptrdiff_t>(integerDigits.size());
        return (i < integerCount ? integerDigits[i] : fractionDigits[i - integerCount]) - '0';
    };
    std::ptrdiff_t first = 0;
    while (first < count && digit(first) == 0) ++first;
    if (first == count) return 0.0f;

    // The number lies in [10^(magnitude-1), 10^magnitude). Past 10^39 it is beyond the largest
    // float (3.4·10^38) and its half step; below 10^-46 it is below half the least (7·10^-46).
    const std::ptrdiff_t significant = count - first;
    const std::ptrdiff_t magnitude =
        significant - static_cast<std::ptrdiff_t>(fractionDigits.size());
    if (magnitude > 39) return std::numeric_limits<float>::infinity();
    if (magnitude < -45) return 0.0f;

    // The number as digits·10^exponent, its digits cut to KeptDigits.
    const std::ptrdiff_t kept = std::min(significant, KeptDigits);
    int exponent = static_cast<int>(magnitude - kept);
    Natural digits(0);
    for (std::ptrdiff_t i = first; i < first + kept; ++i) digits.multiplyAdd(10, digit(i));
    bool cutNonZero = false;
    for (std::ptrdiff_t i = first + kept; i < count && !cutNonZero; ++i) cutNonZero = digit(i) != 0;
    if (cutNonZero) {
        digits.multiplyAdd(10, 1);
        --exponent;
    }

    // Few digits and a small power of ten are each a float exactly, and one division or
    // multiplication rounds correctly.
    if (kept <= 7 && !cutNonZero && exponent >= -10 && exponent <= 10) {
        float value = 0.0f;
        for (std::ptrdiff_t i = first; i < first + kept; ++i) value = value * 10 + digit(i);
        float power = 1.0f;
        for (int i = 0; i < exponent || i < -exponent; ++i) power *= 10;
        return exponent < 0 ? value / power : value * power;
    }

    // A first guess from the leading 19 digits in double precision, within a few parts in 10^14,
    // so one float step from the nearest at most; then moved while the number lies beyond the
    // midpoint to a neighbour, compared exactly.
    const std::ptrdiff_t leading = std::min<std::ptrdiff_t>(kept, 19);
    std::uint64_t leadingDigits = 0;
    for (std::ptrdiff_t i = first; i < first + leading; ++i)
        leadingDigits = leadingDigits * 10 + digit(i);
    double guess = static_cast<double>(leadingDigits);
    for (std::ptrdiff_t power = magnitude - leading; power > 0; --power) guess *= 10;
    for (std::ptrdiff_t power = magnitude - leading; power < 0; ++power) guess /= 10;
    constexpr std::uint32_t Largest = 0x7f7fffff, Infinity = 0x7f800000;
    std::uint32_t bits = std::min(FloatBits(static_cast<float>(guess)), Largest);
    for (;;) {
        // The float as mantissa·2^power.
        const std::uint32_t biased = bits >> 23;
        const std::uint32_t mantissa = biased == 0 ? bits : (bits & 0x7fffff) | 0x800000;
        const int power = biased == 0 ? -149 : static_cast<int>(biased) - 150;
        const bool odd = (bits & 1) != 0;
        const int aboveUpper = CompareWithBinary(digits, exponent, 2 * mantissa + 1, power - 1);
        if (aboveUpper > 0 || (aboveUpper == 0 && odd)) {
            if (++bits == Infinity) break;
            continue;
        }
        if (bits == 0) break;
        // Below a power of two the floats are twice as dense.
        const int belowLower =
            mantissa == 0x800000 && biased > 1
                ? CompareWithBinary(digits, exponent, 4 * mantissa - 1, power - 2)
                : CompareWithBinary(digits, exponent, 2 * mantissa - 1, power - 1);
        if (belowLower < 0 || (belowLower == 0 && odd)) {
            --bits;
            continue;
        }
        break;
    }
    return BitsFloat(bits);
}

}  // namespace quillmor
