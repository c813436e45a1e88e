// What the process holds, counted so that a leak shows as the difference between two counts.
#pragma once

#include <ostream>

struct Census {
    int heapBlocks, gdiObjects, windows, kernelHandles;

    bool operator==(const Census&) const = default;
};

// The system fills caches at the first use of almost anything: do it once before counting.
Census TakeCensus();

std::ostream& operator<<(std::ostream& out, const Census& census);
