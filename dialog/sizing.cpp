#include "dialog/sizing.h"

#include <utility>

#include "controls/anchors.h"
#include "controls/units.h"
#include "dialog/events.h"
#include "dialog/preview_request.h"
#include "dialog/preview_zoom.h"
#include "dialog/window.h"
#include "dialog/windows_version.h"
#include "host/finally.h"
#include "host/parameter_block.h"

bool gFirstPaintDone;
bool gDialogShown;
bool gDialogWasMaximized, gDialogWasMinimized;
int gLayoutPass;

namespace {

bool gResizePending;

// While the controls are laid out for the work area: the client size to come back to, in dialog units.
bool gMaximizedLayout;
int gSavedClientWidth, gSavedClientHeight;

void FollowClientSize(int pixelWidth, int pixelHeight)
{
    const Finally pass = Nesting<gLayoutPass>();
    if (!gParams->dialog.layoutSuspended)
        LayoutAnchoredControls(PixelsToDialogUnitsX(pixelWidth), PixelsToDialogUnitsY(pixelHeight));
}

void RefreshAfterResize()
{
    RequestVisiblePreview();
    SendControlEvent(0, EvSizeMoveEnded, 0, WM_EXITSIZEMOVE);
    RedrawDialog();
    RunPreviewPass();
}

void LayOutFor(int width, int height)
{
    LayoutAnchoredControls(width, height);
    RecomputeAnchorMargins(width, height);
}

void FollowMaximizing()
{
    if (gDialogShown && GetDialogShowState() == SW_SHOWMAXIMIZED) {
        gSavedClientWidth = GetDialogClientWidth();
        gSavedClientHeight = GetDialogClientHeight();
        LayOutFor(GetWorkAreaExtent(false), GetWorkAreaExtent(true));
        RedrawDialog();
        gMaximizedLayout = true;
    } else if (gMaximizedLayout) {
        LayOutFor(gSavedClientWidth, gSavedClientHeight);
        gMaximizedLayout = false;
    }
}

} // namespace

void ResetSizingState()
{
    gFirstPaintDone = gDialogShown = gResizePending = gMaximizedLayout = false;
    gDialogWasMaximized = gDialogWasMinimized = false;
}

void OnWindowPosChanged(HWND dialog)
{
    if (gDialogShown || !IsWindowVisible(dialog))
        return;
    gDialogShown = true;
    SendControlEvent(0, EvDialogShown, 0, WM_WINDOWPOSCHANGED);
}

void OnSize(int sizeType, int clientWidth, int clientHeight)
{
    if (!gFirstPaintDone)
        return;

    FollowClientSize(clientWidth, clientHeight);
    gResizePending = true;
    SendControlEvent(sizeType, EvDialogSized, sizeType, WM_SIZE);

    // A drag of the frame is refreshed once, at its end. No such end follows these jumps.
    const bool wasMaximized = std::exchange(gDialogWasMaximized, sizeType == SIZE_MAXIMIZED);
    const bool wasMinimized = std::exchange(gDialogWasMinimized, sizeType == SIZE_MINIMIZED);
    if (wasMaximized || wasMinimized || gDialogWasMaximized || gDialogWasMinimized) {
        RefreshAfterResize();
        gResizePending = false;
    }
}

void OnExitSizeMove()
{
    if (std::exchange(gResizePending, false))
        RefreshAfterResize();
}

void OnGetMinMaxInfo(MINMAXINFO& info)
{
    if (gMinTrackWidth > 0 && gMinTrackHeight > 0)
        info.ptMinTrackSize = {gMinTrackWidth, gMinTrackHeight};
    if (gMaxTrackWidth > 0 && gMaxTrackHeight > 0)
        info.ptMaxTrackSize = {gMaxTrackWidth, gMaxTrackHeight};
    if (GetWindowsVersionCode() >= WindowsVista)
        FollowMaximizing();
}
