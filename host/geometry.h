// The editor's geometry in 32-bit coordinates, from whichever set of fields it offers.
#pragma once

#include "host/rectangles.h"

Rect32 GetFilterRect();
Rect32 GetInRect();
Rect32 GetOutRect();
Rect32 GetMaskRect();
Point32 GetImageSize();
Point32 GetFloatCoord();
Point32 GetWholeSize();

void SetInRect(Rect32 rect);
void SetOutRect(Rect32 rect);
void SetMaskRect(Rect32 rect);
