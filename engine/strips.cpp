#include "engine/strips.h"

#include <cstring>

#include "engine/request.h"
#include "engine/tile.h"
#include "host/geometry.h"
#include "host/image_modes.h"
#include "host/parameter_block.h"
#include "host/selectors.h"

namespace {

void FilterStrip(FilterGlobals* globals, const Rect32& strip)
{
    if (HostWantsAbort()) {
        globals->result = ResultCancelled;
        return;
    }

    RequestInputAndOutput(strip);
    if (Host().haveMask)
        RequestMask(strip);
    PadRequestRect(globals);
    globals->result = Host().advanceState();
    UnpadRequestRect(globals);
    ProcessTile(globals);
}

} // namespace

void FilterInStrips(FilterGlobals* globals)
{
    const Rect32 area = gRuntime->filterRect = GetFilterRect();
    const int32_t savedHeight = gParams->saved.savedStripHeight;
    const int32_t stripHeight = gRuntime->tiledRun && savedHeight > 0 ? savedHeight : Height(area);

    RequestAllPlanes();
    RequestInputAndOutput(area);
    RequestMask({});
    RequestSampling(1);

    for (Rect32 strip = area; strip.top < area.bottom && globals->result == ResultOk;
         strip.top = strip.bottom) {
        strip.bottom = strip.top + std::min(stripHeight, area.bottom - strip.top);
        FilterStrip(globals, strip);
    }

    RequestInputAndOutput({});
    RequestMask({});
    if (HasFlag(FlagFinalAdvanceState) && globals->result == ResultOk)
        globals->result = Host().advanceState();
}

void StartRowByRow(FilterGlobals*)
{
    RequestFirstRow();
}

void RequestFirstRow()
{
    Rect32 row = gRuntime->filterRect = GetFilterRect();
    row.bottom = std::min(row.top + 1, row.bottom);
    RequestInputAndOutput(row);
    RequestMask({});
    RequestAllPlanes();
    RequestSampling(1);
}

bool PassRowThrough()
{
    const FilterRecord& host = Host();
    const Rect32 row = GetOutRect();
    if (IsEmpty(row) || !host.outData)
        return true;
    if (host.inData)
        memmove(host.outData, host.inData, size_t(Width(row)) * host.planes * BytesPerSample(host.imageMode));
    return host.inData != nullptr;
}

bool RequestNextRow()
{
    Rect32 row = GetInRect();
    ++row.top;
    ++row.bottom;
    RequestInputAndOutput(row);
    return row.top < gRuntime->filterRect.bottom;
}
