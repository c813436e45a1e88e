#include "dialog/window.h"

#include "controls/expander.h"
#include "controls/units.h"
#include "controls/visual_styles.h"
#include "dialog/centring.h"
#include "dialog/sizing.h"
#include "host/parameter_block.h"
#include "host/text.h"

int32_t gMinTrackWidth, gMinTrackHeight, gMaxTrackWidth, gMaxTrackHeight;

namespace {

// What the frame and the caption add to the client area.
SIZE FrameSize(HWND dialog)
{
    const RECT outer = ScreenRectOf(dialog), client = ClientRectOf(dialog);
    return {Width(outer) - Width(client), Height(outer) - Height(client)};
}

// A third of the free height goes above: that looks more central than the centre.
POINT CentredOver(const RECT& reference, const Box& outer)
{
    const RECT work = WorkAreaInPixels();
    return {StartWithin(reference.left, Width(reference), outer.width, 2, Width(work)),
            StartWithin(reference.top, Height(reference), outer.height, 3, Height(work))};
}

} // namespace

void SetDialogTitle(const char* text)
{
    CopyText(gParams->dialog.dialogTitle, text);
    if (gRuntime->dialogWindow)
        SetWindowTextA(gRuntime->dialogWindow, ExpandText(gParams->dialog.dialogTitle));
}

void AddDialogStyleBits(uint32_t bits)
{
    ChangeWindowStyle(gRuntime->dialogWindow, GWL_STYLE, 0, bits);
}

void RemoveDialogStyleBits(uint32_t bits)
{
    ChangeWindowStyle(gRuntime->dialogWindow, GWL_STYLE, bits, 0);
}

int SetDialogSizeLimits(int minWidth, int minHeight, int maxWidth, int maxHeight)
{
    const SIZE frame = FrameSize(gRuntime->dialogWindow);
    const auto outerWidth = [&](int units) { return units > 0 ? DialogUnitsToPixelsX(units) + frame.cx : 0; };
    const auto outerHeight = [&](int units) {
        return units > 0 ? DialogUnitsToPixelsY(units) + frame.cy : 0;
    };
    gMinTrackWidth = outerWidth(minWidth);
    gMinTrackHeight = outerHeight(minHeight);
    gMaxTrackWidth = outerWidth(maxWidth);
    gMaxTrackHeight = outerHeight(maxHeight);
    return 1;
}

void PlaceDialog(int relativeTo, int x, int y, int width, int height)
{
    HWND dialog = gRuntime->dialogWindow;
    if (!dialog)
        return;

    Box outer = DialogUnitsToPixels({x, y, width, height});
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (width >= 0 && height >= 0) {
        const SIZE frame = FrameSize(dialog);
        outer.width += frame.cx;
        outer.height += frame.cy;
        flags |= SWP_NOCOPYBITS;
    } else {
        const RECT current = ScreenRectOf(dialog);
        outer.width = Width(current);
        outer.height = Height(current);
        flags |= SWP_NOSIZE;
    }

    const RECT reference = relativeTo == FromParent ? ParentAreaOf(dialog) : ClientRectOf(GetDesktopWindow());
    POINT position = {reference.left + outer.x, reference.top + outer.y};
    if (x == Centred && y == Centred)
        position = CentredOver(reference, outer);
    else if (x < 0 || y < 0)
        flags |= SWP_NOMOVE;

    SetWindowPos(dialog, nullptr, position.x, position.y, outer.width, outer.height, flags);
}

void MaximizeDialog(int showType, int width, int height)
{
    if (!gRuntime->dialogWindow)
        return;

    const Box restored = DialogUnitsToPixels({0, 0, width, height});
    const RECT work = WorkAreaInPixels();
    const int left = (Width(work) - restored.width) / 2, top = (Height(work) - restored.height) / 2;

    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.rcNormalPosition = {left, top, left + restored.width, top + restored.height};
    if (showType == SW_SHOWMAXIMIZED) {
        gDialogWasMaximized = true;
        gDialogWasMinimized = false;
    }
    SetWindowPlacement(gRuntime->dialogWindow, &placement);
}

void SetDialogThemed(bool on)
{
    HWND dialog = gRuntime->dialogWindow;
    if (on && dialog)
        SetWindowRgn(dialog, nullptr, TRUE);
    gParams->dialog.dialogThemed = on;
    ApplyDialogTheme(dialog);
}

int ApplyDialogTheme(HWND window)
{
    // No names restore the standard theme; empty names match none.
    const wchar_t* names = gParams->dialog.dialogThemed ? nullptr : L"";
    return CallSetWindowTheme(window, names, names);
}
