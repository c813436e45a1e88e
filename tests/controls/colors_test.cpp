// In an editor without visual styles.
#include "tests/controls/fixtures.h"

#include <commctrl.h>

#include "controls/colors.h"
#include "controls/create.h"
#include "controls/kinds.h"
#include "controls/list_view.h"
#include "controls/store.h"
#include "controls/themes.h"
#include "controls/visual_styles.h"

namespace {

bool Shows(HWND window, COLORREF color)
{
    const Image shown = Screenshot(window);
    for (int at = 0; at < shown.width * shown.height; ++at) {
        if (ColorAt(shown, at % shown.width, at / shown.width) == color)
            return true;
    }
    return false;
}

} // namespace

TEST_CASE("a new background shows on the control, and the old brush is released")
{
    Rig().InDialog([](HWND) {
        for (const ControlKind kind : {TextLabel, CheckBox, EditBox, ListBox, TrackBar, TrackBarWithEdit}) {
            CAPTURE(kind);
            CreateControl(0, kind, "", 300, 20, 90, 30, kind == CheckBox ? BS_CHECKBOX : 0);
            HWND window = Control(0).mainWindow;
            SetControlBackColor(0, Red);
            UpdateWindow(window);
            CHECK(SetControlBackColor(0, Green) == 1);
            if (IsTrackBar(kind))
                UpdateWindow(window);
            CHECK(Shows(window, Green));
            CHECK_FALSE(Shows(window, Red));
            CHECK(GetControlBackColor(0) == Green);

            HBRUSH brush = Control(0).backBrush;
            CHECK(ColorOfBrush(brush) == Green);
            SetControlBackColor(0, NoColor);
            CHECK(GetObjectType(brush) == 0);
            CHECK(Control(0).backBrush == GetStockObject(NULL_BRUSH));
        }

        CreateControl(0, ListView, "", -1, -1, -1, -1);
        for (const COLORREF color : {Green, NoColor}) {
            CHECK(SetControlBackColor(0, color) == 1);
            CHECK(ListView_GetBkColor(Control(0).mainWindow) == color);
            CHECK(ListView_GetTextBkColor(Control(0).mainWindow) == color);
        }
    });
}

TEST_CASE("the preview takes no transparent background, but the dialog is repainted either way")
{
    Rig rig;
    rig.InDialog([&](HWND) {
        AddControlProperties(PreviewControl, PaintEvents);
        for (const COLORREF color : {Blue, NoColor})
            CHECK(SetControlBackColor(PreviewControl, color) == 1);
        CHECK(GetControlBackColor(PreviewControl) == Blue);
        CHECK(rig.program.EventsWith(EvPainted).size() == 2);
    });
}

TEST_CASE("a new text colour shows on the text or the label; a list view keeps its own")
{
    Rig().InDialog([](HWND) {
        CreateControl(0, TextLabel, "IHIHIH", 300, 20, 90, 10);
        CreateControl(1, ScrollBarWithEdit, "IHIHIH", 300, 40, 90, 10);
        for (const int id : {0, 1}) {
            HWND window = id ? Control(id).labelWindow : Control(id).mainWindow;
            UpdateWindow(window);
            CHECK(SetControlTextColor(id, Red) == 1);
            UpdateWindow(window);
            CHECK(TextOf(window) == "IHIHIH");
            CHECK(Shows(window, Red));
        }

        CreateControl(2, ListView, "", 300, 60, 90, 30);
        CHECK(SetControlTextColor(2, Red) == 1);
        CHECK(ListView_GetTextColor(Control(2).mainWindow) == Red);
        CHECK(Control(2).textColor == GetSysColor(COLOR_WINDOWTEXT));
    });
}

TEST_CASE("a new text colour leaves added items, typed text and the selected tab alone")
{
    Rig().InDialog([](HWND) {
        CreateControl(0, ListBox, "IHIHIH", 300, 20, 90, 30);
        CreateControl(1, EditBox, "", 300, 60, 90, 12);
        CreateControl(2, TabControl, "One\nTwo", 300, 80, 90, 30);
        HWND list = Control(0).mainWindow, edit = Control(1).mainWindow, tabs = Control(2).mainWindow;
        Send(list, LB_ADDSTRING, 0, "Added");
        for (const char key : std::string("IHIH !w"))
            Send(edit, WM_CHAR, key);
        Send(tabs, TCM_SETCURSEL, 1);
        PumpMessages();

        for (const int id : {0, 1, 2})
            SetControlTextColor(id, Red);
        CHECK(Send(list, LB_GETCOUNT) == 2);
        CHECK(TextOf(edit) == "IHIH !w");
        CHECK(Send(tabs, TCM_GETCURSEL) == 1);
        CHECK(Shows(list, Red));
        CHECK(Shows(edit, Red));
    });
}

TEST_CASE("without visual styles a check box can only lose the button face, and other kinds are native")
{
    REQUIRE_FALSE(IsVisualStyleActive());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const CheckBoxCase cases[] = {
        {true, ThemeClassic, face, NoColor},     {false, ThemeFollowDialog, face, NoColor},
        {true, ThemeFollowDialog, face, face},   {false, ThemeExplorer, face, face},
        {true, ThemeExplorer, NoColor, NoColor}, {false, ThemeClassic, Red, Red},
    };
    Rig().InDialog([&](HWND) {
        CreateControl(0, CheckBox, "", -1, -1, -1, -1);
        for (const CheckBoxCase& row : cases)
            row.Check(0);

        CreateControl(1, TabControl, "One", -1, -1, -1, -1);
        SetControlTheme(1, ThemeExplorer);
        CHECK(GetControlBackColor(1) == face);

        CreateControl(2, ListView, "", -1, -1, -1, -1);
        CHECK(GetWindowLongPtrA(Control(2).mainWindow, GWLP_WNDPROC) != LONG_PTR(ListViewSubclassProc));
    });
}

TEST_CASE("the frame of an edit or a label changes at once, and is remembered")
{
    Rig().InDialog([](HWND) {
        CreateControl(0, ScrollBarWithEdit, "Label", -1, -1, -1, -1, WS_BORDER);
        const ControlRecord& control = Control(0);
        const auto frameOf = [](HWND window) {
            return PixelBoxOf(window).width - ClientRectOf(window).right;
        };

        CHECK(ClearSubWindowStyle(0, BuddyEdit, WS_BORDER));
        CHECK(frameOf(control.editWindow) == 0);
        CHECK(frameOf(control.labelWindow) == 2);
        CHECK(control.editStyle == 0);

        CHECK(ClearSubWindowStyle(0, 7, WS_BORDER));
        CHECK(AddSubWindowExStyle(0, BuddyLabel, WS_EX_CLIENTEDGE));
        CHECK(AddSubWindowExStyle(0, BuddyEdit, WS_EX_STATICEDGE));
        CHECK(frameOf(control.editWindow) == 2);
        CHECK(frameOf(control.labelWindow) == 4);
        CHECK(control.editExStyle == WS_EX_STATICEDGE);
        CHECK(control.labelExStyle == WS_EX_CLIENTEDGE);

        CreateControl(1, PushButton, "", -1, -1, -1, -1);
        for (const int id : {-1, 1, 2, ControlCount}) {
            CHECK(ClearSubWindowStyle(id, BuddyLabel, WS_BORDER) == 0);
            CHECK(AddSubWindowExStyle(id, BuddyEdit, WS_EX_STATICEDGE) == 0);
        }
        CHECK(Control(1).editExStyle == 0);
    });
}

TEST_CASE("free slots and ids out of range have no colours and no theme")
{
    Rig().InPixelStep([] {
        for (const int id : {-1, 0, ControlCount}) {
            CHECK(SetControlBackColor(id, Red) == -1);
            CHECK(SetControlTextColor(id, Red) == -1);
            CHECK(SetControlTheme(id, ThemeClassic) == -1);
            CHECK(GetControlBackColor(id) == NoColor);
        }
        CHECK(Control(0).backBrush == nullptr);
        CHECK(Control(0).themeMode == ThemeFollowDialog);
    });
}
