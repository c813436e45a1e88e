// The start selector: the dialog, if it is wanted, and then the final run.
#include "dialog/lifecycle.h"
#include "dialog/messages.h"
#include "engine/dispatch.h"
#include "engine/runtime.h"
#include "engine/strips.h"
#include "host/geometry.h"
#include "host/image_modes.h"
#include "host/parameters.h"
#include "host/scripting.h"
#include "host/selectors.h"
#include "host/text.h"

namespace {

// Red lands in the lowest byte, as in a Windows COLORREF: 0x11, 0x22, 0x33 and 0 give 0x332211. An
// alpha of 128 or more makes the result negative.
int32_t PackRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return r | g << 8 | b << 16 | a << 24;
}

int32_t PackRgb(uint8_t r, uint8_t g, uint8_t b)
{
    return PackRgba(r, g, b, 0);
}

const char* GetPluginDirectory()
{
    InfoString& folder = gRuntime->pluginFolder;
    // A path that does not fit yields the full buffer size as length, so the index is capped at
    // the last character. A failure yields 0 and thus an empty text.
    const DWORD length = GetModuleFileNameA(gModuleInstance, folder, sizeof folder);
    folder[std::min<size_t>(length, sizeof folder - 1)] = '\0';
    // Keeps the backslash, so a file name can be appended directly: "C:\Filters\a.dll" becomes
    // "C:\Filters\". A path without one becomes empty.
    char* lastBackslash = strrchr(folder, '\\');
    *(lastBackslash ? lastBackslash + 1 : folder) = '\0';
    return folder;
}

// Several values go into two fields under different names. Both have to be set together, or
// readers of one would see something other than readers of the other.
void CopyHostGeometry(RuntimeRecord& record)
{
    const Point32 imageSize = GetImageSize();
    record.imageSizeV = record.imageHeight = imageSize.v;
    record.imageSizeH = record.imageWidth = imageSize.h;

    record.filterRect = GetFilterRect();
    record.filterWidth = record.filterColumns = Width(record.filterRect);
    record.filterHeight = Height(record.filterRect);
    // Taken from the editor's own rectangle, whereas filterHeight above comes from GetFilterRect.
    record.filterRows = Height(Host().filterRect);
    record.filterLeft = record.filterRect.left;
    record.filterTop = record.filterRect.top;
    record.filterRight = record.filterRect.right;
    record.filterBottom = record.filterRect.bottom;

    record.inRect = GetInRect();
    record.outRect = GetOutRect();
    record.maskRect = GetMaskRect();

    const Point32 floatCoord = GetFloatCoord();
    record.floatCoordV = floatCoord.v;
    record.floatCoordH = floatCoord.h;

    const Point32 wholeSize = GetWholeSize();
    record.wholeSizeV = record.wholeHeight = wholeSize.v;
    record.wholeSizeH = record.wholeWidth = wholeSize.h;
}

void CopyHostColors(RuntimeRecord& record, const FilterRecord& host)
{
    const ImageModeTraits mode = TraitsOfMode(host.imageMode);
    record.imageMode = host.imageMode;
    record.planes = host.planes;
    record.colorChannels = mode.colorChannels;
    CopyText(record.imageModeName, mode.name);

    // Four bytes are read in every mode, and the mask then drops those without meaning. Grayscale
    // keeps color[0] alone, RGB the first three, CMYK all four.
    const auto inImageMode = [&](const uint8_t* color) {
        return PackRgba(color[0], color[1], color[2], color[3]) & int32_t(mode.colorMask);
    };
    record.hostBackColor = inImageMode(host.backColor);
    record.hostForeColor = inImageMode(host.foreColor);

    // The upper byte of each component is kept: 0x80FF becomes 0x80.
    const auto asRgb = [](Rgb16 color) { return PackRgb(color.red >> 8, color.green >> 8, color.blue >> 8); };
    record.backgroundRgb = asRgb(host.background);
    record.foregroundRgb = asRgb(host.foreground);
}

void CopyHostValues(RuntimeRecord& record, const FilterRecord& host)
{
    CopyHostGeometry(record);
    CopyHostColors(record, host);
    record.serialNumber = host.serialNumber;
    record.maxSpace = host.maxSpace;
    record.bufferSpace = host.bufferSpace;
    record.isFloating = host.isFloating;
    record.haveMask = host.haveMask;
    record.autoMask = host.autoMask;
    record.hostSig = host.hostSig;
    record.platformData = host.platformData;
    // Resolutions arrive as 16.16 fixed point: 0x00480000 becomes 72.0.
    record.imageHRes = FixedToDouble(host.imageHRes);
    record.imageVRes = FixedToDouble(host.imageVRes);
    record.filterCase = host.filterCase;
    record.samplingSupport = host.samplingSupport; // NOLINT(bugprone-signed-char-misuse): it is a number.
}

// Expects the record to be *gRuntime, because LoadRunState and GetPluginDirectory write to that
// one directly. It also needs gParams, so DoStart calls EnsureParameters first.
void PrepareRuntimeRecord(RuntimeRecord& record)
{
    InitRuntimeRecord();
    CopyHostValues(record, Host());
    record.tiledRun = HasFlag(FlagTiled);
    record.previewZoom = 0;
    record.previewScale = 1;
    record.dragScrollFactor = 1;
    LoadRunState();
    GetPluginDirectory();

    // The arrays are global and may still hold values from an earlier run, which would otherwise
    // be taken for values of this one.
    ClearScriptValues();
    uint8_t show = false;
    ReadScriptParameters(&show);
    record.showDialog = show != 0;
    record.scriptedCount = gScriptCount;
}

// Without a dialog no control has been created, so the values go into the slots as they are.
void StoreRecordedValues()
{
    // Each value goes to the runtime record for this run and to the parameter block for later
    // ones. Controls without a flag keep what they had.
    for (int id = 0; id < ControlCount; ++id) {
        if (gScriptFlags[id])
            gRuntime->ctl[id] = gParams->controls[id].value = gScriptValues[id];
    }
}

// Runs with or without a dialog before it. With advanceState the whole area is filtered in strips
// within this call. Without it the user is told, and StartRowByRow begins a run that DoContinue
// carries on.
void RunFinalPass(FilterGlobals* globals)
{
    gRuntime->previewPhase = false;
    ResetRunState();
    if (HasAdvanceState(Host().advanceState))
        FilterInStrips(globals);
    else
        StartRowByRow(globals);
    DispatchFilterEvent(FilterEventAfterRun, gRuntime);
    // Comes after the event, so that changes made to the program state while it is handled are
    // saved too.
    SaveProgramState();
}

} // namespace

// Prepares the runtime record, which also settles whether the dialog is shown, then gets the
// control values from the dialog or from the recorded action, and finally filters. Any failure on
// the way leaves its code in the globals and skips the final pass.
void DoStart(FilterGlobals* globals)
{
    EnsureParameters(globals);
    if (globals->result != ResultOk)
        return;

    ShowTraceMessage(globals, "DoStart:\n gParams->queryForParameters = %#x", gParams->queryForParameters);
    PrepareRuntimeRecord(*gRuntime);

    if (gRuntime->showDialog) {
        // The dialog is of use even where the editor cannot draw its preview.
        HasDisplayPixels(Host().displayPixels);
        RunFilterDialog(globals);
        // Returning here leaves queryForParameters as it was, so a dialog that did not end well
        // does not count as answered.
        if (globals->result != ResultOk)
            return;
        gParams->queryForParameters = false;
    } else {
        // With nothing recorded no flag is set, and the run uses the values as they stand.
        StoreRecordedValues();
    }
    RunFinalPass(globals);
}
