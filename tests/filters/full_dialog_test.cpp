/*
 * Drives the dialogs of the four filters that have settings and compares what they preview, apply
 * and record with expected values. ModuleRig owns an editor, and InDialog opens the dialog and
 * hands its window to a script, which works the controls through window messages; a run ends in 0
 * after OK and 1 after Cancel. What the run leaves in the editor (image, requests, last display,
 * recorded descriptor) is then checked. The helpers at the top find the controls' windows and
 * measure them in pixels for the tests of layout, painting, timing and the link.
 */
#include <windows.h>

#include <commctrl.h>
#include <fstream>

#include "controls/create.h"
#include "engine/stopwatch.h"
#include "filters/shared/full_build.h"
#include "host/scoped.h"
#include "tests/support/expected.h"
#include "tests/support/rig.h"

namespace {

enum Id { Setting = 0, BlendFrame = 3, Link = 23, Invitation = 24, Timing = 100 };

// A control can own several windows with one number in different ranges. This is the main one; a
// label sits at LabelItemBase + id and an edit field at EditItemBase + id.
HWND WindowOfControl(HWND dialog, int id)
{
    return GetDlgItem(dialog, MainItemBase + id);
}

// Keys are sent straight to the window procedure, so the control has dealt with them when this
// returns, and the dialog's message loop does not see them.
void Press(HWND window, int key, int times = 1)
{
    while (times-- > 0) {
        SendMessageA(window, WM_KEYDOWN, key, 0);
        SendMessageA(window, WM_KEYUP, key, 0);
    }
}

bool PreviewShows(const Editor& editor, const Image& image)
{
    // Polls, since a display may come later than its cause and there is none at first. Only bytes
    // are compared, not size or mode.
    return WaitUntil([&] { return editor.lastDisplay && editor.lastDisplay->pixels.bytes == image.bytes; });
}

Descriptor Recording(const std::string& filter, int32_t setting)
{
    // Setting must stay first, because a later test reads it with at(0).
    if (filter == "Tintflip")
        return {ControlItem(Setting, setting), ControlItem(BlendFrame, 0), ControlItem(Timing, 0)};
    return {ControlItem(Setting, setting), ControlItem(Timing, 0)};
}

Texts ChoicesOf(HWND list)
{
    // Asks for item 0, 1, 2 and so on until CB_ERR. Pass only combo boxes: another window would
    // answer 0 and the loop would not end. The message carries no buffer size, so each item must
    // fit in 64 bytes with its terminator.
    Texts choices;
    for (char text[64]; SendMessageA(list, CB_GETLBTEXT, choices.size(), LPARAM(text)) != CB_ERR;)
        choices.emplace_back(text);
    return choices;
}

std::string TooltipOf(HWND dialog, int id)
{
    char text[256] = "";
    TOOLINFOA tool = {};
    // This size leaves out the structure's last field, which older common controls do not accept.
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = dialog;
    tool.uId = UINT_PTR(WindowOfControl(dialog, id));
    tool.lpszText = text;
    // Tooltips are top-level windows, so they cannot be found among the dialog's children. Each is
    // asked about this tool until one gives text; if none does, the result is empty.
    for (HWND tips = nullptr; !*text && (tips = FindWindowExA(nullptr, tips, TOOLTIPS_CLASSA, nullptr));)
        SendMessageA(tips, TTM_GETTEXTA, sizeof text, LPARAM(&tool));
    return text;
}

RECT PlaceOf(HWND window)
{
    return RectWithin(window, GetParent(window));
}

// Where the label's letters begin and end.
std::pair<int, int> InkOf(HWND label)
{
    const std::string text = TextOf(label);
    const ScopedDc dc(label, HFONT(SendMessageA(label, WM_GETFONT, 0, 0)));
    // Measures the first letters in the label's own font, from its left edge. For "   link" the
    // ink starts after the width of three characters and ends after that of seven. The text needs
    // a character other than a space, or there is no start to measure.
    const auto endOf = [&](size_t letters) {
        SIZE extent = {};
        GetTextExtentPoint32A(dc, text.c_str(), int(letters), &extent);
        return PlaceOf(label).left + extent.cx;
    };
    return {endOf(text.find_first_not_of(' ')), endOf(text.size())};
}

void CheckLayout(HWND dialog)
{
    const RECT client = ClientRectOf(dialog), preview = PlaceOf(GetDlgItem(dialog, PreviewItem));
    // Right and bottom are the space left beside and below the preview, in dialog units. With base
    // units of 6 by 13 pixels they map to 9 and 101, so the check follows the dialog's font.
    RECT around = {0, 0, 6, 62}, row = {};
    MapDialogRect(dialog, &around);
    CHECK(std::abs(Width(preview) + around.right - client.right) <= 4);
    CHECK(std::abs(Height(preview) + around.bottom - client.bottom) <= 4);

    // UnionRect ignores an empty rectangle, so the empty start does not pull the row to the
    // origin. The preview's item has to be hidden, or the row would begin at its top and fail the
    // next check.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (const RECT place = PlaceOf(child); IsWindowVisible(child))
            UnionRect(&row, &row, &place);
    }
    CHECK(row.top >= preview.bottom - 2);
    CHECK(row.bottom <= client.bottom);
    CHECK(row.left >= 0);
    CHECK(std::abs(client.right - PlaceOf(WindowOfControl(dialog, OkControl)).right - row.left) <= 8);

    // The labels' windows may overlap, so their letters are compared instead of their rectangles.
    const auto [linkStart, linkEnd] = InkOf(WindowOfControl(dialog, Link));
    CHECK(InkOf(WindowOfControl(dialog, Invitation)).second <= linkStart);
    CHECK(linkEnd <= PlaceOf(WindowOfControl(dialog, CancelControl)).left);
}

// The part under the preview is as it would be if all of it were painted anew.
void CheckControlsArePainted(HWND dialog)
{
    // Blanks all rows down to the preview's lower edge, so that a preview changing between the two
    // shots does not count as a difference.
    const auto controls = [dialog] {
        Image shot = Screenshot(dialog);
        std::fill_n(shot.bytes.begin(), shot.Offset(0, PlaceOf(GetDlgItem(dialog, PreviewItem)).bottom), 0);
        return shot;
    };
    const Image seen = controls();
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    CHECK(Difference(seen, controls()) == "");
}

COLORREF TextColorOf(HWND label)
{
    // Asks the parent for the colour as a label does before painting, then reads it back from the
    // device context. Nothing is drawn.
    const ScopedDc dc(label);
    SendMessageA(GetParent(label), WM_CTLCOLORSTATIC, WPARAM(HDC(dc)), LPARAM(label));
    return GetTextColor(dc);
}

// While it exists, this program knows no file types or protocols but those that it adds.
struct PrivateClasses {
    static constexpr char Path[] = "Software\\Vardolix tests";
    HKEY root = nullptr;

    PrivateClasses()
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, Path, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &root, nullptr);
        // The override holds for this process alone.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, root);
    }

    ~PrivateClasses()
    {
        // The override goes first, so that HKEY_CLASSES_ROOT does not refer to a closed key. The
        // handle is closed before the deletion, since a deleted key lives on while a handle to it
        // is open.
        RegOverridePredefKey(HKEY_CLASSES_ROOT, nullptr);
        RegCloseKey(root);
        RegDeleteTreeA(HKEY_CURRENT_USER, Path);
    }

    void SetBrowser(const std::string& command) const
    {
        HKEY key = nullptr;
        // Under a volatile key only volatile keys can be created.
        RegCreateKeyExA(root, "https\\shell\\open\\command", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr);
        RegSetValueA(key, nullptr, REG_SZ, command.c_str(), 0);
        RegCloseKey(key);
    }
};

} // namespace

TEST_CASE("what the user chooses is previewed, applied, recorded, repeated and played back")
{
    // Two presses of Page Up take the slider from 255 to 235, ten at a time.
    const struct {
        std::string filter;
        int32_t initial, chosen;
        void (*choose)(HWND control);
    } rows[] = {
        {"Tintflip", 255, 235, [](HWND slider) { Press(slider, VK_PRIOR, 2); }},
        {"Tintflip", 255, 7,
         [](HWND slider) {
             HWND edit = GetDlgItem(GetParent(slider), EditItemBase + Setting);
             // With the old text selected, the 7 replaces 255 instead of joining it.
             SendMessageA(edit, EM_SETSEL, 0, -1);
             SendMessageA(edit, WM_CHAR, '7', 0);
         }},
        {"Levelmend", 1, 2, [](HWND list) { Press(list, VK_DOWN); }},
        {"Dichrosim", 0, 1, Click},
        {"Greyline", 0, 4, [](HWND list) { Press(list, VK_DOWN, 4); }},
    };
    // Low enough for the preview to show all of it, and high enough for two strips.
    const Image image = NoiseImage(12, 130);
    for (const auto& row : rows) {
        INFO(row.filter, " to ", row.chosen);
        const Image expected = Expected(row.filter, image, row.chosen);
        ModuleRig rig(row.filter, image);
        Editor& editor = rig.editor;

        CHECK(rig.InDialog([&](HWND dialog) {
            CHECK(PreviewShows(editor, Expected(row.filter, image, row.initial)));
            row.choose(WindowOfControl(dialog, Setting));
            CHECK(PreviewShows(editor, expected));
            Click(WindowOfControl(dialog, OkControl));
        }) == 0);
        CHECK(Difference(editor.image, expected) == "");
        // Rectangles read top, left, bottom, right: this is the second strip, rows 100 to 129 at
        // full width.
        CHECK(std::ranges::count(editor.requests, Rect32{100, 0, 130, 12}, &Request::out) == 1);
        REQUIRE(editor.recorded == Recording(row.filter, row.chosen));
        const Descriptor action = *editor.recorded;

        // Brings back the untouched pixels, or the repeat would run on the filter's own result.
        editor.Open(image);
        CHECK(editor.RepeatLastRun() == 0);
        CHECK(Difference(editor.image, expected) == "");

        // In another editor, without the dialog and with it.
        const Image deep = NoiseImage(9, 7, 4, ModeRgb48);
        ModuleRig later(row.filter, deep, Build::Checked);
        for (const PlayInfo playInfo : {PlayWithoutDialog, PlayWithDialog}) {
            later.editor.Open(deep);
            CHECK(later.editor.Play(action, playInfo) == 0);
            CHECK(Difference(later.editor.image, Expected(row.filter, deep, row.chosen)) == "");
        }
    }
}

TEST_CASE("however a list is closed, the choice that it shows is previewed, applied and recorded")
{
    // ByResizing is not a key code but marks the pass that closes the list by resizing the dialog.
    constexpr int Blue = 3, ByResizing = 0;
    const Image image = NoiseImage(16, 12), expected = Expected("Greyline", image, Blue);
    ModuleRig rig("Greyline");
    for (const int key : {VK_TAB, VK_ESCAPE, VK_F4, VK_RETURN, ByResizing}) {
        CAPTURE(key);
        rig.editor.Open(image);
        const auto script = [&](HWND dialog) {
            HWND list = WindowOfControl(dialog, Setting);
            CHECK(PreviewShows(rig.editor, Expected("Greyline", image)));
            SetFocus(list);
            Press(list, VK_F4);
            Press(list, VK_DOWN, Blue);
            REQUIRE(Send(list, CB_GETDROPPEDSTATE));

            // A posted key passes through the message loop as a typed one does, so the loop gets
            // its chance to take Tab, Escape or Enter as dialog keys while the list is open.
            if (key == ByResizing)
                SetWindowPos(dialog, nullptr, 0, 0, 640, 480, SWP_NOZORDER);
            else
                PostMessageA(list, WM_KEYDOWN, key, 0);
            REQUIRE(WaitUntil([=] { return !Send(list, CB_GETDROPPEDSTATE); }));
            // This holds for Escape too, which must not bring back the earlier choice.
            CHECK(Send(list, CB_GETCURSEL) == Blue);
            UpdateWindow(dialog);
            CHECK(Difference(rig.editor.lastDisplay->pixels, expected) == "");
        };
        CHECK(rig.InDialog(script, IDOK) == 0);
        CHECK(Difference(rig.editor.image, expected) == "");
        CHECK(rig.editor.recorded == Recording("Greyline", Blue));
    }
}

TEST_CASE(
    "a list that is closed by the end of its dialog cannot part the applied value from the recorded one")
{
    ModuleRig rig("Greyline");
    const Image image = rig.editor.image;
    const auto script = [](HWND dialog) {
        HWND list = WindowOfControl(dialog, Setting);
        SetFocus(list);
        Press(list, VK_F4);
        Press(list, VK_DOWN);
    };
    REQUIRE(rig.InDialog(script, IDOK) == 0);
    // Which choice wins is left open here; the pixels only have to match the recorded value.
    CHECK(Difference(rig.editor.image, Expected("Greyline", image, rig.editor.recorded->at(0).value)) == "");
}

TEST_CASE("a dialog opens on something of a thin selection, and on all of an image that just fits")
{
    ModuleRig rig("Greyline");
    SIZE room = {};
    rig.InDialog([&](HWND dialog) {
        const RECT item = PlaceOf(GetDlgItem(dialog, PreviewItem));
        room = {Width(item) - 2, Height(item) - 2};
    });

    // Shown is counted in zoomed pixels. The first selection is 5 rows high, so zoom 4 still
    // leaves 5 / 4 = 1 row. The fifth is 3 * room.cx wide, which zoom 3 brings to exactly room.cx,
    // with 30 / 3 = 10 rows.
    const struct {
        Rect32 selection;
        int zoom;
        SIZE shown;
    } rows[] = {
        {{11, 0, 16, 2000}, 4, {room.cx, 1}},        {{1, 0, 3, 800}, 1, {room.cx, 2}},
        {{0, 0, 13, 6000}, 12, {room.cx, 1}},        {{0, 1, 600, 3}, 1, {2, room.cy}},
        {{0, 0, 30, 3 * room.cx}, 3, {room.cx, 10}}, {{0, 0, room.cy, 30}, 1, {30, room.cy}},
    };
    for (const auto& row : rows) {
        CAPTURE(row.selection);
        // Removes what the previous dialog saved, so that it cannot influence the zoom of this
        // one.
        DeleteFileA(DialogStatePath().c_str());
        rig.editor.Open(NoiseImage(row.selection.right, row.selection.bottom));
        rig.editor.Select(row.selection);
        rig.InDialog([&](HWND) {
            const Request& request = rig.editor.requests.back();
            CHECK(request.zoom == row.zoom);
            CHECK(Width(request.out) == row.shown.cx);
            CHECK(Height(request.out) == row.shown.cy);
        });
    }
}

TEST_CASE("each dialog names its filter and its choices, and Cancel leaves the image alone")
{
    // A list's window text is its current choice, so Levelmend's "1 bit" is item 1, its initial
    // value. Tintflip's slider has a separate label window.
    const struct {
        std::string filter;
        int labelItem;
        std::string label;
        Texts choices;
        std::string tooltip;
    } rows[] = {
        {"Tintflip", LabelItemBase, "Blend", {}, ""},
        {"Levelmend", MainItemBase, "1 bit", {"1/2 bit", "1 bit", "2 bit"}, ""},
        {"Dichrosim",
         MainItemBase,
         "Keep Blue",
         {},
         "Keeps the color of blue areas. In some images it may \nalso make red and green more "
         "distinguishable."},
        {"Greyline",
         MainItemBase,
         "Luminosity",
         {"Luminosity", "Red", "Green", "Blue", "Cyan", "Magenta", "Yellow"},
         ""},
    };
    const Image image = NoiseImage(16, 12);
    for (const auto& row : rows) {
        INFO(row.filter);
        ModuleRig rig(row.filter, image);
        CHECK(rig.InDialog([&](HWND dialog) {
            CHECK(TextOf(dialog) == "Vardolix: " + row.filter);
            CHECK(TextOf(GetDlgItem(dialog, row.labelItem + Setting)) == row.label);
            if (!row.choices.empty())
                CHECK(ChoicesOf(WindowOfControl(dialog, Setting)) == row.choices);
            // Wine hands out no more of a tip than this.
            CHECK(TooltipOf(dialog, Setting).substr(0, 79) == row.tooltip.substr(0, 79));
            CHECK(TooltipOf(dialog, OkControl) == "Apply the effect");
            CHECK(TooltipOf(dialog, CancelControl) == "Leave the plugin");
            CHECK(TooltipOf(dialog, Link) == "Click here to connect to Quenmark");
            Click(WindowOfControl(dialog, CancelControl));
            CHECK_FALSE(IsWindowVisible(dialog));
        }) == 1);
        CHECK(rig.editor.image == image);
        CHECK(std::ranges::all_of(rig.editor.requests, &Request::preview));
        CHECK_FALSE(rig.editor.recorded);
    }
}

TEST_CASE("at every size the controls are whole, centred under the preview and painted")
{
    for (const std::string filter : FullFilters) {
        INFO(filter);
        // Only the width matters for an image this flat: 900 pixels come to 300 at 33% and 450 at
        // 50%. For 100% the maximised dialog needs room for all 900, so the screen must be wider.
        ModuleRig rig(filter, NoiseImage(900, 6));
        rig.InDialog([](HWND dialog) {
            const auto zoom = [dialog] { return TextOf(GetDlgItem(dialog, ZoomTextItem)); };
            const auto check = [dialog] {
                PumpMessages();
                CheckLayout(dialog);
                CheckControlsArePainted(dialog);
            };
            check();
            CHECK(zoom() == "33%");

            SetWindowPos(dialog, nullptr, 0, 0, 640, 480, SWP_NOZORDER);
            // SetWindowPos does not enter the sizing loop of a mouse drag, so the message that
            // ends one is sent by hand.
            SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0);
            check();
            CHECK(zoom() == "50%");

            ShowWindow(dialog, SW_MAXIMIZE);
            check();
            CHECK(zoom() == "100%");

            ShowWindow(dialog, SW_RESTORE);
            check();
            CHECK(zoom() == "50%");
        });
    }
}

TEST_CASE("a new timing line does not wipe out the progress bar and the zoom buttons that it overlaps")
{
    ModuleRig rig("Greyline");
    rig.InDialog([](HWND dialog) {
        PumpMessages();
        // Emptied, so that the text found below must have been written during the key press.
        SetWindowTextA(WindowOfControl(dialog, Timing), "");
        Press(WindowOfControl(dialog, Setting), VK_DOWN);
        CHECK(TextOf(WindowOfControl(dialog, Timing)).ends_with(" sec"));
        CheckControlsArePainted(dialog);
    });
}

TEST_CASE("the timing line scales the time of a tile up to the whole image")
{
    // Tiles is the image's area over the tile's, rounded down: 20000 / 5000 = 4 and 100 / 35 = 2.
    // An area of 65536 * 65536 no longer fits in 32 bits. Empty and inverted tiles give 0,
    // although -4 * -4 is positive.
    const struct {
        int32_t width, height;
        Rect32 tile;
        double tiles;
    } rows[] = {
        {200, 100, {10, 20, 60, 120}, 4},
        {10, 10, {0, 0, 7, 5}, 2},
        {2000000, 2000000, {0, 0, 1, 1}, 4e12},
        {2000000, 2000000, {0, 0, 65536, 65536}, 931},
        {200, 100, {5, 5, 5, 9}, 0},
        {200, 100, {9, 9, 5, 5}, 0},
    };
    Rig rig;
    rig.program.start = [] { CreateControl(Timing, TextLabel, "", 0, 0, 150, 10); };
    rig.InDialog([&](HWND dialog) {
        StartStopwatch();
        REQUIRE(WaitUntil([] { return ReadStopwatch() >= 20; }));
        for (const auto& row : rows) {
            gRuntime->imageSizeH = row.width;
            gRuntime->imageSizeV = row.height;
            gRuntime->tileTop = row.tile.top;
            gRuntime->tileLeft = row.tile.left;
            gRuntime->tileBottom = row.tile.bottom;
            gRuntime->tileRight = row.tile.right;
            ShowRunTiming(gRuntime);

            const std::string line = TextOf(WindowOfControl(dialog, Timing));
            // The clock runs on, so the time is read from the line and the rest derived from it:
            // 20 ms and 4 tiles give 1000 / 30 = 33 f/s and 0.08 sec.
            const int time = std::stoi(line);
            char expected[80];
            snprintf(expected, sizeof expected, " %d ms, %d f/s, %.2f sec", time, 1000 / (time + 10),
                     time * row.tiles / 1000);
            CHECK(time >= 20);
            CHECK(line == expected);
        }
    });
}

TEST_CASE("the link turns blue under the mouse, and opens the maker's page or else shows its address")
{
    ModuleRig rig("Greyline");
    rig.InDialog([&](HWND dialog) {
        HWND link = WindowOfControl(dialog, Link);
        CHECK(TextColorOf(link) == RGB(204, 0, 0));
        SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(InkOf(link).second, PlaceOf(link).top + 2));
        CHECK(TextColorOf(link) == RGB(0, 0, 255));
        SendMessageA(dialog, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        CHECK(TextColorOf(link) == RGB(204, 0, 0));

        // The windows overlap, but what the user sees is what gets the click.
        HWND cancel = WindowOfControl(dialog, CancelControl);
        const int y = PlaceOf(link).top + 2;
        CHECK(ChildWindowFromPoint(dialog, {InkOf(link).first, y}) == link);
        CHECK(ChildWindowFromPoint(dialog, {PlaceOf(cancel).left, y}) == cancel);

        // From here on no program is registered for https, so the first click has to end in the
        // message box.
        const PrivateClasses classes;
        SendMessageA(link, WM_LBUTTONDOWN, 0, 0);
        const std::vector<SeenBox> boxes = rig.TakeBoxes();
        REQUIRE_FALSE(boxes.empty());
        CHECK(boxes.back().caption == "Vardolix: Greyline");
        CHECK(boxes.back().text ==
              "For some great plugins, point your browser to:\n\n      quenmark.example");

        const std::string visited = DialogStatePath() + ".visited";
        classes.SetBrowser("cmd.exe /c echo %1>\"" + visited + "\"");
        SendMessageA(link, WM_LBUTTONDOWN, 0, 0);
        std::string address;
        // Another process writes the file, so each try opens it afresh until it holds a word.
        CHECK(WaitUntil([&] { return bool(std::ifstream(visited) >> address); }));
        CHECK(address == "https://quenmark.example/");
        CHECK(IsWindowVisible(dialog));
    });
}
