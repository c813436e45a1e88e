// For tests of what the dialog tells the filter program, and of what it does next.
#pragma once

#include <utility>

#include "controls/create.h"
#include "controls/store.h"
#include "controls/values.h"
#include "dialog/timers.h"
#include "host/globals.h"
#include "tests/support/rig.h"

using Events = std::vector<ControlEvent>;
using Timers = std::vector<UINT_PTR>;

struct EventRig : Rig {
    // In the screen's corner the mouse hovers over nothing.
    explicit EventRig(Image image = NoiseImage(16, 12)) : Rig(std::move(image)) { SetCursorPos(0, 0); }

    // Since the last call, and without those of painting, which come when they like.
    Events TakeEvents()
    {
        std::erase_if(program.controlEvents,
                      [](const ControlEvent& event) { return event.code == EvPainted; });
        return std::exchange(program.controlEvents, {});
    }

    // The preview passes since the last call.
    int TakePasses()
    {
        return int(std::ranges::count(std::exchange(program.events, {}), FilterEventAfterRun));
    }

    void Forget()
    {
        TakeEvents();
        TakePasses();
    }
};

// To the right of the preview, each id in a row of its own.
inline HWND AddControl(int id, ControlKind kind, const char* text = "", uint32_t style = 0,
                       uint32_t properties = 0)
{
    CHECK(CreateControl(id, kind, text, 320, id % 10 * 16, 90, 14, style, 0, properties));
    return Control(id).mainWindow;
}

// As the window would notify its dialog.
inline void SendCommand(HWND sender, int notification)
{
    Send(GetParent(sender), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(sender), notification), sender);
}

// Which of the timers for a delayed action are running. Stops them.
inline Timers TakeActionTimers(HWND dialog)
{
    Timers running = {WheelActionTimer, ControlActionTimer};
    std::erase_if(running, [=](UINT_PTR timer) { return !KillTimer(dialog, timer); });
    return running;
}

inline POINT CentreOf(HWND window)
{
    const RECT rect = ScreenRectOf(window);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Holds the key down for the scope, as seen by both of the ways to ask.
class HeldKey {
public:
    explicit HeldKey(BYTE key, bool held = true) : key_(key) { Set(held); }
    ~HeldKey() { Set(false); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

private:
    void Set(bool down) const
    {
        keybd_event(key_, 0, down ? 0 : KEYEVENTF_KEYUP, 0);
        for (MSG message; PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);)
            continue;
    }

    BYTE key_;
};
