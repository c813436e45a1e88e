#include "engine/tile.h"

#include <cmath>
#include <cstring>

#include "dialog/lifecycle.h"
#include "dialog/messages.h"
#include "engine/dispatch.h"
#include "engine/progress.h"
#include "engine/request.h"
#include "engine/runtime.h"
#include "engine/tile_buffers.h"
#include "host/finally.h"
#include "host/geometry.h"
#include "host/image_modes.h"

FilterGlobals* gTileGlobals;

namespace {

constexpr int AlphaPlane = 3;

int gTileDepth;
int gTileRejects;
int gNullOutDataCount;
bool gNoMaskSource;

void DescribeData(RuntimeRecord& record, const FilterRecord& host)
{
    record.inputZoom = RequestedZoom();
    record.outRect = GetOutRect();
    record.tileRows = Height(record.outRect);
    record.tileColumns = Width(record.outRect);

    record.inputRowPtr = gInputOrigin;
    record.inputRowBytes = host.inRowBytes;
    record.inputPixelStep = host.inHiPlane - host.inLoPlane + 1;

    record.outputRowPtr = gOutputOrigin;
    record.outputRowBytes = host.outRowBytes;
    record.outputPixelStep = host.planes;
}

// Without a selection, the fourth plane serves as the mask.
void DescribeMask(RuntimeRecord& record, const FilterRecord& host)
{
    gNoMaskSource = !host.haveMask && record.inputPixelStep <= AlphaPlane;
    record.maskFromAlpha = !host.haveMask && !gNoMaskSource;
    if (record.maskFromAlpha) {
        record.maskOrigin = gInputOrigin + AlphaPlane * BytesPerSample(record.imageMode);
        record.maskRowBytes = record.inputRowBytes;
        record.maskPixelStep = record.inputPixelStep;
    } else {
        record.maskOrigin = gMaskOrigin;
        record.maskRowBytes = host.maskRowBytes;
        record.maskPixelStep = 1;
    }
}

void DescribeArea(RuntimeRecord& record, const FilterRecord& host)
{
    LocateTile();
    record.tileOriginX = record.tileLeft;
    record.tileOriginY = record.tileTop;

    const Rect32 area = Reduced(record.filterRect, record.inputZoom);
    const double width = Width(area), height = Height(area);
    int32_t* variables = record.programVariables;
    variables[56] = record.areaWidth = Width(area);
    variables[57] = record.areaHeight = Height(area);
    variables[58] = variables[67] = record.areaPlanes = host.planes;
    variables[63] = record.halfDiagonal = int32_t(0.5 * std::sqrt(width * width + height * height));
    SetProgramVariableDefaults();
}

void CopyRow(RuntimeRecord& record)
{
    const size_t sampleBytes = BytesPerSample(record.imageMode);
    const size_t inputStep = record.inputPixelStep * sampleBytes;
    const size_t outputStep = record.outputPixelStep * sampleBytes;
    if (inputStep == outputStep && record.tileColumns > 0) {
        memmove(record.outputRowPtr, record.inputRowPtr, record.tileColumns * outputStep);
        return;
    }
    for (record.copyColumn = 0; record.copyColumn < record.tileColumns; ++record.copyColumn) {
        memmove(record.outputRowPtr + record.copyColumn * outputStep,
                record.inputRowPtr + record.copyColumn * inputStep, std::min(inputStep, outputStep));
    }
}

// Whatever the program does not write keeps its input value. False when the user aborts.
bool CopyInputToOutput()
{
    RuntimeRecord& record = *gRuntime;
    for (record.copyRow = 0; record.copyRow < record.tileRows; ++record.copyRow) {
        if (PollUserAbort())
            return false;
        const ptrdiff_t row = record.copyRow;
        record.inputRowPtr = gInputOrigin + row * record.inputRowBytes;
        record.outputRowPtr = gOutputOrigin + row * record.outputRowBytes;
        record.maskRowPtr = record.maskOrigin ? record.maskOrigin + row * record.maskRowBytes : nullptr;
        CopyRow(record);
    }
    record.copyRow = record.copyColumn = 0;
    return true;
}

void RunPixelStep(FilterGlobals* globals)
{
    const Finally release(ReleaseTileBuffers);
    if (AllocateTileBuffers())
        DispatchFilterEvent(FilterEventRect, gRuntime);
    else
        globals->result = ResultOutOfMemory;
}

} // namespace

void ProcessTile(FilterGlobals* globals)
{
    if (globals->result != ResultOk || IsEmpty(GetOutRect()))
        return;
    if (gTileDepth > 0) {
        ++gTileRejects;
        return;
    }
    const Finally nesting = Nesting<gTileDepth>();
    gTileGlobals = globals;

    RuntimeRecord& record = *gRuntime;
    if (!Host().outData) {
        ShowInfo("Unexpected NULL outData, count = %d", ++gNullOutDataCount);
        // A preview can do without a pass; an image with a strip left out must not pass for filtered.
        if (!record.previewPhase)
            globals->result = ResultSilent;
        return;
    }

    if (record.previewPhase)
        ResetRunState();

    DescribeData(record, Host());
    DescribeMask(record, Host());
    DescribeArea(record, Host());
    record.dialogWindow = gDialogWindow;
    if (CopyInputToOutput())
        RunPixelStep(globals);

    if (record.previewPhase)
        DispatchFilterEvent(FilterEventAfterRun, gRuntime);
}

bool IsProcessingTile()
{
    return gTileDepth > 0;
}

void LocateTile()
{
    RuntimeRecord& record = *gRuntime;
    record.filterRect = GetFilterRect();
    record.inRect = GetInRect();

    const Rect32 area = Reduced(record.filterRect, RequestedZoom());
    record.tileLeft = record.inRect.left - area.left;
    record.tileTop = record.inRect.top - area.top;
    record.tileRight = record.tileLeft + record.tileColumns;
    record.tileBottom = record.tileTop + record.tileRows;
}
