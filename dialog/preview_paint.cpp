/*
 * Paints the preview when the last request succeeded. DrawPreview centres the delivered rectangle
 * in the item, describes its pixels as a map, has deep samples reduced to 8 bits and passes the
 * map to DrawMap, which uses our own bitmap or the editor's displayPixels. After that PaintPreview
 * allows the drag its next step and sends the paint event.
 */
#include "dialog/preview_paint.h"

#include "controls/store.h"
#include "dialog/events.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_bitmap.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_proxy.h"
#include "dialog/preview_request.h"
#include "engine/request.h"
#include "host/geometry.h"
#include "host/image_modes.h"

namespace {

// A picture longer than the room fills it and loses its far end. With 10 to 21 and a length of 6,
// start becomes (31 - 6) / 2 = 12 and end 18.
void CentreAxis(LONG& start, LONG& end, int32_t length)
{
    if (length > end - start)
        return;
    start = (start + end - length) / 2;
    end = start + length;
}

// The top-left part of the delivered rectangle that the destination has room for.
PSPixelMap MapOfDelivered(bool input, const Rect32& delivered, const RECT& destination)
{
    const FilterRecord& host = Host();
    PSPixelMap map = {};
    map.version = 1;
    map.bounds = {delivered.top, delivered.left, delivered.top + Height(destination),
                  delivered.left + Width(destination)};
    map.imageMode = host.imageMode;
    map.rowBytes = input ? host.inRowBytes : host.outRowBytes;
    // Planes 0 to 3 give 4. For deep images this counts samples until ReduceToEightBits has made
    // them bytes.
    map.colBytes = input ? host.inHiPlane - host.inLoPlane + 1 : host.outHiPlane - host.outLoPlane + 1;
    map.planeBytes = 1;
    map.baseAddr = input ? gInputOrigin : gOutputOrigin;
    return map;
}

// Without data when nothing is to show through.
PSPixelMask MaskFor(const PSPixelMap& map)
{
    const FilterRecord& host = Host();
    // Where it applies, the selection mask takes precedence over the layer's transparency.
    if (host.isFloating || (host.haveMask && host.filterCase == ProtectedTransparencyWithSelection))
        return {nullptr, gMaskOrigin, host.maskRowBytes, 1, kSimplePSMask};

    const bool isProtected =
        host.filterCase == ProtectedTransparency || host.filterCase == ProtectedTransparencyWithSelection;
    if (!host.inLayerPlanes || !host.inTransparencyMask || isProtected)
        return {};
    // Transparency is the last plane of each pixel: with 4 planes the mask starts at byte 3. The
    // map must have been reduced to 8 bits by now.
    uint8_t* lastPlane = static_cast<uint8_t*>(map.baseAddr) + map.colBytes - 1;
    return {nullptr, lastPlane, map.rowBytes, map.colBytes, kSimplePSMask};
}

void DrawBorder(HDC dc, RECT picture)
{
    // FrameRect draws inside its rectangle, so growing it by 1 puts the line just outside the
    // picture.
    InflateRect(&picture, 1, 1);
    FrameRect(dc, &picture, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// But never to nothing.
int CutToGrain(int length)
{
    // 103 becomes 100, while 3 stays 3.
    return length < BitmapGrain ? length : length - length % BitmapGrain;
}

void DrawMap(HDC dc, PSPixelMap map, RECT destination)
{
    // In HiDPI mode the editor would draw at its own scale.
    if (gHostHiDpi && (map.imageMode == ModeRgb || map.imageMode == ModeGrayscale)) {
        destination.right = destination.left + CutToGrain(Width(destination));
        destination.bottom = destination.top + CutToGrain(Height(destination));
        DrawBorder(dc, destination);
        DrawOverCheckerboard(dc, map, destination);
        return;
    }

    // The map points to this local, which therefore has to last until displayPixels returns.
    PSPixelMask mask = MaskFor(map);
    map.masks = mask.maskData ? &mask : nullptr;
    DrawBorder(dc, destination);
    if (Host().displayPixels)
        Host().displayPixels(&map, &map.bounds, destination.top, destination.left, dc);
}

void DrawPreview(HWND dialog, const PAINTSTRUCT& paint, bool input)
{
    const RECT item = PreviewItemRect(dialog);
    // RequestPreviewImage sets the output rectangle even when only input was asked for, so it
    // serves both.
    const Rect32 delivered = GetOutRect();
    RECT destination = item, exposed;
    CentreAxis(destination.left, destination.right, Width(delivered));
    CentreAxis(destination.top, destination.bottom, Height(delivered));
    // Only a test for overlap; the device context from BeginPaint does the clipping.
    if (!IntersectRect(&exposed, &destination, &paint.rcPaint))
        return;

    PSPixelMap map = MapOfDelivered(input, delivered, destination);
    // The buffer is sized by the item and not by the picture, so it can be kept when the zoom
    // changes.
    if (map.baseAddr && ReduceToEightBits(map, Width(item), Height(item)))
        DrawMap(paint.hdc, map, destination);
}

} // namespace

void PaintPreview(FilterGlobals*, HWND dialog, bool dragging)
{
    if (!dialog)
        return;

    PAINTSTRUCT paint;
    // Needed even with nothing to draw, since paint messages keep coming until the area is
    // validated.
    BeginPaint(dialog, &paint);
    const bool delivered = gGlobals->result == ResultOk;
    // A drag without live filtering shows the input, because StepDrag runs no pass for the output.
    if (delivered)
        DrawPreview(dialog, paint, dragging && !HasFlag(FlagLiveDrag));
    EndPaint(dialog, &paint);
    if (!delivered)
        return;

    // Lets StepDrag act on the next mouse move.
    gDragAwaitingPaint = false;
    if (Control(PreviewControl).properties & PaintEvents)
        SendControlEvent(PreviewControl, EvPainted, 0, WM_DRAWITEM);
}
