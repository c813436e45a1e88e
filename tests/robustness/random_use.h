// A restless user in the dialogs of the four full filters.
#pragma once

#include <random>

#include "controls/control_record.h"
#include "resources/ids.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

// Each of the eight pairs of filter and depth gets five dialogs: 5,000 actions in all.
constexpr int DialogsPerDepth = 5, ActionsPerDialog = 125;

struct Session {
    std::minstd_rand& random;
    HWND dialog;
    HWND setting = GetDlgItem(dialog, MainItemBase);
    HWND edit = GetDlgItem(dialog, EditItemBase);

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
        const int x = Between(-beyond, client.right + beyond), y = Between(-beyond, client.bottom + beyond);
        return MAKELPARAM(x, y);
    }
};

inline void Hold(int key)
{
    BYTE keys[256] = {};
    keys[key] = 0x80;
    SetKeyboardState(keys);
}

inline void Notify(HWND control, int notification)
{
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                 reinterpret_cast<LPARAM>(control));
}

inline void PressKey(HWND window, int key)
{
    SetFocus(window);
    SendMessageA(window, WM_KEYDOWN, key, 0);
    SendMessageA(window, WM_KEYUP, key, 0);
}

// Presses and releases do not come in pairs, so the other actions also meet drags in progress.
inline void ClickDialog(Session& session)
{
    const UINT message = session.OneOf<UINT>(
        {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE});
    SendMessageA(session.dialog, message, 0, session.Somewhere());
}

// Not the link, which would start a browser, nor the buttons that close the dialog.
inline void ClickControl(Session& session)
{
    if (HWND label = GetDlgItem(session.dialog, LabelItemBase))
        Notify(label, session.OneOf({STN_CLICKED, STN_DBLCLK}));
    else if (session.OneIn(3))
        Notify(GetDlgItem(session.dialog, MainItemBase + 24), STN_CLICKED);
    else
        PressKey(session.setting, VK_SPACE);
}

inline void Scroll(Session& session)
{
    PressKey(session.setting,
             session.OneOf({VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT, VK_HOME, VK_END}));
}

inline void TurnWheel(Session& session)
{
    SetFocus(session.setting);
    const int delta = session.Between(-3, 3) * WHEEL_DELTA;
    SendMessageA(session.setting, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
}

inline void Type(Session& session)
{
    HWND target = session.edit ? session.edit : session.setting;
    SetFocus(target);
    if (session.OneIn(2))
        SendMessageA(session.edit, EM_SETSEL, 0, -1);

    constexpr std::string_view Keys = "01122345678999-\b\b\r GMY";
    for (int left = session.Between(1, 4); left > 0; --left)
        SendMessageA(target, WM_CHAR, Keys[session.Between(0, Keys.size() - 1)], 0);
}

inline void Zoom(Session& session)
{
    HWND button = GetDlgItem(session.dialog, session.OneOf({ZoomInItem, ZoomOutItem}));
    if (IsWindowEnabled(button))
        Notify(button, BN_CLICKED);
}

inline void Drag(Session& session)
{
    SendMessageA(session.dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    for (int left = session.Between(0, 2); left > 0; --left) {
        SendMessageA(session.dialog, WM_MOUSEMOVE, MK_LBUTTON, session.Somewhere());
        UpdateWindow(session.dialog);
    }
    SendMessageA(session.dialog, WM_LBUTTONUP, 0, session.Somewhere());
}

inline void Resize(Session& session)
{
    if (session.OneIn(6)) {
        ShowWindow(session.dialog, IsZoomed(session.dialog) ? SW_RESTORE : SW_MAXIMIZE);
        return;
    }
    if (IsZoomed(session.dialog))
        ShowWindow(session.dialog, SW_RESTORE);

    const int width = session.Between(300, 600), height = session.Between(300, 500);
    SetWindowPos(session.dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    if (!session.OneIn(4))
        SendMessageA(session.dialog, WM_EXITSIZEMOVE, 0, 0);
}

inline void ActAtRandom(Session& session)
{
    Hold(session.OneIn(8) ? session.OneOf({VK_SHIFT, VK_SHIFT, VK_CONTROL}) : 0);
    session.OneOf({ClickDialog, ClickDialog, ClickControl, Scroll, Scroll, Scroll, TurnWheel, TurnWheel, Type,
                   Type, Zoom, Zoom, Zoom, Drag, Drag, Resize})(session);
    Hold(0);

    // Otherwise the next action comes before the window has been painted.
    if (session.OneIn(2))
        PumpMessages();
}

inline int32_t ShownSetting(const std::string& filter, HWND setting)
{
    if (filter == "Tintflip")
        return GetScrollPos(setting, SB_CTL);
    return Send(setting, filter == "Dichrosim" ? BM_GETCHECK : CB_GETCURSEL);
}

inline void UseAtRandom(ModuleRig& rig, const std::string& filter, ImageMode mode, unsigned seed)
{
    INFO(filter, " in mode ", int(mode), " with seed ", seed);
    std::minstd_rand random(seed);

    // Wider than the preview, so that it can be dragged, and of few rows, so that a pass is quick.
    const Image original = NoiseImage(700, 6, 3 + int(seed % 2), mode, seed);
    rig.editor.Open(original);
    rig.editor.hiDpi = seed % 3 == 0;

    int32_t shown = 0;
    const auto script = [&](HWND dialog) {
        Session session = {random, dialog};
        for (int action = 0; action < ActionsPerDialog; ++action)
            ActAtRandom(session);
        shown = ShownSetting(filter, session.setting);
    };
    REQUIRE(rig.InDialog(script, IDOK) == 0);

    REQUIRE(rig.editor.recorded);
    CHECK(rig.editor.recorded->at(0) == ControlItem(0, shown));
    CHECK(Difference(rig.editor.image, Expected(filter, original, shown)) == "");

    // A zoom can reduce the image to nothing, which a pass then remarks on.
    Texts boxes = rig.TakeBoxTexts();
    std::erase_if(boxes, [](const std::string& text) { return text.starts_with("Unexpected NULL outData"); });
    CHECK(boxes == Texts{});
    CHECK(rig.TakeFaults().empty());
}

inline void UseEveryDialogAtRandom(ImageMode mode, unsigned seed)
{
    for (const char* filter : FullFilters) {
        ModuleRig rig(filter);
        for (int dialog = 0; dialog < DialogsPerDepth; ++dialog)
            UseAtRandom(rig, filter, mode, seed++);
    }
}
