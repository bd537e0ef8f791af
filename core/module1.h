#pragma once

#include <cstdint>

namespace quillmor::Module1 {

// The one value shared by the two windows: the total attack last computed in
// the attack window. 0 at start; written only by ComputeTotalAttack, read by
// CalculateDestruction; never reset while the program runs.
inline std::int32_t TotalAttack = 0;

}  // namespace quillmor::Module1
