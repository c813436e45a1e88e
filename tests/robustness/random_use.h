// A restless user in the dialogs of the four full filters.
#pragma once

#include <random>

#include "controls/control_record.h"
#include "dialog/timers.h"
#include "resources/ids.h"
#include "tests/support/expected.h"
#include "tests/support/preview_images.h"
#include "tests/support/rig.h"

// The right and bottom of the selection also serve as the size of the image, so it always reaches
// the far edges.
struct Subject {
    Rect32 selection;
    int actions;
};

// Each of the eight pairs of filter and depth gets a dialog on each: 5,000 actions in all.
constexpr Subject Subjects[] = {
    {{0, 0, 12, 1212}, 150},  // At a third it fills the first dialog's preview to the pixel, in Wine's font.
    {{11, 0, 16, 2000}, 150}, // These two are reduced to nothing by the zoom that their width asks for.
    {{1, 0, 3, 800}, 150},    {{0, 0, 6, 700}, 150},
    {{3, 5, 330, 30}, 25}, // Rows are what makes a pass slow.
};

// What an action needs to know of the open dialog. The generator is shared by reference, so one
// seed fixes the whole sequence of actions. The handles are looked up from dialog, which therefore
// has to be declared before them; edit is null in a dialog without such an item.
struct Visit {
    std::minstd_rand& random;
    HWND dialog;
    HWND setting = GetDlgItem(dialog, MainItemBase);
    HWND edit = GetDlgItem(dialog, EditItemBase);

    // Both ends are included: Between(-3, 3) has seven outcomes, and a remainder of 5 gives 2.
    int Between(int low, int high) { return low + int((random() >> 4) % unsigned(high - low + 1)); }
    bool OneIn(int count) { return Between(1, count) == 1; }

    template <class Choice>
    Choice OneOf(std::initializer_list<Choice> choices)
    {
        return choices.begin()[Between(0, int(choices.size()) - 1)];
    }

    // Now and then well outside the window, where a captured mouse can go.
    LPARAM Somewhere()
    {
        const RECT client = ClientRectOf(dialog);
        const int beyond = OneIn(8) ? 2000 : 0;
        // Two declarators, so x is drawn before y and a seed leads to the same point each time.
        // Negative values survive as signed 16-bit halves of the LPARAM.
        const int x = Between(-beyond, client.right + beyond), y = Between(-beyond, client.bottom + beyond);
        return MAKELPARAM(x, y);
    }
};

inline void Hold(int key)
{
    // Replaces the whole key table of this thread, so any key held before is released. Hold(0)
    // marks no real key and thus lets go of everything.
    BYTE keys[256] = {};
    keys[key] = 0x80;
    SetKeyboardState(keys);
}

inline void Notify(HWND control, int notification)
{
    // Sends the parent what the control itself would send, without any input reaching the control.
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                 reinterpret_cast<LPARAM>(control));
}

inline void PressKey(HWND window, int key)
{
    // Sent straight to the window, past the message loop: no WM_CHAR follows and the dialog does
    // not treat Tab or Return specially.
    SetFocus(window);
    SendMessageA(window, WM_KEYDOWN, key, 0);
    SendMessageA(window, WM_KEYUP, key, 0);
}

// Presses and releases do not come in pairs, so the other actions also meet drags in progress.
inline void ClickDialog(Visit& visit)
{
    const UINT message = visit.OneOf<UINT>(
        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE});
    SendMessageA(visit.dialog, message, 0, visit.Somewhere());
}

// Not the link, which would start a browser, nor the buttons that close the dialog.
inline void ClickControl(Visit& visit)
{
    if (HWND label = GetDlgItem(visit.dialog, LabelItemBase))
        Notify(label, visit.OneOf({STN_CLICKED, STN_DBLCLK}));
    else if (visit.OneIn(3))
        Notify(GetDlgItem(visit.dialog, MainItemBase + 24), STN_CLICKED);
    else
        PressKey(visit.setting, VK_SPACE);
}

inline void Scroll(Visit& visit)
{
    PressKey(visit.setting,
             visit.OneOf({VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END}));
}

inline void TurnWheel(Visit& visit)
{
    SetFocus(visit.setting);
    // Whole notches, zero among them. One notch back is -120, which travels in the high word as
    // 0xFF88.
    const int delta = visit.Between(-3, 3) * WHEEL_DELTA;
    SendMessageA(visit.setting, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
}

inline void Type(Visit& visit)
{
    // Without an edit the characters go to the setting control, and the selecting message below
    // has no window to reach.
    HWND target = visit.edit ? visit.edit : visit.setting;
    SetFocus(target);
    if (visit.OneIn(2))
        SendMessageA(visit.edit, EM_SETSEL, 0, -1);

    // Allows an empty edit, leading zeros, a lone minus sign, numbers out of range such as 999,
    // and characters that are no digits.
    constexpr std::string_view Keys = "01122345678999-\b\b\r GMY";
    for (int left = visit.Between(1, 4); left > 0; --left)
        SendMessageA(target, WM_CHAR, Keys[visit.Between(0, Keys.size() - 1)], 0);
}

inline void Zoom(Visit& visit)
{
    HWND button = GetDlgItem(visit.dialog, visit.OneOf({ZoomInItem, ZoomOutItem}));
    // A user cannot click a disabled button, but Notify would get through regardless.
    if (IsWindowEnabled(button))
        Notify(button, BN_CLICKED);
}

inline void Drag(Visit& visit)
{
    SendMessageA(visit.dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    for (int left = visit.Between(0, 2); left > 0; --left) {
        SendMessageA(visit.dialog, WM_MOUSEMOVE, MK_LBUTTON, visit.Somewhere());
        // Paints between moves, so that each position is really drawn.
        UpdateWindow(visit.dialog);
    }
    SendMessageA(visit.dialog, WM_LBUTTONUP, 0, visit.Somewhere());
}

inline void ClickPreview(Visit& visit)
{
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP})
        SendMessageA(visit.dialog, message, 0, MAKELPARAM(100, 100));
}

inline void LoseMouse(Visit& visit)
{
    SendMessageA(visit.dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    SendMessageA(visit.dialog, WM_MOUSEMOVE, MK_LBUTTON, visit.Somewhere());
    // The drag has to end without any release of the button.
    SendMessageA(visit.dialog, WM_CANCELMODE, 0, 0);
}

inline void PressTab(Visit& visit)
{
    // Moves the focus on to the next control, so the one left behind sees the loss.
    SendMessageA(visit.dialog, WM_NEXTDLGCTL, 0, FALSE);
}

// Now and then the list stays open for the next action.
inline void BrowseList(Visit& visit)
{
    PressKey(visit.setting, VK_F4);
    for (int left = visit.Between(0, 3); left > 0; --left)
        Scroll(visit);
    // Shift is the choice meant to leave the list open. Tab needs PressTab, because a key sent
    // directly does not move the focus.
    if (const int key = visit.OneOf({VK_TAB, VK_ESCAPE, VK_F4, VK_RETURN, VK_SHIFT}); key == VK_TAB)
        PressTab(visit);
    else
        PressKey(visit.setting, key);
}

inline void Resize(Visit& visit)
{
    if (visit.OneIn(6)) {
        ShowWindow(visit.dialog, IsZoomed(visit.dialog) ? SW_RESTORE : SW_MAXIMIZE);
        return;
    }
    // A size is set only on a restored window.
    if (IsZoomed(visit.dialog))
        ShowWindow(visit.dialog, SW_RESTORE);

    const int width = visit.Between(300, 600), height = visit.Between(300, 500);
    SetWindowPos(visit.dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // SetWindowPos does not send this message. Leaving it out one time in four looks like a resize
    // still under way.
    if (!visit.OneIn(4))
        SendMessageA(visit.dialog, WM_EXITSIZEMOVE, 0, 0);
}

inline void ActAtRandom(Visit& visit)
{
    // One action in eight has a key held, Shift twice as often as Control.
    Hold(visit.OneIn(8) ? visit.OneOf({VK_SHIFT, VK_SHIFT, VK_CONTROL}) : 0);
    // Repeats are weights: of twenty entries, Scroll and Zoom have three each.
    visit.OneOf({ClickDialog, ClickDialog, ClickControl, Scroll,    Scroll,   Scroll,    TurnWheel,
                 TurnWheel,   Type,        Type,         Zoom,      Zoom,     Zoom,      Drag,
                 Drag,        Resize,      ClickPreview, LoseMouse, PressTab, BrowseList})(visit);
    Hold(0);

    // Otherwise the next action comes before the window has been painted.
    if (visit.OneIn(2))
        PumpMessages();
}

// Scroll position, check state and list index each equal the filter's setting, so no conversion is
// needed.
inline int32_t ShownSetting(const std::string& filter, HWND setting)
{
    if (filter == "Tintflip")
        return GetScrollPos(setting, SB_CTL);
    return Send(setting, filter == "Dichrosim" ? BM_GETCHECK : CB_GETCURSEL);
}

// Lets go of the mouse, the list and the edit, and has the timers that are running fall due.
inline void ComeToRest(Visit& visit)
{
    // Releasing the mouse and leaving the control come before the timers, so a timer they set is
    // caught below too.
    if (GetCapture() == visit.dialog)
        SendMessageA(visit.dialog, WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    if (GetFocus() == visit.edit || Send(visit.setting, CB_GETDROPPEDSTATE))
        PressTab(visit);
    for (const DialogTimer timer : {PreviewRefreshTimer, WheelActionTimer, ControlActionTimer}) {
        // KillTimer succeeds only for a timer that exists. Its message is then delivered by hand,
        // which saves the wait and prevents a second firing.
        if (KillTimer(visit.dialog, timer))
            SendMessageA(visit.dialog, WM_TIMER, timer, 0);
    }
    UpdateWindow(visit.dialog);
}

// The picture in the middle of the preview item, framed, and nothing around it.
inline Image ExpectedItem(const RECT& item, const Image& picture, bool hiDpi)
{
    // In HiDPI a length above 4 is cut to a multiple of 4: 30 becomes 28, while 3 stays.
    const auto drawn = [=](int length) { return hiDpi && length > 4 ? length / 4 * 4 : length; };
    // Centred by the full width, cut only at the right: a picture 30 wide in an item of 200 starts
    // at 85 and ends at 113 in HiDPI.
    const int left = (Width(item) - picture.width) / 2, right = left + drawn(picture.width);
    const int top = (Height(item) - picture.height) / 2, bottom = top + drawn(picture.height);
    const Image blended = OverCheckerboard(InEightBits(picture, ModeRgb), hiDpi ? 192 : 204);

    Image expected(Width(item), Height(item));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (uint8_t *pixel = expected.bytes.data(), *end = pixel + expected.bytes.size(); pixel < end;
         pixel += 3)
        memcpy(pixel, &face, 3);

    // Runs one pixel past the picture on each side, and those pixels become the black frame. An
    // empty picture gets no frame.
    for (int y = top - 1; y <= bottom && !picture.bytes.empty(); ++y) {
        for (int x = left - 1; x <= right; ++x) {
            const bool inside = x >= left && x < right && y >= top && y < bottom;
            for (int plane = 0; plane < 3; ++plane)
                expected.Set(x, y, plane, inside ? blended.At(x - left, y - top, plane) : 0);
        }
    }
    return expected;
}

// At rest the controls and the preview show the value that OK would apply, and no box has appeared.
inline int32_t CheckAtRest(ModuleRig& rig, const std::string& filter, Visit& visit)
{
    // Anything still pending would make the controls and the preview disagree for a moment, so it
    // is settled first.
    ComeToRest(visit);
    const int32_t shown = ShownSetting(filter, visit.setting);
    CHECK(rig.Parameters().controls[0].value == shown);
    if (visit.edit)
        CHECK(TextOf(visit.edit) == std::to_string(shown));

    const Request& request = rig.editor.requests.back();
    INFO(request.in, " at zoom ", request.zoom);
    // Whole-number division: zoom 3 shows as 33%.
    CHECK(TextOf(GetDlgItem(visit.dialog, ZoomTextItem)) == std::to_string(100 / request.zoom) + "%");

    // The image is reduced first and filtered afterwards, from the area and zoom that the module
    // last asked for.
    const Image picture = Expected(filter, Sampled(rig.editor.image, request.in, request.zoom), shown);
    const RECT item = RectWithin(GetDlgItem(visit.dialog, PreviewItem), visit.dialog);
    const Image seen = Screenshot(visit.dialog, item);
    CHECK(Difference(seen, ExpectedItem(item, picture, rig.editor.hiDpi)) == "");
    CHECK(rig.TakeBoxTexts() == Texts{});
    return shown;
}

inline void UseAtRandom(ModuleRig& rig, const std::string& filter, ImageMode mode, const Subject& subject,
                        unsigned seed)
{
    const Rect32& selection = subject.selection;
    INFO(filter, " in mode ", int(mode), " on ", selection, " with seed ", seed);
    std::minstd_rand random(seed);

    // Odd seeds add a fourth plane and every third seed uses HiDPI, so six seeds in a row cover
    // all the combinations.
    const Image original = NoiseImage(selection.right, selection.bottom, 3 + int(seed % 2), mode, seed);
    rig.editor.Open(original);
    rig.editor.Select(selection);
    rig.editor.hiDpi = seed % 3 == 0;

    int32_t shown = 0;
    const auto script = [&](HWND dialog) {
        Visit visit = {random, dialog};
        // Checked before any action, so that a wrong opening state is not blamed on one.
        CheckAtRest(rig, filter, visit);
        CHECK_FALSE(IsEmpty(rig.editor.requests.back().in));
        ClickPreview(visit);
        CheckAtRest(rig, filter, visit);

        for (int action = 0; action < subject.actions; ++action) {
            CAPTURE(action);
            ActAtRandom(visit);
            if (visit.OneIn(6))
                CheckAtRest(rig, filter, visit);
        }
        shown = CheckAtRest(rig, filter, visit);
    };
    REQUIRE(rig.InDialog(script, IDOK) == 0);

    // Stops here if nothing was recorded, since the next line reads through it.
    REQUIRE(rig.editor.recorded);
    CHECK(rig.editor.recorded->at(0) == ControlItem(0, shown));
    // With the selection as area, pixels outside it are expected to stay as they were.
    CHECK(Difference(rig.editor.image, Expected(filter, original, shown, selection)) == "");
    CHECK(rig.TakeBoxTexts() == Texts{});
    CHECK(rig.TakeFaults().empty());
}

inline void UseEveryDialogAtRandom(ImageMode mode, unsigned seed)
{
    SetCursorPos(0, 0); // The real mouse would take part in the drags.
    for (const char* filter : FullFilters) {
        ModuleRig rig(filter);
        // Each dialog takes a new seed, and the module stays loaded for all subjects of its
        // filter.
        for (const Subject& subject : Subjects)
            UseAtRandom(rig, filter, mode, subject, seed++);
    }
}
