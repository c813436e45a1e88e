// The dialog-wide part of the parameter block.
#pragma once

#include <cstdint>
#include <windows.h>

struct DialogSettings {
    COLORREF dialogBackColor, dialogBackColor2; // Two different colours make a gradient.
    int32_t backGradientHorizontal;
    char dialogTitle[1024]; // Before expansion.
    int32_t dialogThemed;
    HKEY registryRoot;
    char registryKeyPath[261]; // Before expansion.
    int32_t layoutSuspended;
};
