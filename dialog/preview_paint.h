// Drawing the rectangle last delivered, centred and framed in the preview item.
#pragma once

#include "host/globals.h"

// Goes through BeginPaint, so outside WM_PAINT it draws only what is invalid. The globals are not read.
void PaintPreview(FilterGlobals* globals, HWND dialog, bool dragging);
