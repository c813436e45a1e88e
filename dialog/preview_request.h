// Choosing the visible part of the reduced image and asking the editor for it.
#pragma once

#include "host/globals.h"

// A zoom is a reduction: n shows every n-th pixel.
constexpr int32_t ZoomToFit = -888;
constexpr int32_t MaxZoom = 30000;

constexpr bool IsSkippedZoom(int32_t zoom)
{
    return zoom == 13 || zoom == 15;
}

// Both outlive the dialog. The scroll is the offset from the centre, in image pixels.
extern int32_t gZoom;
extern POINT gScroll;

// Resolves the zoom and clamps the scroll in place. The editor's answer becomes the result code, and
// a failure is told to the user. The globals are only handed on.
void RequestPreviewImage(FilterGlobals* globals, int32_t* zoom, POINT* scroll);

// Measures the preview item anew, and requests what it has room for at gZoom.
void RequestVisiblePreview(POINT* scroll = &gScroll);

// While a pass runs or the editor is delivering, a request only resolves the zoom and the scroll, and
// leaves the rest to the end of the pass.
bool IsPreviewBusy();
extern bool gRequestPostponed;

// Since the preview was last invalidated. A thin area can round to fewer pixels even at a closer zoom.
extern bool gPictureShrank;

// Also insets the frame by the pixel that the preview's border takes.
void ComputeFitZoom(const Rect32* area, Rect16* frame, int32_t* fit);

void GetPreviewFrameRect(HWND dialog, Rect16* frame);
RECT PreviewItemRect(HWND dialog);

bool QueryHostHiDpi();
