#include "dialog/scrolling.h"

#include <commctrl.h>
#include <utility>

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/values.h"
#include "dialog/events.h"
#include "dialog/timers.h"

namespace {

constexpr UINT ScrollSettleTime = 20;
constexpr UINT WheelSettleTime = 500;

// The slider whose action waits for its thumb to be let go.
HWND gHeldSlider;

bool IsShiftDown()
{
    return GetKeyState(VK_SHIFT) < 0;
}

// The message itself has room for only 16 bits of the position.
int32_t ThumbPosition(const ControlRecord& control, HWND slider, int16_t reported)
{
    if (!IsScrollBar(control.kind))
        return Send(slider, TBM_GETPOS);

    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS;
    return GetScrollInfo(slider, SB_CTL, &info) ? info.nTrackPos : reported;
}

int32_t ScrolledValue(const ControlRecord& control, HWND slider, int code, int16_t position)
{
    const int64_t value = control.value;
    switch (code) {
    case SB_LINEUP: return Saturate(value - control.lineStep);
    case SB_LINEDOWN: return Saturate(value + control.lineStep);
    case SB_PAGEUP: return Saturate(value - control.pageStep);
    case SB_PAGEDOWN: return Saturate(value + control.pageStep);
    case SB_TOP: return control.minValue;
    case SB_BOTTOM: return control.maxValue;
    default: return MirrorIfReversed(control, ThumbPosition(control, slider, position));
    }
}

bool TakesWheel(const ControlRecord& control)
{
    return control.inUse && control.state == StateNormal &&
           (IsScrollBar(control.kind) || IsTrackBar(control.kind)) && control.mainWindow &&
           control.mainWindow == GetFocus();
}

} // namespace

bool OnScroll(UINT message, HWND slider, int code, int16_t position)
{
    const int id = slider ? GetDlgCtrlID(slider) - MainItemBase : -1;
    if (!IsControlId(id) || code > SB_BOTTOM)
        return false;

    // The record is written first, so that a trackbar, which has moved already, is left where it is.
    ControlRecord& control = Control(id);
    const int32_t previous = std::exchange(control.value, ScrolledValue(control, slider, code, position));
    if (control.value != previous) {
        SetControlValue(id, control.value);
        if (GetFocus() == control.editWindow)
            RewriteBuddyEdit(id);
        SendControlEvent(id, EvValueChanged, previous, message);
    }

    const bool waits = code == SB_THUMBTRACK && IsShiftDown() == bool(control.properties & LiveTracking);
    gHeldSlider = waits && GetCapture() == slider ? slider : nullptr;
    if (!waits)
        ScheduleControlAction(id, ControlActionTimer, ScrollSettleTime);
    return true;
}

void PollHeldSlider()
{
    if (!gHeldSlider || GetCapture() == gHeldSlider)
        return;
    const int id = GetDlgCtrlID(std::exchange(gHeldSlider, nullptr)) - MainItemBase;
    if (IsControlId(id))
        ScheduleControlAction(id, ControlActionTimer, ScrollSettleTime);
}

void OnMouseWheel(int delta)
{
    for (int id = 0; id < ControlCount; ++id) {
        const ControlRecord& control = Control(id);
        if (!TakesWheel(control))
            continue;

        const int32_t previous =
            SetControlValue(id, ScrolledValue(control, nullptr, delta < 0 ? SB_PAGEDOWN : SB_PAGEUP, 0));
        SendControlEvent(id, EvValueChanged, previous, WM_MOUSEWHEEL);
        StopTimer(WheelActionTimer);
        if (IsShiftDown())
            ScheduleControlAction(id, ControlActionTimer, ScrollSettleTime);
        else
            ScheduleControlAction(id, WheelActionTimer, WheelSettleTime);
    }
}
