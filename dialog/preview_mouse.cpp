#include "dialog/preview_mouse.h"

#include <commctrl.h>
#include <utility>
#include <windowsx.h>

#include "controls/child_windows.h"
#include "controls/store.h"
#include "dialog/events.h"
#include "dialog/hover.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_request.h"
#include "dialog/preview_zoom.h"
#include "engine/request.h"
#include "engine/tile.h"
#include "host/finally.h"
#include "host/geometry.h"

bool gDragging;
bool gDragAwaitingPaint;
bool gPassAwaitingDrop;

namespace {

POINT gDragAnchor;
bool gDragMoved;

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool IsInPreview(POINT point)
{
    const Rect16& frame = gGlobals->previewFrame;
    return point.x >= frame.left && point.x < frame.right && point.y >= frame.top && point.y < frame.bottom;
}

bool PreviewWants(ControlProperty events)
{
    return Control(PreviewControl).properties & events;
}

// By the request, since the tile last filtered lags behind a change of zoom.
bool WholeImageIsVisible()
{
    const Rect32 whole = Reduced(GetFilterRect(), RequestedZoom());
    return IsEmpty(whole) || GetInRect() == whole;
}

void ShowDragCursor()
{
    SetCursor(LoadCursorA(nullptr, IDC_SIZEALL));
}

void RelayToTooltips(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG relayed = {dialog, message, wParam,
                         lParam, 0,       message == WM_MOUSEMOVE ? POINT{40, 40} : POINT{}};
    Send(gTooltipWindow, TTM_RELAYEVENT, 0, &relayed);
}

// The image follows the mouse, so the visible part moves against it.
void ScrollTo(POINT point)
{
    if (WholeImageIsVisible())
        return;

    const int64_t dx = point.x - gDragAnchor.x, dy = point.y - gDragAnchor.y;
    const int64_t imagePixels = int64_t(gRuntime->dragScrollFactor) * gZoom;
    gDragMoved = gDragMoved || dx != 0 || dy != 0;
    gScroll = {Saturate(gScroll.x - dx * imagePixels), Saturate(gScroll.y - dy * imagePixels)};
}

// No pass follows the drag of an image that is wholly visible, so its output has to stay requested.
void RequestDraggedPreview(POINT* scroll)
{
    const Rect32 delivered = gGlobals->result == ResultOk ? GetInRect() : Rect32{};
    if (WholeImageIsVisible() && HasFlag(FlagNoDragOutput)) {
        gParams->flags &= ~FlagNoDragOutput;
        const Finally restore([] { gParams->flags |= FlagNoDragOutput; });
        RequestVisiblePreview(scroll);
    } else {
        RequestVisiblePreview(scroll);
    }
    gPassAwaitingDrop = gPassAwaitingDrop || GetInRect() != delivered;
}

bool StartDrag(HWND dialog, POINT point)
{
    if (!IsInPreview(point))
        return false;

    // A drag whose release never came goes on, with what it owes.
    if (!gDragging) {
        SetCapture(dialog);
        gPassAwaitingDrop = gDragMoved = false;
    }
    ShowDragCursor();
    gDragging = true;
    gDragAwaitingPaint = false;
    gDragAnchor = point;

    if (PreviewWants(DragEvents))
        SendControlEvent(PreviewControl, EvPreviewDrag, 0, WM_LBUTTONDOWN);
    if (gDragging) // The program may have closed the dialog.
        gParams->flags |= FlagPreviewDragging;
    InvalidatePreview(dialog);
    return true;
}

void StepDrag(HWND dialog, POINT point)
{
    ShowDragCursor();

    // Windows reports moves that are none. A step would give up the output, and no pass follows a click.
    if (point.x == gDragAnchor.x && point.y == gDragAnchor.y)
        return;

    gDragAwaitingPaint = true;
    ScrollTo(point);
    gDragAnchor = point;

    // Only the copy is clamped: the image moves again when the mouse is back where it met the edge.
    POINT scroll = gScroll;
    RequestDraggedPreview(&scroll);
    if (gGlobals->result == ResultOk) {
        // A box of the editor's ends the drag in the middle of the request, where no pass can run.
        if (HasFlag(FlagLiveDrag) || !gDragging)
            FilterPreview();
        InvalidatePreview(dialog);
    }

    ShowDragCursor();
    LeaveHoveredControl(WM_MOUSEMOVE);
}

void FinishDrag(HWND dialog, UINT message, POINT point)
{
    if (IsInPreview(point))
        SetCursor(gPreviewCursor);
    AbandonDrag();
    ScrollTo(point);
    RequestDraggedPreview(&gScroll);
    if (gGlobals->result != ResultOk)
        return;

    if (gDragMoved) {
        LocateTile();
        if (PreviewWants(DragEvents))
            SendControlEvent(PreviewControl, EvPreviewDrag, 1, message);
    }
    if (std::exchange(gDragMoved, false) || gPassAwaitingDrop)
        FilterPreview();
    InvalidatePreview(dialog);
}

bool OnMove(HWND dialog, POINT point)
{
    if (gDragging && !gDragAwaitingPaint) {
        StepDrag(dialog, point);
        return true;
    }
    if (!IsInPreview(point)) {
        ClientToScreen(dialog, &point);
        ScanHover(point, WM_MOUSEMOVE);
        return false;
    }

    SetCursor(gPreviewCursor);
    if (PreviewWants(MouseOverEvents))
        SendControlEvent(PreviewControl, EvMouseOver, 0, WM_MOUSEMOVE);
    return true;
}

bool OnButtonUp(HWND dialog, UINT message, POINT point)
{
    if (gDragging) {
        FinishDrag(dialog, message, point);
        return true;
    }
    if (IsInPreview(point)) {
        const ControlEventCode code = message == WM_LBUTTONUP ? EvPreviewLeftUp : EvPreviewRightUp;
        SendControlEvent(PreviewControl, code, 0, message, 0, WithoutAction, 1, Forced);
    }
    return false;
}

void OnRightButtonDown(POINT point)
{
    if (IsInPreview(point))
        SendControlEvent(PreviewControl, EvPreviewRightDown, 0, WM_RBUTTONDOWN);
    else
        SendControlEvent(OutsidePreviewControl, EvContextMenu, 0, WM_RBUTTONDOWN);
}

} // namespace

bool OnMouse(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    RelayToTooltips(dialog, message, wParam, lParam);
    switch (message) {
    case WM_MOUSEMOVE: return OnMove(dialog, PointOf(lParam));
    case WM_LBUTTONDOWN: return StartDrag(dialog, PointOf(lParam));
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: return OnButtonUp(dialog, message, PointOf(lParam));
    case WM_RBUTTONDOWN: OnRightButtonDown(PointOf(lParam)); return false;
    default: return false;
    }
}

void OnCaptureChanged(HWND dialog)
{
    if (gDragging && GetCapture() != dialog)
        FinishDrag(dialog, WM_CAPTURECHANGED, gDragAnchor);
}

void OnHitTest(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    POINT point = PointOf(lParam);
    ScreenToClient(dialog, &point);
    const LRESULT part = IsInPreview(point) ? HTCLIENT : DefWindowProcA(dialog, WM_NCHITTEST, wParam, lParam);
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, part);
}

void AbandonDrag()
{
    if (!std::exchange(gDragging, false))
        return;
    gParams->flags &= ~FlagPreviewDragging;
    if (GetCapture() == gDialogWindow)
        ReleaseCapture();
}
