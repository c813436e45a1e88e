// A generator of our own, so that no other code in the editor's process can disturb its sequence.
#pragma once

#include <algorithm>
#include <cstdint>

inline uint32_t gRandomSeed = 1;

// From a to b inclusive, given in either order. Only the lowest 32768 values of a range can come up.
inline int RandomInRange(int a, int b)
{
    gRandomSeed = gRandomSeed * 214013 + 2531011;
    const uint32_t draw = gRandomSeed >> 16 & 0x7FFF;

    const int low = std::min(a, b);
    const uint32_t span = uint32_t(std::max(a, b)) - uint32_t(low);
    return low + int(draw % (std::min<uint32_t>(span, 0x7FFF) + 1));
}
