#include "tests/support/looks.h"

#include <cmath>
#include <commctrl.h>
#include <process.h>

#include "controls/anchors.h"
#include "controls/create.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "controls/units.h"
#include "host/globals.h"
#include "resources/ids.h"

namespace {

constexpr int TemplateWidth = 486, TemplateHeight = 177;

// The pixels that one character of the dialog's font takes: 4 by 8 units.
SIZE CharacterOf(HWND dialog)
{
    const Box pixels = InPixels(dialog, {0, 0, 4, 8});
    return {pixels.width, pixels.height};
}

Box InUnits(HWND dialog, const Box& pixels)
{
    const auto [width, height] = CharacterOf(dialog);
    return {pixels.x * 4 / width, pixels.y * 8 / height, pixels.width * 4 / width,
            pixels.height * 8 / height};
}

Box ItemBox(HWND dialog, int item)
{
    return PixelBoxOf(GetDlgItem(dialog, item));
}

// To the smallest client area that measures so many units.
void Resize(HWND dialog, int width, int height)
{
    const SIZE character = CharacterOf(dialog);
    RECT outer = {0, 0, (width * character.cx + 3) / 4, (height * character.cy + 7) / 8};
    AdjustWindowRect(&outer, GetWindowLongA(dialog, GWL_STYLE), FALSE);
    SetWindowPos(dialog, nullptr, 0, 0, Width(outer), Height(outer), SWP_NOMOVE | SWP_NOZORDER);
}

void CheckPlace(HWND dialog, int id, const Box& units)
{
    CAPTURE(id);
    CHECK(BoxOf(Control(id)) == units);
    CHECK(ItemBox(dialog, MainItemBase + id) == InPixels(dialog, units));
}

int ScreenDpi(int axis)
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, axis);
    ReleaseDC(nullptr, screen);
    return dpi;
}

void CheckFrameSurroundsPreview(HWND dialog)
{
    const int caption = (9 * ScreenDpi(LOGPIXELSX) + 48) / 96;
    const Box preview = ItemBox(dialog, PreviewItem);
    const Box frame = {preview.x - 3, preview.y - caption, preview.width + 7, preview.height + caption + 4};
    CHECK(ItemBox(dialog, PreviewFrameItem) == frame);
    CHECK(BoxOf(Control(PreviewFrameControl)) == InUnits(dialog, frame));
}

} // namespace

TEST_CASE("the way to pixels rounds, and the way back truncates toward zero")
{
    Rig().InDialog([](HWND dialog) {
        const auto [width, height] = CharacterOf(dialog);
        for (const int length : {0, 1, 2, 3, 7, 66, 100, 30001, -1, -3, -7, -100}) {
            CAPTURE(length);
            CHECK(DialogUnitsToPixelsX(length) == std::lround(length * width / 4.0));
            CHECK(DialogUnitsToPixelsY(length) == std::lround(length * height / 8.0));
            CHECK(PixelsToDialogUnitsX(length) == int(length * 4.0 / width));
            CHECK(PixelsToDialogUnitsY(length) == int(length * 8.0 / height));
        }
        CHECK(PixelsToDialogUnitsX(INT_MAX) == int(INT_MAX * 4.0 / width));
        CHECK(PixelsToDialogUnitsY(INT_MIN) == int(INT_MIN * 8.0 / height));
    });
}

TEST_CASE("the screen's resolution is told with or without its scales")
{
    const int across = ScreenDpi(LOGPIXELSX), down = ScreenDpi(LOGPIXELSY);
    double scaleX = 0, scaleY = 0;
    CHECK(GetScreenDpi(nullptr, nullptr) == std::max(across, down));
    GetScreenDpi(&scaleX, nullptr);
    GetScreenDpi(nullptr, &scaleY);
    CHECK(scaleX == across / 96.0);
    CHECK(scaleY == down / 96.0);
}

// A process keeps the resolution that it finds at its start, so this takes another one.
TEST_CASE("the scales and the preview's frame hold on a finer screen too")
{
    constexpr char Desktop[] = "Control Panel\\Desktop", Resolution[] = "LogPixels";
    constexpr DWORD Fine = 144;
    if (GetEnvironmentVariableA("ON_FINE_SCREEN", nullptr, 0)) {
        CHECK(ScreenDpi(LOGPIXELSX) == Fine);
        return;
    }

    RegSetKeyValueA(HKEY_CURRENT_USER, Desktop, Resolution, REG_DWORD, &Fine, sizeof Fine);
    SetEnvironmentVariableA("ON_FINE_SCREEN", "1");
    const auto status = _spawnl(_P_WAIT, _pgmptr, "layout", "--test-case=*scales*,*frame*", nullptr);
    RegDeleteKeyValueA(HKEY_CURRENT_USER, Desktop, Resolution);
    CHECK(status == 0);
}

TEST_CASE("the dialog's measures are in units, and its normal size outlasts maximizing")
{
    Rig().InDialog([](HWND dialog) {
        Resize(dialog, 400, 200);
        const Box outer = InUnits(dialog, PixelBoxOf(dialog));
        CHECK(GetDialogClientWidth() == 400);
        CHECK(GetDialogClientHeight() == 200);
        CHECK(GetDialogShowState() == SW_SHOWNORMAL);

        ShowWindow(dialog, SW_MAXIMIZE);
        CHECK(GetDialogShowState() == SW_SHOWMAXIMIZED);
        CHECK(GetDialogClientHeight() > outer.height);
        CHECK(GetDialogNormalWidth() == outer.width);
        CHECK(GetDialogNormalHeight() == outer.height);

        RECT work;
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        const Box room = InUnits(dialog, {0, 0, Width(work), Height(work) - GetSystemMetrics(SM_CYCAPTION)});
        CHECK(GetWorkAreaExtent(false) == room.width);
        CHECK(GetWorkAreaExtent(true) == room.height);
    });
}

TEST_CASE("placing a control keeps what is given as negative, and puts a strayed window back")
{
    Rig().InDialog([](HWND dialog) {
        CreateControl(0, PushButton, "", 300, 20, 40, 14);
        CHECK(SetControlPlacement(0, 0, Keep, 51, -7));
        CheckPlace(dialog, 0, {0, 20, 51, 14});
        CHECK(SetControlPlacement(0, Keep, 33, Keep, 0));
        CheckPlace(dialog, 0, {0, 33, 51, 0});

        MoveWindow(Control(0).mainWindow, 1, 2, 3, 4, TRUE);
        CHECK(SetControlPlacement(0, Keep, Keep, Keep, Keep));
        CheckPlace(dialog, 0, {0, 33, 51, 0});

        for (const int id : {-1, 1, ControlCount}) {
            CHECK(SetControlPlacement(id, 1, 2, 3, 4) == 0);
            CHECK(SetControlAnchors(id, AnchorLeft) == 0);
        }
        CHECK(BoxOf(Control(1)) == Box{});
        CHECK(Control(1).anchorFlags == 0);
    });
}

TEST_CASE("the edit and the label move with their control")
{
    enum LabelPlace { Beside, BesideTop, Above };
    const struct {
        ControlKind kind;
        uint32_t style;
        Box place, edit;
        LabelPlace label;
    } cases[] = {
        {ScrollBarWithEdit, SBS_HORZ, {300, 40, 90, 7}, {395, 39, 24, 10}, Beside},
        {ScrollBarWithEdit, SBS_VERT, {300, 40, 9, 90}, {293, 132, 24, 10}, Above},
        {TrackBarWithEdit, TBS_VERT, {300, 40, 10, 91}, {315, 80, 24, 10}, Beside},
        {TrackBarWithEdit, TBS_AUTOTICKS, {300, 40, 90, 10}, {333, 52, 24, 10}, Above},
        {ComboBox, CBS_DROPDOWNLIST, {300, 40, 90, 60}, {}, BesideTop},
        {PageList, LBS_NOTIFY, {300, 40, 90, 20}, {}, Beside},
    };
    Rig().InDialog([&](HWND dialog) {
        for (const auto& [kind, style, place, edit, label] : cases) {
            INFO("kind ", kind, ", style ", style);
            CreateControl(0, kind, "", 250, 15, 50, 50, style);
            const int width = Control(0).labelWidth = 31, height = Control(0).labelHeight = 9;
            SetControlPlacement(0, place.x, place.y, place.width, place.height);

            if (edit.width)
                CHECK(ItemBox(dialog, EditItemBase) == InPixels(dialog, edit));

            const Box main = InPixels(dialog, place);
            const Box gap = InPixels(dialog, {place.x - 5, place.y - 10, 0, 0});
            const Box expected[] = {{gap.x - width, main.y + (main.height - height) / 2, width, height},
                                    {gap.x - width, main.y + 4, width, height},
                                    {main.x + (main.width - width) / 2, gap.y, width, height}};
            CHECK(ItemBox(dialog, LabelItemBase) == expected[label]);
        }
    });
}

TEST_CASE("a list view's column leaves room for the scroll bar")
{
    Rig().InDialog([](HWND) {
        CreateControl(0, ListView, "", 300, 20, 40, 40, LVS_REPORT);
        SetControlPlacement(0, Keep, Keep, 100, Keep);
        HWND view = Control(0).mainWindow;
        CHECK(ListView_GetColumnWidth(view, 0) == PixelBoxOf(view).width - 22);
    });
}

TEST_CASE("the preview takes its frame along, and the zoom group keeps its row")
{
    Rig().InDialog([](HWND dialog) {
        CHECK(SetControlPlacement(PreviewControl, 250, 30, 101, 77) == 1);
        const Box preview = InPixels(dialog, {250, 30, 101, 77});
        CHECK(ItemBox(dialog, PreviewItem) == preview);
        CheckFrameSurroundsPreview(dialog);
        const Rect16 known = gGlobals->previewFrame;
        CHECK(Box{known.left, known.top, Width(known), Height(known)} == preview);

        CHECK(SetControlPlacement(ZoomControl, 20, 100, 200, 50));
        CHECK(ItemBox(dialog, ZoomOutItem) == InPixels(dialog, {20, 100, 12, 10}));
        CHECK(ItemBox(dialog, ZoomTextItem) == InPixels(dialog, {32, 100, 30, 10}));
        CHECK(ItemBox(dialog, ZoomInItem) == InPixels(dialog, {62, 100, 12, 10}));

        Control(ProgressControl).mainWindow = nullptr;
        CHECK(SetControlPlacement(ProgressControl, 20, 120, 70, 6));
        CHECK(ItemBox(dialog, ProgressItem) == InPixels(dialog, {20, 120, 70, 6}));
    });
}

TEST_CASE("controls follow a resized dialog as their anchors say, and come back without drift")
{
    constexpr Box Start = {300, 60, 40, 14};
    const struct {
        int32_t anchors;
        Box grown; // By 101 and 41 units.
    } cases[] = {
        {0, Start},
        {-2, Start},
        {AnchorLeft | AnchorTop, Start},
        {AnchorRight, {401, 60, 40, 14}},
        {AnchorBottom, {300, 101, 40, 14}},
        {AnchorLeft | AnchorRight, {300, 60, 141, 14}},
        {AnchorTop | AnchorBottom | AnchorRight, {401, 60, 40, 55}},
        {AnchorCentreX | AnchorBottom, {350, 101, 40, 14}},
        {AnchorCentreX | AnchorLeft | AnchorRight, {350, 60, 40, 14}},
        {AnchorCentreY | AnchorTop | AnchorBottom, {300, 81, 40, 14}},
    };
    Rig().InDialog([&](HWND dialog) {
        Resize(dialog, TemplateWidth, TemplateHeight);
        for (int id = 0; id < std::ssize(cases); ++id) {
            CreateControl(id, PushButton, "", Start.x, Start.y, Start.width, Start.height);
            CHECK(SetControlAnchors(id, cases[id].anchors) == 1);
        }
        const Box preview = BoxOf(Control(PreviewControl)), progress = BoxOf(Control(ProgressControl));

        Resize(dialog, TemplateWidth + 101, TemplateHeight + 41);
        for (int id = 0; id < std::ssize(cases); ++id)
            CheckPlace(dialog, id, cases[id].grown);
        CHECK(ItemBox(dialog, PreviewItem) ==
              InPixels(dialog, {preview.x, preview.y, preview.width + 101, preview.height + 41}));
        CHECK(ItemBox(dialog, ProgressItem) ==
              InPixels(dialog, {progress.x, progress.y + 41, progress.width, progress.height}));
        CheckFrameSurroundsPreview(dialog);

        // So small that positions and lengths would be negative.
        Resize(dialog, 120, 20);
        CHECK(Control(3).x == 401);
        CHECK(Control(5).width == 141);
        CHECK(ItemBox(dialog, PreviewItem) == InPixels(dialog, {preview.x, preview.y, 10, 10}));
        CheckFrameSurroundsPreview(dialog);

        Resize(dialog, TemplateWidth, TemplateHeight);
        for (int id = 0; id < std::ssize(cases); ++id)
            CheckPlace(dialog, id, Start);
        CHECK(BoxOf(Control(PreviewControl)) == preview);

        // Only one window can be locked at a time.
        CHECK(LockDialogUpdates(true));
        CHECK(LockDialogUpdates(false));
    });
}

TEST_CASE("margins start anew from a move by the program, a suspended resize, or a given size")
{
    Rig().InDialog([](HWND dialog) {
        Resize(dialog, 400, 180);
        CreateControl(0, PushButton, "", 300, 60, 40, 14);
        SetControlPlacement(0, 320, Keep, Keep, Keep);
        Resize(dialog, 410, 180);
        CheckPlace(dialog, 0, {330, 60, 40, 14});

        CHECK(SetLayoutSuspended(true) == 1);
        Resize(dialog, 500, 180);
        CheckPlace(dialog, 0, {330, 60, 40, 14});
        SetLayoutSuspended(false);
        SetControlAnchors(0, Keep);
        Resize(dialog, 505, 180);
        CheckPlace(dialog, 0, {335, 60, 40, 14});

        CHECK(RecomputeAnchorMargins(605, CurrentSize) == 1);
        CHECK(LayoutAnchoredControls(CurrentSize, CurrentSize) == 1);
        CheckPlace(dialog, 0, {235, 60, 40, 14});
    });
}

TEST_CASE("a resize gives the focused scroll bar its value again, and no other")
{
    Rig().InDialog([](HWND dialog) {
        for (const int id : {0, 1}) {
            CreateControl(id, ScrollBar, "", -1, -1, -1, -1);
            gRuntime->ctl[id] = 77;
        }
        FocusControl(1);
        SetControlPlacement(1, 300, Keep, Keep, Keep);
        CHECK(GetScrollPos(Control(1).mainWindow, SB_CTL) == 0);

        Resize(dialog, 500, 200);
        CHECK(GetScrollPos(Control(0).mainWindow, SB_CTL) == 0);
        CHECK(GetScrollPos(Control(1).mainWindow, SB_CTL) == 77);
    });
}

TEST_CASE("nothing is laid out in the final run")
{
    Rig rig;
    rig.program.start = [] { CreateControl(0, PushButton, "", 300, 60, 40, 14); };
    rig.InDialog([](HWND) {}, IDOK);
    rig.InPixelStep([] {
        const int margin = Control(0).anchorMarginX;
        CHECK(LayoutAnchoredControls(900, 900) == 0);
        CHECK(RecomputeAnchorMargins(900, 900) == 0);
        CHECK(Control(0).x == 300);
        CHECK(Control(0).anchorMarginX == margin);
    });
}
