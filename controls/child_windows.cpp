#include "controls/child_windows.h"

#include "engine/runtime_record.h"

namespace {

bool RedrawDialogPart(const RECT* part)
{
    // The erasing wipes the controls too, and Wine would leave them blank until the next message loop.
    constexpr UINT AtOnce = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN;
    return gRuntime->dialogWindow && RedrawWindow(gRuntime->dialogWindow, part, nullptr, AtOnce);
}

RECT Mapped(RECT rect, HWND from, HWND to)
{
    MapWindowPoints(from, to, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

HWND DialogItem(int item)
{
    return gRuntime->dialogWindow ? GetDlgItem(gRuntime->dialogWindow, item) : nullptr;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect;
    return window && GetWindowRect(window, &rect) ? rect : RECT{};
}

RECT ClientRectOf(HWND window)
{
    RECT rect;
    return window && GetClientRect(window, &rect) ? rect : RECT{};
}

RECT RectWithin(HWND window, HWND reference)
{
    return Mapped(ScreenRectOf(window), HWND_DESKTOP, reference);
}

RECT ParentAreaOf(HWND window)
{
    HWND parent = GetParent(window);
    if (!parent)
        parent = GetDesktopWindow();
    return Mapped(ClientRectOf(parent), parent, HWND_DESKTOP);
}

bool MoveWindowTo(HWND window, const Box& pixels)
{
    return window && SetWindowPos(window, nullptr, pixels.x, pixels.y, pixels.width, pixels.height,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

bool ChangeWindowStyle(HWND window, int index, uint32_t remove, uint32_t add)
{
    if (!window)
        return false;
    SetWindowLongA(window, index, LONG((GetWindowLongA(window, index) & ~remove) | add));
    return SetWindowPos(window, nullptr, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

bool Repaint(HWND window)
{
    return window && InvalidateRect(window, nullptr, TRUE) && UpdateWindow(window);
}

bool RedrawDialog()
{
    return RedrawDialogPart(nullptr);
}

bool RedrawDialogUnder(HWND window)
{
    const RECT part = RectWithin(window, gRuntime->dialogWindow);
    return window && RedrawDialogPart(&part);
}
