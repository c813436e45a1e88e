#include "dialog/preview_request.h"

#include "controls/child_windows.h"
#include "dialog/lifecycle.h"
#include "dialog/messages.h"
#include "engine/request.h"
#include "engine/tile.h"
#include "host/finally.h"
#include "host/geometry.h"
#include "host/parameter_block.h"
#include "resources/ids.h"

int32_t gZoom = ZoomToFit;
POINT gScroll;
bool gRequestPostponed;
bool gPictureShrank;

namespace {

int32_t gLastRequestZoom = 9999;
bool gZoomChanged;
int gRequestDepth;

int32_t ReductionToFit(int32_t length, int32_t room)
{
    return length <= 0 ? 1 : (length - 1) / std::max(room, 1) + 1;
}

int32_t ResolveZoom(int32_t zoom, int32_t fit)
{
    zoom = std::clamp(zoom == ZoomToFit ? fit : zoom, 1, MaxZoom);
    return IsSkippedZoom(zoom) ? zoom + 1 : zoom;
}

// Narrows one axis of the reduced area to the room there is: centred, scrolled, and kept inside.
// What the scroll overshoots is taken off it.
void CropAxis(int32_t& start, int32_t& end, int32_t room, int32_t zoom, LONG& scroll)
{
    const int32_t hidden = std::max(end - start - std::max(room, 0), 0);
    const int64_t wanted = int64_t(hidden / 2) + scroll / zoom;
    const auto offset = int32_t(std::clamp<int64_t>(wanted, 0, hidden));
    scroll = Saturate(scroll + (offset - wanted) * zoom);
    start += offset;
    end -= hidden - offset;
}

Rect32 VisiblePart(const Rect32& whole, int32_t zoom, POINT& scroll)
{
    const Rect16& frame = gGlobals->previewFrame;
    const int32_t scale = std::max(gRuntime->previewScale, 1);
    Rect32 visible = whole;
    CropAxis(visible.left, visible.right, Width(frame) / scale, zoom, scroll.x);
    CropAxis(visible.top, visible.bottom, Height(frame) / scale, zoom, scroll.y);
    return IsEmpty(visible) ? Rect32{} : visible;
}

// Our own bitmap is cut after it is centred, so at any other size it may fall short on one side.
bool FailsToCover(const Rect32& picture, const Rect32& earlier)
{
    const int32_t wider = Width(picture) - Width(earlier), higher = Height(picture) - Height(earlier);
    return gHostHiDpi ? wider != 0 || higher != 0 : wider < 0 || higher < 0;
}

void RequestRectangles(const Rect32& rect)
{
    const bool inputOnly =
        HasFlag(FlagPreviewDragging) && HasFlag(FlagNoDragOutput) && !HasFlag(FlagLiveDrag);
    RequestInput(rect);
    RequestOutput(inputOnly ? Rect32{} : rect);
    RequestMask(Host().haveMask ? rect : Rect32{});
}

int16_t AdvanceState()
{
    const Finally waiting = Nesting<gRequestDepth>();
    return Host().advanceState ? Host().advanceState() : int16_t(ResultSilent);
}

void ReportFailure(int16_t code)
{
    constexpr UINT Type = MB_SYSTEMMODAL | MB_ICONERROR;
    if (code == ResultOutOfMemory)
        ShowMessage(Type, gRuntime->filterTitle,
                    "Not enough memory to generate a preview image at this zoom level.");
    else
        ShowMessage(Type, gRuntime->filterTitle,
                    "Unknown error (%d) while trying to generate a preview image.", code);
}

} // namespace

void RequestPreviewImage(FilterGlobals* globals, int32_t* zoom, POINT* scroll)
{
    gRuntime->previewPhase = true;
    const Rect32 area = gRuntime->filterRect = GetFilterRect();

    int32_t fit = 1;
    ComputeFitZoom(&area, &gGlobals->previewFrame, &fit);
    *zoom = ResolveZoom(*zoom, fit);
    gZoomChanged = gZoomChanged || *zoom != gLastRequestZoom;
    gRuntime->previewZoom = gLastRequestZoom = *zoom;

    const Rect32 whole = Reduced(area, *zoom);
    const Rect32 visible = VisiblePart(whole, *zoom, *scroll);

    // A pass lets messages in, and so may the editor. A request made from there would take away the
    // buffers that are being worked on.
    if (IsPreviewBusy()) {
        gRequestPostponed = gRequestDepth > 0 || *zoom != RequestedZoom() || visible != GetInRect();
        return;
    }
    gRequestPostponed = false;
    gPictureShrank = gPictureShrank || FailsToCover(visible, GetInRect());

    RequestAllPlanes();
    RequestSampling(*zoom);

    if (HasFlag(FlagPrefetchOnZoom) && gZoomChanged && visible != whole && !IsEmpty(whole)) {
        gZoomChanged = false;
        RequestRectangles(whole);
        PadRequestRect(globals);
        AdvanceState();
    }

    RequestRectangles(visible);
    PadRequestRect(globals);
    const int16_t code = gGlobals->result = AdvanceState();
    UnpadRequestRect(globals);

    // The pass and the painting take their rectangle from the output, also when none was asked for.
    RequestOutput(gRuntime->inRect = GetInRect());

    // Last, because the box lets other messages in, which may make requests of their own.
    if (code != ResultOk)
        ReportFailure(code);
}

void RequestVisiblePreview(POINT* scroll)
{
    if (!gDialogWindow)
        return;
    GetPreviewFrameRect(gDialogWindow, &gGlobals->previewFrame);
    RequestPreviewImage(gDialogParam, &gZoom, scroll);
}

bool IsPreviewBusy()
{
    return gRequestDepth > 0 || IsProcessingTile();
}

void ComputeFitZoom(const Rect32* area, Rect16* frame, int32_t* fit)
{
    InsetRect16(frame, 1, 1);
    *fit =
        std::max(ReductionToFit(Width(*area), Width(*frame)), ReductionToFit(Height(*area), Height(*frame)));

    // A long, thin area is cropped sooner than reduced to nothing, which also depends on where it lies.
    while (*fit > 1 && !IsEmpty(*area) && IsEmpty(Reduced(*area, ResolveZoom(ZoomToFit, *fit))))
        --*fit;
}

void GetPreviewFrameRect(HWND dialog, Rect16* frame)
{
    *frame = ToRect16(PreviewItemRect(dialog));
}

RECT PreviewItemRect(HWND dialog)
{
    HWND item = dialog ? GetDlgItem(dialog, PreviewItem) : nullptr;
    return item ? RectWithin(item, dialog) : RECT{};
}

bool QueryHostHiDpi()
{
    GetPropertyProc getProperty = Host().getPropertyObsolete;
    const PropertyProcs* procs = Host().propertyProcs;
    if (procs && procs->propertyProcsVersion >= 1 && procs->numPropertyProcs >= 1 && procs->getPropertyProc)
        getProperty = procs->getPropertyProc;

    intptr_t hiDpi = 0;
    return getProperty && getProperty(EditorSignature, HiDpiProperty, 0, &hiDpi, nullptr) == ResultOk &&
           hiDpi != 0;
}
