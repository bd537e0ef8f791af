#pragma once

#include <cstdint>

namespace quillmor {

// The one value shared by the two windows: the total attack last computed in the attack
// window. 0 at start; written only by ComputeTotalAttack, read by CalculateDestruction; never
// reset while the program runs. Its owner lives as long as the program: the desktop shell,
// which hands it to both windows, the command line's run, the page's core.
struct SharedTotalAttack {
    std::int32_t TotalAttack = 0;
};

}  // namespace quillmor
