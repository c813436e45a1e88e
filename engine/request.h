// Asking the editor for a rectangle, with the context margin around it.
#pragma once

#include "host/globals.h"

// The margin that the last request really got.
extern int32_t gPadTop, gPadBottom, gPadLeft, gPadRight;

// The tile's first samples within the delivered data; null where nothing was delivered.
extern uint8_t *gInputOrigin, *gOutputOrigin, *gMaskOrigin;

// These write both the editor's rectangle and the runtime record's copy of it.
void RequestInput(const Rect32& rect);
void RequestOutput(const Rect32& rect);
void RequestMask(const Rect32& rect);
void RequestInputAndOutput(const Rect32& rect);

void RequestAllPlanes();

// Asks for every zoom-th pixel, and says how the editor is to pad.
void RequestSampling(int32_t zoom);
int32_t RequestedZoom();

// The pair goes around advanceState. Afterwards the editor's rectangles describe the tile alone.
void PadRequestRect(FilterGlobals* globals);
void UnpadRequestRect(FilterGlobals* globals);
