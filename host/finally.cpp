#include "host/finally.h"

namespace {

// Far deeper than the framework nests. Beyond it an action runs only at the regular end of its scope.
constexpr int Capacity = 64;

void (*gPendingActions[Capacity])();
int gPendingCount;

} // namespace

Finally::Finally(void (*action)()) : action_(action), mark_(gPendingCount)
{
    if (mark_ < Capacity)
        gPendingActions[gPendingCount++] = action;
}

// Also runs what inner scopes left behind: Windows swallows some faults of window procedures itself.
Finally::~Finally()
{
    if (mark_ < Capacity)
        RunPendingActions(mark_);
    else
        action_();
}

int PendingActionCount()
{
    return gPendingCount;
}

void RunPendingActions(int downTo)
{
    while (gPendingCount > downTo)
        gPendingActions[--gPendingCount]();
}
