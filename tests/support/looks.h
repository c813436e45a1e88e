// Where windows stand and what they show, found without the framework's help.
#pragma once

#include "tests/support/rig.h"

constexpr COLORREF Black = RGB(0, 0, 0), White = RGB(255, 255, 255), Red = RGB(255, 0, 0),
                   Green = RGB(0, 255, 0), Blue = RGB(0, 0, 255);

// In its parent's client area.
inline Box PixelBoxOf(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    // The RECT is passed as two points, so both corners are converted in one call.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, Width(rect), Height(rect)};
}

inline Box InPixels(HWND dialog, const Box& units)
{
    // MapDialogRect scales left and right by the horizontal unit and top and bottom by the
    // vertical one, so a width and a height in the last two fields come back as pixel sizes.
    RECT rect = {units.x, units.y, units.width, units.height};
    MapDialogRect(dialog, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

inline COLORREF ColorAt(const Image& image, int x, int y)
{
    return RGB(image.At(x, y, 0), image.At(x, y, 1), image.At(x, y, 2));
}

inline COLORREF ColorAtCentre(HWND window)
{
    const Image shown = Screenshot(window);
    return ColorAt(shown, shown.width / 2, shown.height / 2);
}

inline COLORREF ColorOfBrush(HBRUSH brush)
{
    LOGBRUSH description = {};
    // GetObjectA answers zero on failure, and a patterned brush has no single colour. CLR_INVALID
    // equals no RGB value.
    const bool solid = GetObjectA(brush, sizeof description, &description) && description.lbStyle == BS_SOLID;
    return solid ? description.lbColor : CLR_INVALID;
}
