#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/runtime_error.h"

namespace quillmor {

// How numbers are written in the user's locale. Only the decimal separator
// matters: texts carry no grouping, exponent or plus sign.
struct NumberFormat {
    std::string decimalSeparator;
};

// Field text to number: blanks around one decimal number, with an optional
// leading minus sign. Anything else raises TypeMismatch; a number outside the
// target's range raises Overflow. Integer targets round ties to even.
std::int16_t TextToInt16(std::string_view text, const NumberFormat& format);
std::int32_t TextToInt32(std::string_view text, const NumberFormat& format);
float TextToSingle(std::string_view text, const NumberFormat& format);

// Number to field text: plain decimal digits, a minus sign when negative.
std::string Int16ToText(std::int16_t value);
std::string Int32ToText(std::int32_t value);

}  // namespace quillmor
