#pragma once

#include <string_view>

namespace quillmor {

// The float nearest to the decimal number integerDigits.fractionDigits (digits '0' to '9' only,
// either part may be empty, any length), ties to even; infinity beyond the largest float.
// The web edition's float reader: about 600 bytes of WebAssembly gzipped, where the C library's
// strtof, which computes in software 128-bit long doubles, took 7 KB. The native tests
// check it against fast_float, the desktop editions' reader.
float DecimalToSingle(std::string_view integerDigits, std::string_view fractionDigits);

}  // namespace quillmor
