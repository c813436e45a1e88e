#include "engine/stopwatch.h"

#include <ctime>
#include <windows.h>

#include "host/numbers.h"

namespace {

int64_t gStopwatchStart;
clock_t gStopwatchClock; // For machines without a performance counter.

} // namespace

int StartStopwatch()
{
    LARGE_INTEGER now;
    if (QueryPerformanceCounter(&now))
        gStopwatchStart = now.QuadPart;
    else
        gStopwatchClock = clock();
    return 1;
}

int ReadStopwatch()
{
    LARGE_INTEGER now, frequency;
    if (!QueryPerformanceCounter(&now))
        return clock() - gStopwatchClock;
    if (!QueryPerformanceFrequency(&frequency))
        return 0;
    return Saturate(double(now.QuadPart - gStopwatchStart) / (double(frequency.QuadPart) / 1000.0));
}
