#include "controls/child_windows.h"
#include "dialog/preview_request.h"
#include "dialog/preview_zoom.h"
#include "dialog/timers.h"
#include "dialog/variant.h"
#include "engine/runtime_record.h"
#include "resources/ids.h"

namespace {

// Long enough for several presses to share one pass.
constexpr UINT ZoomSettleTime = 500;

void StepZoom(bool closer)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (shift || GetKeyState(VK_CONTROL) < 0) {
        const int32_t farthest = shift ? ZoomToFit : MaxZoom;
        gZoom = closer ? 1 : farthest;
        gRuntime->previewScale = 1;
        return;
    }

    const int step = closer ? -1 : 1;
    gZoom += step;
    if (IsSkippedZoom(gZoom))
        gZoom += step;
}

} // namespace

void PrepareZoomButtons()
{
    for (const int item : {ZoomInItem, ZoomOutItem})
        Send(DialogItem(item), WM_SETFONT, GetStockObject(SYSTEM_FIXED_FONT), FALSE);
    ShowZoom();
}

bool OnZoomButton(int item)
{
    StepZoom(item == ZoomInItem);
    RequestVisiblePreview();
    ShowZoom();
    FocusUsableZoomButton();
    if (gGlobals->result == ResultOk)
        SchedulePreviewPass(ZoomSettleTime);
    return true;
}

void OnOpeningDone() {}

void OnTimedPassDone() {}
