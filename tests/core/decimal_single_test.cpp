// The web edition's float reader against fast_float, the desktop editions' reader: bit for bit
// on the numbers where a reader goes wrong, at and next to the midpoints between floats
// across the whole range, and on long and short runs of digits.
#include "core/decimal_single.h"

#include <fast_float/fast_float.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace quillmor {
namespace {

float FastFloat(std::string_view integerDigits, std::string_view fractionDigits) {
    std::string plain(integerDigits.empty() ? "0" : integerDigits);
    plain += '.';
    plain += fractionDigits.empty() ? "0" : fractionDigits;
    float value = 0.0f;
    fast_float::from_chars(plain.data(), plain.data() + plain.size(), value,
                           fast_float::chars_format::fixed);
    return value;
}

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Reads integerDigits.fractionDigits with both readers and compares the bits.
void ExpectSameAsFastFloat(const std::string& integerDigits, const std::string& fractionDigits) {
    EXPECT_EQ(Bits(DecimalToSingle(integerDigits, fractionDigits)),
              Bits(FastFloat(integerDigits, fractionDigits)))
        << integerDigits << '.' << fractionDigits;
}

// m·2^power exactly in decimal: its integer and fraction digits.
std::pair<std::string, std::string> ExactDecimal(std::uint32_t m, int power) {
    std::string digits = std::to_string(m);  // most significant first
    // Times factor^count, in steps of at most 2^30 or 5^13, which keep each digit's product in
    // 64 bits.
    const auto multiply = [&digits](std::uint64_t factor, int count, int perStep) {
        for (; count > 0; count -= perStep) {
            std::uint64_t step = 1;
            for (int i = 0; i < std::min(count, perStep); ++i) step *= factor;
            std::uint64_t carry = 0;
            for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
                const std::uint64_t product = static_cast<std::uint64_t>(*it - '0') * step + carry;
                *it = static_cast<char>('0' + product % 10);
                carry = product / 10;
            }
            for (; carry != 0; carry /= 10)
                digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        }
    };
    multiply(2, power, 30);
    // m·2^-k = m·5^k / 10^k.
    multiply(5, -power, 13);
    const auto fractionSize = static_cast<std::size_t>(power < 0 ? -power : 0);
    if (digits.size() <= fractionSize) digits.insert(0, fractionSize - digits.size() + 1, '0');
    return {digits.substr(0, digits.size() - fractionSize),
            digits.substr(digits.size() - fractionSize)};
}

// The float with these bits as m·2^power.
std::pair<std::uint32_t, int> Split(std::uint32_t bits) {
    const std::uint32_t biased = bits >> 23;
    if (biased == 0) return {bits, -149};
    return {(bits & 0x7fffff) | 0x800000, static_cast<int>(biased) - 150};
}

// 2^-150, halfway between zero and the least float, times 10^45.
const std::string HalfLeastSubnormal =
    "700649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181"
    "060791015625";

struct ReaderCase {
    std::string integerDigits;
    std::string fractionDigits;
    friend void PrintTo(const ReaderCase& c, std::ostream* os) {
        *os << '"' << c.integerDigits.substr(0, 60) << '.' << c.fractionDigits.substr(0, 60) << '"';
    }
};

class DecimalToSingleTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(DecimalToSingleTest, ReadsAsFastFloat) {
    ExpectSameAsFastFloat(GetParam().integerDigits, GetParam().fractionDigits);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, DecimalToSingleTest,
    testing::Values(
        // Empty parts, zeros, the fast path and just past it.
        ReaderCase{"", "5"}, ReaderCase{"7", ""}, ReaderCase{"", ""}, ReaderCase{"000", "000"},
        ReaderCase{"8500", ""}, ReaderCase{"1234567", ""}, ReaderCase{"12345678", ""},
        ReaderCase{"", "0000000001"}, ReaderCase{"", "00000000001"}, ReaderCase{"10000000000", ""},
        ReaderCase{"100000000000", ""},
        // Halfway between two floats, ties to even, and a digit either side.
        ReaderCase{"16777217", ""}, ReaderCase{"16777219", ""},
        ReaderCase{"16777217", "000000000000000000000000000000000000000000000000001"},
        ReaderCase{"16777216", "999999999999999999999999999999999999999999999999999"},
        // The ends of the range: the largest float, its midpoint with 2^128, and past it;
        // half the least subnormal and either side of it.
        ReaderCase{"340282346638528859811704183484516925440", ""},
        ReaderCase{"340282356779733661637539395458142568447", ""},
        ReaderCase{"340282356779733661637539395458142568448", ""},
        ReaderCase{"1" + std::string(39, '0'), ""}, ReaderCase{"1" + std::string(4000, '0'), ""},
        ReaderCase{"", std::string(45, '0') + HalfLeastSubnormal},
        ReaderCase{"", std::string(45, '0') + HalfLeastSubnormal + "0001"},
        ReaderCase{"", std::string(45, '0') + HalfLeastSubnormal.substr(0, 104) + "4" +
                           std::string(500, '9')},
        ReaderCase{"", std::string(46, '0') + "9"}, ReaderCase{"", std::string(45, '0') + "1"},
        ReaderCase{"", std::string(4000, '0') + "1"},
        // More digits than are kept: what lies past them still decides a tie.
        ReaderCase{"1", "00000005960464477539062500" + std::string(200, '0')},
        ReaderCase{"1", "00000005960464477539062500" + std::string(200, '0') + "1"},
        ReaderCase{std::string(120, '9'), std::string(120, '9')}));

// For floats across the range, seeded: each float exactly, and each midpoint to its neighbours
// exactly, one unit above it in a digit far past it, and just below it (its last digit one less,
// then a run of nines).
TEST(DecimalToSingleTest, ReadsEveryMidpointAsFastFloat) {
    std::mt19937 random(20261213);
    std::uniform_int_distribution<std::uint32_t> anyFinite(0, 0x7f7fffff);
    std::uniform_int_distribution<std::uint32_t> subnormal(0, 0x800004);
    std::uniform_int_distribution<int> runLength(1, 300);
    // First the floats at the edges: zero, the least subnormal, the largest subnormal and the
    // least normal float (where the spacing below stops halving), one, a power of two and the
    // largest float.
    const std::uint32_t edges[] = {0,        1,          0x7fffff,   0x800000,
                                   0x800001, 0x3f800000, 0x4b800000, 0x7f7fffff};
    const int edgeCount = static_cast<int>(std::size(edges));
    for (int i = 0; i < edgeCount + 6000; ++i) {
        const std::uint32_t bits = i < edgeCount ? edges[i]
                                   : i % 4 == 0  ? subnormal(random)
                                                 : anyFinite(random);
        const auto [m, power] = Split(bits);
        const auto [integerDigits, fractionDigits] = ExactDecimal(m, power);
        ExpectSameAsFastFloat(integerDigits, fractionDigits);
        const std::uint32_t below = m == 0x800000 && (bits >> 23) > 1 ? 4 * m - 1 : 2 * m - 1;
        const int belowPower = m == 0x800000 && (bits >> 23) > 1 ? power - 2 : power - 1;
        for (const auto& [midpoint, midpointPower] :
             {std::pair{2 * m + 1, power - 1}, std::pair{below, belowPower}}) {
            if (midpoint == 0xffffffff) continue;  // below zero
            auto [wholes, fraction] = ExactDecimal(midpoint, midpointPower);
            ExpectSameAsFastFloat(wholes, fraction);
            ExpectSameAsFastFloat(wholes, fraction + std::string(runLength(random), '0') + "1");
            // Every midpoint is odd at its last binary place, so its last decimal digit is 5.
            if (fraction.empty()) continue;
            fraction.back() = '4';
            ExpectSameAsFastFloat(wholes, fraction + std::string(runLength(random), '9'));
        }
    }
}

// Seeded runs of random digits, short and long, with and without leading zeros.
TEST(DecimalToSingleTest, ReadsRandomDigitsAsFastFloat) {
    std::mt19937 random(14071789);
    std::uniform_int_distribution<int> digit(0, 9);
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + digit(random));
        return text;
    };
    const int integerSizes[] = {0, 1, 3, 8, 20, 38, 39, 40, 200};
    const int fractionSizes[] = {0, 1, 4, 10, 30, 50, 150, 400};
    const int leadingZeros[] = {0, 5, 37, 44, 45, 46};
    for (int i = 0; i < 20000; ++i) {
        const std::string integerDigits = digits(integerSizes[i % 9]);
        const std::string fractionDigits =
            std::string(integerDigits.empty() ? leadingZeros[i % 6] : 0, '0') +
            digits(fractionSizes[(i / 9) % 8]);
        ExpectSameAsFastFloat(integerDigits, fractionDigits);
    }
}

}  // namespace
}  // namespace quillmor
