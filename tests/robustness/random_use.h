// A restless user in the dialogs of the four full filters.
#pragma once

#include <random>

#include "controls/control_record.h"
#include "resources/ids.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

// Each of the eight pairs of filter and depth gets five dialogs: 5,000 actions in all.
constexpr int DialogsPerDepth = 5, ActionsPerDialog = 125;

struct Visit {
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
    const int delta = visit.Between(-3, 3) * WHEEL_DELTA;
    SendMessageA(visit.setting, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
}

inline void Type(Visit& visit)
{
    HWND target = visit.edit ? visit.edit : visit.setting;
    SetFocus(target);
    if (visit.OneIn(2))
        SendMessageA(visit.edit, EM_SETSEL, 0, -1);

    constexpr std::string_view Keys = "01122345678999-\b\b\r GMY";
    for (int left = visit.Between(1, 4); left > 0; --left)
        SendMessageA(target, WM_CHAR, Keys[visit.Between(0, Keys.size() - 1)], 0);
}

inline void Zoom(Visit& visit)
{
    HWND button = GetDlgItem(visit.dialog, visit.OneOf({ZoomInItem, ZoomOutItem}));
    if (IsWindowEnabled(button))
        Notify(button, BN_CLICKED);
}

inline void Drag(Visit& visit)
{
    SendMessageA(visit.dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    for (int left = visit.Between(0, 2); left > 0; --left) {
        SendMessageA(visit.dialog, WM_MOUSEMOVE, MK_LBUTTON, visit.Somewhere());
        UpdateWindow(visit.dialog);
    }
    SendMessageA(visit.dialog, WM_LBUTTONUP, 0, visit.Somewhere());
}

inline void Resize(Visit& visit)
{
    if (visit.OneIn(6)) {
        ShowWindow(visit.dialog, IsZoomed(visit.dialog) ? SW_RESTORE : SW_MAXIMIZE);
        return;
    }
    if (IsZoomed(visit.dialog))
        ShowWindow(visit.dialog, SW_RESTORE);

    const int width = visit.Between(300, 600), height = visit.Between(300, 500);
    SetWindowPos(visit.dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    if (!visit.OneIn(4))
        SendMessageA(visit.dialog, WM_EXITSIZEMOVE, 0, 0);
}

inline void ActAtRandom(Visit& visit)
{
    Hold(visit.OneIn(8) ? visit.OneOf({VK_SHIFT, VK_SHIFT, VK_CONTROL}) : 0);
    visit.OneOf({ClickDialog, ClickDialog, ClickControl, Scroll, Scroll, Scroll, TurnWheel, TurnWheel, Type,
                 Type, Zoom, Zoom, Zoom, Drag, Drag, Resize})(visit);
    Hold(0);

    // Otherwise the next action comes before the window has been painted.
    if (visit.OneIn(2))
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
        Visit visit = {random, dialog};
        for (int action = 0; action < ActionsPerDialog; ++action)
            ActAtRandom(visit);
        shown = ShownSetting(filter, visit.setting);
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
