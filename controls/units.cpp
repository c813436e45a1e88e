#include "controls/units.h"

#include "engine/runtime_record.h"
#include "host/scoped.h"

namespace {

constexpr int UnitsPerCharacterWidth = 4;
constexpr int UnitsPerCharacterHeight = 8;

ScopedDc DialogDcWithFont()
{
    HWND dialog = gRuntime->dialogWindow;
    return ScopedDc(dialog, reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
}

int InUnits(int pixels, int unitsPerCharacter, int pixelsPerCharacter)
{
    return pixelsPerCharacter ? Saturate(int64_t(pixels) * unitsPerCharacter / pixelsPerCharacter) : 0;
}

WINDOWPLACEMENT DialogPlacement()
{
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    GetWindowPlacement(gRuntime->dialogWindow, &placement);
    return placement;
}

} // namespace

Box DialogUnitsToPixels(const Box& units)
{
    RECT rect = {units.x, units.y, units.width, units.height};
    if (gRuntime->dialogWindow)
        MapDialogRect(gRuntime->dialogWindow, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

int DialogUnitsToPixelsX(int units)
{
    return DialogUnitsToPixels({units, 0, 0, 0}).x;
}

int DialogUnitsToPixelsY(int units)
{
    return DialogUnitsToPixels({0, units, 0, 0}).y;
}

int PixelsToDialogUnitsX(int pixels)
{
    constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE extent;
    if (pixels == 0 || !GetTextExtentPoint32A(DialogDcWithFont(), Alphabet, sizeof Alphabet - 1, &extent))
        return 0;
    return InUnits(pixels, UnitsPerCharacterWidth, (extent.cx / 26 + 1) / 2);
}

int PixelsToDialogUnitsY(int pixels)
{
    TEXTMETRICA metrics;
    if (pixels == 0 || !GetTextMetricsA(DialogDcWithFont(), &metrics))
        return 0;
    return InUnits(pixels, UnitsPerCharacterHeight, uint16_t(metrics.tmHeight));
}

Box PixelsToDialogUnits(const Box& pixels)
{
    return {PixelsToDialogUnitsX(pixels.x), PixelsToDialogUnitsY(pixels.y),
            PixelsToDialogUnitsX(pixels.width), PixelsToDialogUnitsY(pixels.height)};
}

int GetScreenDpi(double* scaleX, double* scaleY)
{
    const ScopedDc screen(nullptr);
    if (!screen)
        return 0;

    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    if (scaleX)
        *scaleX = dpiX / double(USER_DEFAULT_SCREEN_DPI);
    if (scaleY)
        *scaleY = dpiY / double(USER_DEFAULT_SCREEN_DPI);
    return std::max(dpiX, dpiY);
}

int GetDialogClientWidth()
{
    return PixelsToDialogUnitsX(ClientRectOf(gRuntime->dialogWindow).right);
}

int GetDialogClientHeight()
{
    return PixelsToDialogUnitsY(ClientRectOf(gRuntime->dialogWindow).bottom);
}

int GetDialogNormalWidth()
{
    return PixelsToDialogUnitsX(Width(DialogPlacement().rcNormalPosition));
}

int GetDialogNormalHeight()
{
    return PixelsToDialogUnitsY(Height(DialogPlacement().rcNormalPosition));
}

int GetWorkAreaExtent(bool vertical)
{
    const RECT area = WorkAreaInPixels();
    return vertical ? PixelsToDialogUnitsY(Height(area) - GetSystemMetrics(SM_CYCAPTION))
                    : PixelsToDialogUnitsX(Width(area));
}

RECT WorkAreaInPixels()
{
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

int GetDialogShowState()
{
    return int(DialogPlacement().showCmd);
}
