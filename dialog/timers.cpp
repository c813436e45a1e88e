#include "dialog/timers.h"

#include "controls/store.h"
#include "dialog/events.h"
#include "dialog/hover.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_zoom.h"
#include "dialog/scrolling.h"
#include "dialog/variant.h"

namespace {

int gActionControl;

} // namespace

bool RestartTimer(DialogTimer timer, UINT milliseconds)
{
    StopTimer(timer);
    return gDialogWindow && SetTimer(gDialogWindow, timer, milliseconds, nullptr);
}

void StopTimer(DialogTimer timer)
{
    if (gDialogWindow)
        KillTimer(gDialogWindow, timer);
}

void SchedulePreviewPass(UINT milliseconds)
{
    if (!RestartTimer(PreviewRefreshTimer, milliseconds))
        OnTimer(gDialogWindow, PreviewRefreshTimer);
}

void ScheduleControlAction(int id, DialogTimer timer, UINT milliseconds)
{
    gActionControl = id;
    if (gDialogWindow && !RestartTimer(timer, milliseconds))
        RunControlAction(Control(id).action);
}

bool OnTimer(HWND dialog, UINT_PTR timer)
{
    // A message box can keep a closed dialog's window, and its timers, alive for a while.
    if (!gDialogWindow)
        return false;

    switch (timer) {
    case PreviewRefreshTimer:
        StopTimer(PreviewRefreshTimer);
        RunPreviewPass();
        OnTimedPassDone();
        return true;
    case HoverPollTimer:
        PollHover(dialog);
        PollHeldSlider();
        return true;
    case WheelActionTimer:
    case ControlActionTimer:
        StopTimer(DialogTimer(timer));
        RunControlAction(Control(gActionControl).action);
        return true;
    default:
        if (timer - FilterTimerBase >= FilterTimerCount)
            return false;
        SendControlEvent(int(timer - FilterTimerBase), EvTimer, 0, WM_TIMER);
        return true;
    }
}
