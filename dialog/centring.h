// Placing a window over another, one axis at a time.
#pragma once

#include <algorithm>

// Leaves the given fraction of the free room before the window, and moves it back inside the limit.
constexpr int StartWithin(int referenceStart, int referenceLength, int length, int fraction, int limit)
{
    const int start = referenceStart + std::max(referenceLength - length, 0) / fraction;
    return start + length > limit ? std::max(limit - length, 0) : start;
}
