#include <windows.h>

#include <commctrl.h>

#include "controls/state.h"
#include "dialog/events.h"
#include "resources/ids.h"
#include "tests/dialog/event_rig.h"

namespace {

constexpr int Id = 1;

HWND AddSlider(ControlKind kind, int32_t min, int32_t max, int32_t value)
{
    HWND slider = AddControl(Id, kind);
    SetControlRange(Id, min, max);
    SetControlLineStep(Id, 2);
    SetControlPageStep(Id, 15);
    SetControlValue(Id, value);
    return slider;
}

int ThumbOf(HWND slider)
{
    const bool isScrollBar = Control(Id).kind == ScrollBar || Control(Id).kind == ScrollBarWithEdit;
    return isScrollBar ? GetScrollPos(slider, SB_CTL) : Send(slider, TBM_GETPOS);
}

void Scroll(HWND slider, int code, UINT message = WM_HSCROLL)
{
    Send(GetParent(slider), message, code, slider);
}

void TurnWheel(HWND dialog, int delta)
{
    Send(dialog, WM_MOUSEWHEEL, MAKEWPARAM(0, delta));
}

Events ChangeFrom(int32_t previous, int32_t message)
{
    return {{Id, EvValueChanged, previous, message, 0, Control(Id).kind}};
}

} // namespace

TEST_CASE("scrolling steps the value within its range, in the range's direction")
{
    const struct {
        int32_t min, max, before;
        int code;
        int32_t after, thumb;
    } rows[] = {
        {0, 100, 40, SB_LINEUP, 38, 38}, {0, 100, 40, SB_LINEDOWN, 42, 42},
        {0, 100, 40, SB_PAGEUP, 25, 25}, {0, 100, 90, SB_PAGEDOWN, 100, 100},
        {-9, 100, 40, SB_TOP, -9, -9},   {0, 100, 40, SB_BOTTOM, 100, 100},
        {100, 0, 40, SB_LINEUP, 42, 58}, {100, 0, 40, SB_PAGEDOWN, 25, 75},
        {100, 0, 40, SB_TOP, 100, 0},    {1, INT32_MAX, INT32_MAX - 1, SB_PAGEDOWN, INT32_MAX, INT32_MAX},
    };
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const auto& row : rows) {
            CAPTURE(&row - rows);
            HWND slider = AddSlider(ScrollBarWithEdit, row.min, row.max, row.before);
            const UINT message = row.code % 2 ? WM_VSCROLL : WM_HSCROLL;
            Scroll(slider, row.code, message);

            CHECK(rig.TakeEvents() == ChangeFrom(row.before, message));
            CHECK(GetControlValue(Id) == row.after);
            CHECK(ThumbOf(slider) == row.thumb);
            CHECK(TextOf(Control(Id).editWindow) == std::to_string(row.after));
            CHECK(TakeActionTimers(dialog) == Timers{ControlActionTimer});
        }
    });
}

TEST_CASE("a thumb's position is read from its window, whole, and mirrored in a reversed range")
{
    EventRig rig;
    rig.InDialog([&](HWND) {
        for (const auto& [min, max, value] : {std::tuple{0, 100000, 70000}, {100000, 0, 30000}}) {
            HWND scrollBar = AddSlider(ScrollBar, min, max, 5);
            SetScrollPos(scrollBar, SB_CTL, 70000, FALSE);
            Scroll(scrollBar, SB_THUMBPOSITION);
            CHECK(GetControlValue(Id) == value);
        }
        for (const ControlKind kind : {TrackBar, TrackBarWithEdit}) {
            HWND trackBar = AddSlider(kind, 0, 100000, 5);
            Send(trackBar, TBM_SETPOS, TRUE, 70000);
            Scroll(trackBar, TB_THUMBTRACK);
            CHECK(GetControlValue(Id) == 70000);

            Send(trackBar, WM_KEYDOWN, VK_RIGHT);
            CHECK(GetControlValue(Id) == 70002);
            CHECK(ThumbOf(trackBar) == 70002);
        }
    });
}

TEST_CASE("the action follows a dragged thumb with live tracking or with Shift, but not with both")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const auto& [live, shifted, follows] : {std::tuple{false, false, false},
                                                     {false, true, true},
                                                     {true, false, true},
                                                     {true, true, false}}) {
            CAPTURE(live);
            CAPTURE(shifted);
            HWND slider = AddControl(Id, TrackBar, "", 0, live ? uint32_t(LiveTracking) : 0);
            const HeldKey shift(VK_SHIFT, shifted);
            Send(slider, TBM_SETPOS, TRUE, 60);
            Scroll(slider, SB_THUMBTRACK);
            CHECK(rig.TakeEvents() == ChangeFrom(0, WM_HSCROLL));
            CHECK(TakeActionTimers(dialog).size() == size_t(follows));

            // Letting go changes nothing, and still asks for the action.
            Scroll(slider, SB_THUMBPOSITION);
            CHECK(rig.TakeEvents() == Events{});
            CHECK(TakeActionTimers(dialog) == Timers{ControlActionTimer});
        }
    });
}

TEST_CASE("the end of a scroll, and scrolling that is no control's, do nothing")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        Scroll(AddSlider(ScrollBar, 0, 100, 40), SB_ENDSCROLL);
        Scroll(DialogItem(ProgressItem), SB_LINEDOWN);
        Send(dialog, WM_VSCROLL, SB_LINEDOWN);
        CHECK(rig.TakeEvents() == Events{});
        CHECK(TakeActionTimers(dialog) == Timers{});
    });
}

TEST_CASE("steps in a row share one action, that of the last control, even if the program handles them")
{
    EventRig rig;
    rig.program.control = [](const ControlEvent&) { return 1; };
    rig.InDialog([&](HWND dialog) {
        HWND first = AddControl(2, ScrollBar);
        SetControlAction(2, ActionCancel);
        HWND last = AddSlider(ScrollBar, 0, 100, 40);
        for (HWND slider : {first, last, last})
            Scroll(slider, SB_LINEDOWN);
        CHECK(rig.TakePasses() == 0);

        CHECK(WaitUntil([&] { return rig.TakePasses() == 1; }));
        CHECK(TakeActionTimers(dialog) == Timers{});
        CHECK(IsWindowVisible(dialog));
    });
}

TEST_CASE("a step that makes the program close the dialog has no action")
{
    EventRig rig;
    rig.program.control = [](const ControlEvent& event) {
        return event.code == EvValueChanged && RunControlAction(ActionCancel);
    };
    rig.InDialog([&](HWND) {
        HWND slider = AddSlider(ScrollBar, 0, 100, 40);
        SetControlAction(Id, ActionRefit);
        Scroll(slider, SB_LINEDOWN);
        CHECK(rig.TakeEvents() == ChangeFrom(40, WM_HSCROLL));
    });
}

TEST_CASE("the wheel moves the focused slider by a page a message")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const ControlKind kind : {ScrollBarWithEdit, ScrollBar, TrackBar, TrackBarWithEdit}) {
            CAPTURE(kind);
            HWND slider = AddSlider(kind, 0, 100, 40);
            SetFocus(slider);
            for (const auto& [delta, before, after] : {std::tuple{-1, 40, 55}, {360, 55, 40}, {0, 40, 25}}) {
                TurnWheel(dialog, delta);
                CHECK(rig.TakeEvents() == ChangeFrom(before, WM_MOUSEWHEEL));
                CHECK(GetControlValue(Id) == after);
                CHECK(ThumbOf(slider) == after);
            }
            CHECK(TakeActionTimers(dialog) == Timers{WheelActionTimer});
        }

        TurnWheel(dialog, -WHEEL_DELTA);
        {
            const HeldKey shift(VK_SHIFT);
            TurnWheel(dialog, -WHEEL_DELTA);
            CHECK(TakeActionTimers(dialog) == Timers{ControlActionTimer});
        }

        // As it really comes: to the window with the focus.
        SetFocus(AddSlider(ScrollBar, 0, 100, 0));
        for (int notch = 0; notch < 5; ++notch)
            TurnWheel(GetFocus(), -WHEEL_DELTA);
        CHECK(GetControlValue(Id) == 75);
        CHECK(rig.TakePasses() == 0);
        CHECK(WaitUntil([&] { return rig.TakePasses() == 1; }));
        CHECK(TakeActionTimers(dialog) == Timers{});

        SetFocus(AddControl(2, PushButton));
        rig.Forget();
        TurnWheel(dialog, -WHEEL_DELTA);
        CHECK(rig.TakeEvents() == Events{});
    });
}

TEST_CASE("the program hears the mouse enter, cross and leave the controls that asked")
{
    constexpr int Entered = 1, Beneath = 11, Crossed = 2, Both = 3, Disabled = 4, Tabs = 5;
    using Story = std::vector<std::pair<int, int>>;
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        AddControl(Entered, TextLabel, "", 0, EnterLeaveEvents);
        AddControl(Beneath, TextLabel, "", 0, MouseOverEvents);
        AddControl(Crossed, TextLabel, "", 0, MouseOverEvents);
        AddControl(Both, TextLabel, "", 0, EnterLeaveEvents | MouseOverEvents);
        AddControl(Disabled, TextLabel, "", 0, EnterLeaveEvents | MouseOverEvents);
        SetControlState(Disabled, StateVisible);
        CreateControl(Tabs, TabControl, "a\nb", 320, 90, 150, 60, 0, 0, EnterLeaveEvents);

        const auto over = [](int id) { return CentreOf(Control(id).mainWindow); };
        const RECT tabs = ScreenRectOf(Control(Tabs).mainWindow);
        const struct {
            POINT point;
            Story story;
        } moves[] = {
            {over(Entered), {{Entered, EvMouseEnter}}},
            {over(Entered), {}},
            {over(Crossed), {{Crossed, EvMouseOver}}},
            {over(Both), {{Both, EvMouseOver}, {Entered, EvMouseLeave}, {Both, EvMouseEnter}}},
            {over(Disabled), {{Both, EvMouseLeave}}},
            {over(Tabs), {}},
            {{tabs.right - 5, tabs.top + 5}, {}},
            {{tabs.left + 5, tabs.top + 5}, {{Tabs, EvMouseEnter}}},
            {{tabs.left + 5, tabs.bottom - 5}, {{Tabs, EvMouseLeave}}},
        };
        for (auto [point, story] : moves) {
            Events expected;
            for (const auto& [id, code] : story)
                expected.push_back({id, code, 0, WM_MOUSEMOVE, 0, Control(id).kind});
            ScreenToClient(dialog, &point);
            Send(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
            CHECK(rig.TakeEvents() == expected);
        }
    });
}

TEST_CASE("the mouse is found over a control that keeps its messages, but only when it moves")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        const auto moveTo = [](POINT point) { SetCursorPos(point.x, point.y); };
        const auto poll = [&] {
            Send(dialog, WM_TIMER, HoverPollTimer);
            return rig.TakeEvents();
        };
        SetForegroundWindow(dialog);
        moveTo(CentreOf(AddControl(Id, PushButton, "", 0, MouseOverEvents)));
        CHECK(WaitUntil([&] { return !rig.program.EventsWith(EvMouseOver).empty(); }));
        CHECK(rig.TakeEvents() == Events{{Id, EvMouseOver, 0, WM_TIMER, 0, PushButton}});
        CHECK(poll() == Events{});

        const auto ofPreview = [](ControlEventCode code) {
            return ControlEvent{PreviewControl, code, 0, WM_TIMER, 0, Control(PreviewControl).kind};
        };
        moveTo(CentreOf(DialogItem(PreviewItem)));
        CHECK(poll() == Events{ofPreview(EvMouseOver), ofPreview(EvMouseEnter)});

        const Scoped<HWND, DestroyWindow> other(CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 1100, 900,
                                                              20, 20, nullptr, nullptr, nullptr, nullptr));
        SetForegroundWindow(other.get());
        moveTo({0, 0});
        CHECK(poll() == Events{});
        SetForegroundWindow(dialog);
        CHECK(poll() == Events{ofPreview(EvMouseLeave)});
    });
}

TEST_CASE("a dragged thumb that loses the mouse gets its action, though no release is reported")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        HWND slider = AddControl(0, ScrollBar);
        SetCapture(slider);
        Send(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 71), slider);
        const auto timersAfterPoll = [=] {
            Send(dialog, WM_TIMER, HoverPollTimer);
            return TakeActionTimers(dialog);
        };
        CHECK(timersAfterPoll() == Timers{});
        ReleaseCapture();
        CHECK(timersAfterPoll() == Timers{ControlActionTimer});
        CHECK(timersAfterPoll() == Timers{});
    });
}
