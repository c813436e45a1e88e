#include "dialog/hover.h"

#include <commctrl.h>

#include "controls/child_windows.h"
#include "controls/store.h"
#include "dialog/events.h"
#include "resources/ids.h"

namespace {

constexpr int NoControl = -1;

int gHoveredControl = NoControl;
POINT gLastHoverPoint;

RECT HoverRect(int id)
{
    const ControlRecord& control = Control(id);
    RECT rect = ScreenRectOf(id == PreviewControl ? DialogItem(PreviewItem) : control.mainWindow);

    // Only the strip of tabs counts, not the page with other controls on it.
    if (control.kind == TabControl) {
        RECT lastTab = {};
        Send(control.mainWindow, TCM_GETITEMRECT, Send(control.mainWindow, TCM_GETITEMCOUNT) - 1, &lastTab);
        rect.right = rect.left + lastTab.right - 1;
        rect.bottom = rect.top + lastTab.bottom - 1;
    }
    return rect;
}

int HoverControlAt(POINT screenPoint)
{
    for (int id = 0; id < ControlCount; ++id) {
        if (!IsListeningFor(id, EnterLeaveEvents | MouseOverEvents))
            continue;
        const RECT rect = HoverRect(id);
        if (PtInRect(&rect, screenPoint))
            return id;
    }
    return NoControl;
}

} // namespace

void ScanHover(POINT screenPoint, UINT message)
{
    const int id = HoverControlAt(screenPoint);
    if (id == NoControl) {
        LeaveHoveredControl(message);
        return;
    }

    if (Control(id).properties & MouseOverEvents)
        SendControlEvent(id, EvMouseOver, 0, message);
    if ((Control(id).properties & EnterLeaveEvents) && id != gHoveredControl) {
        LeaveHoveredControl(message);
        gHoveredControl = id;
        SendControlEvent(id, EvMouseEnter, 0, message);
    }
}

void PollHover(HWND dialog)
{
    POINT cursor;
    if (GetForegroundWindow() != dialog || !GetCursorPos(&cursor))
        return;
    if (cursor.x == gLastHoverPoint.x && cursor.y == gLastHoverPoint.y)
        return;
    ScanHover(cursor, WM_TIMER);
    gLastHoverPoint = cursor;
}

void LeaveHoveredControl(UINT message)
{
    if (gHoveredControl != NoControl)
        SendControlEvent(gHoveredControl, EvMouseLeave, 0, message);
    gHoveredControl = NoControl;
}
