#include "dialog/window.h"

#include "controls/anchors.h"
#include "controls/visual_styles.h"
#include "dialog/shell.h"
#include "dialog/windows_version.h"
#include "resources/ids.h"
#include "tests/dialog/event_rig.h"
#include "tests/support/looks.h"

namespace {

constexpr int Id = 1;

// The outer size that goes with a client area of so many dialog units.
SIZE OuterSize(HWND dialog, int width, int height)
{
    const Box client = InPixels(dialog, {0, 0, width, height});
    RECT rect = {0, 0, client.width, client.height};
    AdjustWindowRectEx(&rect, GetWindowLongA(dialog, GWL_STYLE), FALSE, GetWindowLongA(dialog, GWL_EXSTYLE));
    return {Width(rect), Height(rect)};
}

Box OuterBox(HWND window)
{
    const RECT rect = ScreenRectOf(window);
    return {rect.left, rect.top, Width(rect), Height(rect)};
}

RECT WorkArea()
{
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void Resize(HWND dialog, int width, int height)
{
    const SIZE size = OuterSize(dialog, width, height);
    SetWindowPos(dialog, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
}

// From the item's right edge to that of the client area, in pixels.
int RightMargin(HWND dialog, int item)
{
    return ClientRectOf(dialog).right - RectWithin(GetDlgItem(dialog, item), dialog).right;
}

// Positions are kept in dialog units, which are some two pixels long.
bool IsAbout(int pixels, int expected)
{
    return abs(pixels - expected) <= 3;
}

ControlEvent Sized(int type)
{
    return {type, EvDialogSized, type, WM_SIZE, 0, Control(type).kind};
}

constexpr ControlEvent SizingEnded = {0, EvSizeMoveEnded, 0, WM_EXITSIZEMOVE, 0, NoKind};

} // namespace

TEST_CASE("the caption is stored as given, cut to fit, and shown expanded")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        SetDialogTitle(std::string(2000, 'x').c_str());
        CHECK(TextOf(dialog) == std::string(1023, 'x'));
        strcpy(gRuntime->filterTitle, "First");
        SetDialogTitle("!t &amp; more");
        CHECK(TextOf(dialog) == "First & more");
    });
    rig.program.start = [] { strcpy(gRuntime->filterTitle, "Second"); };
    rig.InDialog([](HWND dialog) { CHECK(TextOf(dialog) == "Second & more"); });
}

TEST_CASE("style bits take effect at once and leave the others alone")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        const LONG style = GetWindowLongA(dialog, GWL_STYLE);
        const Box outer = OuterBox(dialog);
        const int clientHeight = ClientRectOf(dialog).bottom;

        AddDialogStyleBits(WS_MAXIMIZEBOX);
        RemoveDialogStyleBits(WS_CAPTION);
        CHECK(GetWindowLongA(dialog, GWL_STYLE) == ((style | WS_MAXIMIZEBOX) & ~WS_CAPTION));
        CHECK(OuterBox(dialog) == outer);
        CHECK(ClientRectOf(dialog).bottom > clientHeight);
    });
}

TEST_CASE("the dialog is sized by its client area, and centred, placed or left where it is")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        const RECT editor = ParentAreaOf(dialog), screen = ClientRectOf(GetDesktopWindow()),
                   work = WorkArea();
        REQUIRE(editor.left > 0);
        const SIZE size = OuterSize(dialog, 239, 220);
        const Box offset = InPixels(dialog, {20, 16, 0, 0});
        const auto at = [&](int x, int y) { return Box{x, y, size.cx, size.cy}; };
        const Box centred =
            at(editor.left + (Width(editor) - size.cx) / 2, editor.top + (Height(editor) - size.cy) / 3);
        const Box offsetInEditor = at(editor.left + offset.x, editor.top + offset.y);
        const SIZE large = OuterSize(dialog, 600, 500), small = OuterSize(dialog, 100, 80);

        const struct {
            PlacementOrigin origin;
            Box units, expected;
        } steps[] = {
            {FromParent, {-1, -1, 239, 220}, centred},
            {FromScreen, {20, 16, -1, 80}, at(offset.x, offset.y)},
            {FromParent, {-1, -1, -1, -1}, centred},
            {FromScreen, {-1, -1, 100, -1}, at((screen.right - size.cx) / 2, (screen.bottom - size.cy) / 3)},
            {FromParent, {20, 16, 239, 220}, offsetInEditor},
            {FromParent, {10, -1, 100, 80}, {offsetInEditor.x, offsetInEditor.y, small.cx, small.cy}},
            {FromParent, {-2, -2, 239, 220}, offsetInEditor},
            {FromParent, {-1, -1, 600, 500}, {editor.left, editor.top, large.cx, large.cy}},
        };
        for (const auto& [origin, units, expected] : steps) {
            CAPTURE(units);
            PlaceDialog(origin, units.x, units.y, units.width, units.height);
            CHECK(OuterBox(dialog) == expected);
        }

        // Over an editor that hangs off the screen.
        const Box usual = OuterBox(EditorWindow());
        MoveWindowTo(EditorWindow(), {work.right - 100, work.bottom - 100, usual.width, usual.height});
        PlaceDialog(FromParent, Centred, Centred, 239, 220);
        CHECK(OuterBox(dialog) == at(Width(work) - size.cx, Height(work) - size.cy));
        MoveWindowTo(EditorWindow(), usual);
    });
}

TEST_CASE("a size limit applies only when both its lengths are given")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        const auto limitsAfter = [&](int minWidth, int minHeight, int maxWidth, int maxHeight) {
            CHECK(SetDialogSizeLimits(minWidth, minHeight, maxWidth, maxHeight) == 1);
            MINMAXINFO info = {{}, {}, {}, {1, 2}, {3, 4}};
            Send(dialog, WM_GETMINMAXINFO, 0, &info);
            return std::vector{info.ptMinTrackSize.x, info.ptMinTrackSize.y, info.ptMaxTrackSize.x,
                               info.ptMaxTrackSize.y};
        };
        const SIZE min = OuterSize(dialog, 239, 220), max = OuterSize(dialog, 400, 300);
        CHECK(limitsAfter(239, 220, 400, -1) == std::vector<LONG>{min.cx, min.cy, 3, 4});
        CHECK(limitsAfter(239, 0, 400, 300) == std::vector<LONG>{1, 2, max.cx, max.cy});
    });
}

TEST_CASE("dragging the frame moves the controls at every step, and refreshes the preview at the end")
{
    EventRig rig;
    rig.program.start = [] { Resize(gRuntime->dialogWindow, 450, 177); };
    rig.program.dialogCreated = [&] {
        CHECK(rig.TakeEvents() == Events{}); // Before the first painting, sizes are the program's own affair.
        AddControl(Id, PushButton);
    };
    rig.InDialog([&](HWND dialog) {
        const int margin = RightMargin(dialog, MainItemBase + Id);
        rig.editor.requests.clear();
        for (const int width : {500, 550}) {
            Resize(dialog, width, 200);
            CHECK(rig.TakeEvents() == Events{Sized(SIZE_RESTORED)});
            CHECK(IsAbout(RightMargin(dialog, MainItemBase + Id), margin));
        }
        CHECK(rig.editor.requests.empty());
        CHECK(rig.TakePasses() == 0);

        // The second end is that of a mere move.
        Send(dialog, WM_EXITSIZEMOVE);
        Send(dialog, WM_EXITSIZEMOVE);
        CHECK(rig.TakeEvents() == Events{SizingEnded});
        CHECK(rig.editor.requests.size() == 1);
        CHECK(rig.TakePasses() == 1);

        const Box before = OuterBox(Control(Id).mainWindow);
        SetLayoutSuspended(true);
        Resize(dialog, 450, 177);
        CHECK(OuterBox(Control(Id).mainWindow) == before);
    });
}

TEST_CASE("maximizing, minimizing and restoring refresh the preview at once")
{
    EventRig rig;
    rig.InDialog([&](HWND dialog) {
        for (const int type : {SIZE_MAXIMIZED, SIZE_RESTORED, SIZE_MINIMIZED, SIZE_RESTORED}) {
            CAPTURE(type);
            const RECT client = ClientRectOf(dialog);
            Send(dialog, WM_SIZE, type, type == SIZE_MINIMIZED ? 0 : MAKELPARAM(client.right, client.bottom));
            Send(dialog, WM_EXITSIZEMOVE);
            CHECK(rig.TakeEvents() == Events{Sized(type), SizingEnded});
            CHECK(rig.TakePasses() == 1);
        }
        Resize(dialog, 500, 200);
        CHECK(rig.TakePasses() == 0);
    });
}

TEST_CASE("a shipped dialog fills the screen when maximized, and comes back as it was")
{
    ModuleRig rig("Tintflip");
    rig.InDialog([&](HWND dialog) {
        UpdateWindow(dialog);
        const auto layout = [&] {
            std::vector<RECT> rects;
            for (const int item : {PreviewItem, ProgressItem, MainItemBase + OkControl})
                rects.push_back(RectWithin(GetDlgItem(dialog, item), dialog));
            return rects;
        };
        const auto original = layout();
        const int margin = RightMargin(dialog, PreviewItem);

        for (int round = 0; round < 2; ++round) {
            rig.editor.requests.clear();
            Send(dialog, WM_SYSCOMMAND, SC_MAXIMIZE);
            CHECK(ClientRectOf(dialog).right >= Width(WorkArea()));
            CHECK(IsAbout(RightMargin(dialog, PreviewItem), margin));
            CHECK_FALSE(rig.editor.requests.empty());

            Send(dialog, WM_SYSCOMMAND, SC_RESTORE);
            CHECK(layout() == original);
        }
    });
}

TEST_CASE("a dialog that starts maximized is restored to the middle of the work area, and refreshed")
{
    EventRig rig;
    rig.program.dialogCreated = [] { MaximizeDialog(SW_SHOWMAXIMIZED, 400, 240); };
    rig.InDialog([&](HWND dialog) {
        CHECK(IsZoomed(dialog));
        ShowWindow(dialog, SW_RESTORE);
        const Box size = InPixels(dialog, {0, 0, 400, 240});
        const RECT work = WorkArea();
        CHECK(OuterBox(dialog) ==
              Box{(Width(work) - size.width) / 2, (Height(work) - size.height) / 2, size.width, size.height});
        CHECK(rig.TakePasses() == 1);
    });
}

TEST_CASE("theming the dialog drops its region, and gives windows the standard theme back")
{
    EventRig rig;
    rig.InDialog([](HWND dialog) {
        RECT region;
        SetWindowRgn(dialog, CreateRectRgn(0, 0, 50, 50), FALSE);
        SetDialogThemed(false);
        CHECK(GetWindowRgnBox(dialog, &region) == SIMPLEREGION);

        // Wine keeps the name of a window's own theme in a property.
        const auto hasOwnTheme = [](HWND window) { return GetPropA(window, "ux_subapp") != nullptr; };
        HWND item = DialogItem(ZoomOutItem);
        for (HWND window : {dialog, item}) {
            CHECK(CallSetWindowTheme(window, L"Explorer", nullptr) == S_OK);
            REQUIRE(hasOwnTheme(window));
        }
        SetDialogThemed(true);
        CHECK(ApplyDialogTheme(item) == S_OK);
        CHECK(GetWindowRgnBox(dialog, &region) == ERROR);
        CHECK_FALSE(hasOwnTheme(dialog));
        CHECK_FALSE(hasOwnTheme(item));
    });
}

TEST_CASE("each version of Windows has its code")
{
    const struct {
        DWORD platform, major, minor;
        const char* servicePack;
        int code;
    } rows[] = {
        {0, 3, 10, "", 1},   {1, 4, 0, " A", 2}, {1, 4, 0, " B", 3}, {1, 4, 0, " C", 3}, {1, 4, 10, "", 4},
        {1, 4, 10, " A", 5}, {1, 4, 90, "", 6},  {1, 4, 3, "", 0},   {1, 5, 0, "", 0},   {2, 3, 51, "", 7},
        {2, 4, 0, "", 7},    {2, 5, 0, "", 8},   {2, 5, 1, "", 9},   {2, 5, 2, "", 10},  {2, 5, 3, "", 0},
        {2, 6, 0, "", 11},   {2, 6, 1, "", 12},  {2, 6, 2, "", 13},  {2, 10, 0, "", 13}, {3, 6, 0, "", 0},
    };
    for (const auto& row : rows) {
        CAPTURE(&row - rows);
        OSVERSIONINFOA version = {sizeof version, row.major, row.minor, 0, row.platform, ""};
        strcpy(version.szCSDVersion, row.servicePack);
        CHECK(VersionCodeOf(version) == row.code);
    }
}

TEST_CASE("the shell's success and its failure are told apart")
{
    const User user; // The shell may have a box of its own to show.
    CHECK(ShellOpen("open", "C:\\no such file.xyz", nullptr, nullptr) == 0);
    CHECK(ShellOpen("open", "cmd.exe", "/c exit", nullptr) == -1);
}
