#include "dialog/about.h"

#include "controls/child_windows.h"
#include "dialog/centring.h"
#include "dialog/lifecycle.h"
#include "engine/program.h"
#include "host/scoped.h"
#include "resources/ids.h"

namespace {

constexpr int UnnamedItem = 0xFFFF;

struct Banner {
    HBITMAP bitmap;
    BITMAP info;
    HDC dc;
    HGDIOBJ oldBitmap;
    RECT client;
};

Banner gBanner;

void CentreOverParent(HWND box)
{
    const RECT outer = ScreenRectOf(box), parent = ParentAreaOf(box);
    const int x = StartWithin(parent.left, Width(parent), Width(outer), 2, GetSystemMetrics(SM_CXSCREEN));
    const int y = StartWithin(parent.top, Height(parent), Height(outer), 2, GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(box, nullptr, std::max(x, 0), std::max(y, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LoadBanner(HWND box)
{
    gBanner.bitmap = LoadBitmapA(gModuleInstance, MAKEINTRESOURCEA(AboutBitmap));
    if (!gBanner.bitmap)
        return;
    GetObjectA(gBanner.bitmap, sizeof gBanner.info, &gBanner.info);
    gBanner.client = ClientRectOf(box);

    const ScopedDc boxDc(box);
    gBanner.dc = CreateCompatibleDC(boxDc);
    gBanner.oldBitmap = SelectObject(gBanner.dc, gBanner.bitmap);
    SetMapMode(gBanner.dc, GetMapMode(boxDc));
}

void ReleaseBanner()
{
    if (gBanner.bitmap) {
        SelectObject(gBanner.dc, gBanner.oldBitmap);
        DeleteObject(gBanner.bitmap);
        DeleteDC(gBanner.dc);
    }
    gBanner = {};
}

bool OnOpen(HWND box)
{
    CentreOverParent(box);
    LoadBanner(box);
    SetDlgItemTextA(box, AboutTextItem, gFilterProgram.aboutText());
    return true;
}

bool DrawBanner(HDC dc)
{
    if (!gBanner.bitmap)
        return false;
    const RECT& to = gBanner.client;
    const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, to.left, to.top, to.right, to.bottom, gBanner.dc, 0, 0, gBanner.info.bmWidth,
               gBanner.info.bmHeight, SRCCOPY);
    SetStretchBltMode(dc, oldMode);
    return true;
}

bool IsOwnItem(int item)
{
    return item == IDOK || item == AboutTextItem || item == UnnamedItem;
}

INT_PTR ColorItem(HDC dc, HWND item)
{
    if (!IsOwnItem(GetDlgCtrlID(item)))
        return FALSE;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
}

bool CloseOn(HWND box, int item)
{
    const bool closes = item == IDCANCEL || IsOwnItem(item);
    if (closes)
        EndDialog(box, item);
    return closes;
}

INT_PTR CALLBACK AboutDialogProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnOpen(box);
    case WM_ERASEBKGND: return DrawBanner(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return ColorItem(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_COMMAND: return CloseOn(box, LOWORD(wParam));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: return CloseOn(box, IDOK);
    case WM_DESTROY: ReleaseBanner(); return FALSE;
    default: return FALSE;
    }
}

HWND EditorWindow()
{
    const auto* record = reinterpret_cast<const AboutRecord*>(gGlobals->hostRecord);
    return record ? WindowOf(record->platformData) : nullptr;
}

} // namespace

int ShowAboutBox(FilterGlobals*, bool fromDialog)
{
    HWND owner = fromDialog ? gDialogWindow : EditorWindow();
    return int(DialogBoxParamA(gModuleInstance, AboutTemplate, owner, AboutDialogProc, fromDialog));
}
