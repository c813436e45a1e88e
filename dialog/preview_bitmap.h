// Drawing the preview without the editor's help.
#pragma once

#include <windows.h>

#include "host/editor_interface.h"

// Sizes that are multiples of this give rows which need no padding.
constexpr int BitmapGrain = 4;

// For 8-bit RGB and grayscale, with or without transparency. Without memory it draws nothing.
void DrawOverCheckerboard(HDC dc, const PSPixelMap& map, const RECT& destination);
