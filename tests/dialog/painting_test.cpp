/*
 * Checks how the dialog paints its background and which colours it gives its controls. Colours are
 * set in gParams or in a control's record and then read back in two ways: from screenshots of real
 * windows, or from what FilterDialogProc returns and leaves in a device context. The checks run
 * inside a rig's dialog, whose windows and parameters they change as they need.
 */
#include "tests/support/looks.h"

#include <sstream>

#include "controls/colors.h"
#include "controls/create.h"
#include "controls/store.h"
#include "dialog/procedure.h"
#include "host/scoped.h"
#include "resources/ids.h"

namespace {

// Put into a device context beforehand; finding it afterwards means that the procedure set no
// colour.
constexpr COLORREF Untouched = RGB(1, 2, 3);

// What the dialog's own erasing leaves in a picture of its client area, with no control in the way.
Image ErasedBackground(HWND dialog)
{
    // A topmost popup of the client area's size takes the drawing, by way of its own device
    // context.
    const Scoped<HWND, DestroyWindow> sheet(
        CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, ClientRectOf(dialog).right,
                        ClientRectOf(dialog).bottom, nullptr, nullptr, nullptr, nullptr));
    // Lets the popup paint itself first, so that it cannot cover the dialog's drawing later.
    UpdateWindow(sheet.get());
    Send(dialog, WM_ERASEBKGND, HDC(ScopedDc(sheet.get())));
    return Screenshot(sheet.get());
}

// What a window is given to paint itself with.
struct Paints {
    // The brush is the procedure's answer; the other three fields are read from the device
    // context.
    HBRUSH brush;
    int mode;
    COLORREF back, text;

    bool operator==(const Paints&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Paints& paints)
{
    return out << std::hex << "{brush " << paints.brush << ", mode " << paints.mode << ", back "
               << paints.back << ", text " << paints.text << "}" << std::dec;
}

// The procedure is asked directly: the dialog class would fill in the defaults.
Paints PaintsFor(HWND dialog, int item, UINT message = WM_CTLCOLORSTATIC)
{
    // A new memory context starts out opaque, so the mode in Defaults needs no setting here.
    const Scoped<HDC, DeleteDC> dc(CreateCompatibleDC(nullptr));
    SetBkColor(dc.get(), Untouched);
    SetTextColor(dc.get(), Untouched);
    const auto brush = reinterpret_cast<HBRUSH>(
        FilterDialogProc(dialog, message, WPARAM(dc.get()), LPARAM(GetDlgItem(dialog, item))));
    return {brush, GetBkMode(dc.get()), GetBkColor(dc.get()), GetTextColor(dc.get())};
}

// With a null answer, Windows goes on to use its own default colours.
constexpr Paints Defaults = {nullptr, OPAQUE, Untouched, Untouched};

// The back colour stays as it was, since text drawn in transparent mode does not use it.
Paints Transparent(COLORREF text)
{
    return {static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), TRANSPARENT, Untouched, text};
}

} // namespace

TEST_CASE("the background is plain, or 64 bands that cover the dialog from one colour to the other")
{
    // With a height of 41 there are fewer rows than bands, and from 50 to 53 many bands share a
    // shade.
    const struct {
        COLORREF first, last;
        bool horizontal;
        int height;
    } cases[] = {
        {RGB(9, 99, 199), RGB(9, 99, 199), false, 100},
        {RGB(0, 252, 10), RGB(252, 0, 200), false, 203},
        {RGB(255, 7, 0), RGB(0, 7, 255), true, 100},
        {RGB(50, 50, 50), RGB(50, 50, 53), false, 100},
        {Black, White, false, 41},
    };
    Rig().InDialog([&](HWND dialog) {
        for (const auto& [first, last, horizontal, height] : cases) {
            INFO("from ", first, " to ", last);
            RECT outer = {0, 0, 150, height};
            // Makes the client area, not the whole window, 150 by height.
            AdjustWindowRect(&outer, GetWindowLongA(dialog, GWL_STYLE), FALSE);
            MoveWindow(dialog, 300, 300, Width(outer), Height(outer), TRUE);
            gParams->dialog.dialogBackColor = first;
            gParams->dialog.dialogBackColor2 = last;
            gParams->dialog.backGradientHorizontal = horizontal;

            Image expected(150, height);
            // Band starts are rounded down to whole pixels: for height 100, band 1 starts at row
            // 1, where (64 + 63) / 100 = 1. For height 41 it starts at row 0 and hides band 0.
            for (int y = 0; y < expected.height; ++y) {
                for (int x = 0; x < expected.width; ++x) {
                    // The last band that starts at or before this pixel.
                    const int band = horizontal ? (64 * x + 63) / expected.width : (64 * y + 63) / height;
                    for (int plane = 0; plane < 3; ++plane) {
                        const int from = uint8_t(first >> 8 * plane), to = uint8_t(last >> 8 * plane);
                        // Band 0 has the first colour and band 63 the last. From 50 to 53, band 20
                        // gives 3210 / 63 = 50 and band 21 gives 3213 / 63 = 51.
                        expected.Set(x, y, plane, (63 * from + band * (to - from)) / 63);
                    }
                }
            }
            CHECK(ErasedBackground(dialog) == expected);
        }
    });
}

TEST_CASE("a transparent label shows the gradient, and a coloured one covers it")
{
    Rig().InDialog([](HWND dialog) {
        gParams->dialog.dialogBackColor = Red;
        gParams->dialog.dialogBackColor2 = Blue;
        CreateControl(0, TextLabel, "", 300, 20, 40, 140);
        CreateControl(1, TextLabel, "", 350, 20, 40, 140);
        SetControlBackColor(1, Green);
        // Paints everything at once, so that the screenshot does not catch a pending repaint.
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);

        const Image shown = Screenshot(dialog);
        // The right-hand column serves as the measure: the gradient runs downwards, so a label
        // that lets it through has the same colour in the same row.
        const int right = shown.width - 1;
        CHECK(ColorAt(shown, right, 0) == Red);
        CHECK(ColorAt(shown, right, shown.height - 1) == Blue);
        const Box clear = PixelBoxOf(Control(0).mainWindow);
        for (const int y : {clear.y, clear.y + clear.height - 1})
            CHECK(ColorAt(shown, clear.x, y) == ColorAt(shown, right, y));
        CHECK(ColorAtCentre(Control(1).mainWindow) == Green);
    });
}

TEST_CASE("a control's main window gets its colours, but a transparent slider the system's")
{
    const struct {
        ControlKind kind;
        UINT message;
        bool canBeTransparent;
    } cases[] = {
        {TextLabel, WM_CTLCOLORSTATIC, true},     {PushButton, WM_CTLCOLORBTN, true},
        {EditBox, WM_CTLCOLOREDIT, true},         {ListBox, WM_CTLCOLORLISTBOX, true},
        {TrackBar, WM_CTLCOLORSTATIC, true},      {TrackBarWithEdit, WM_CTLCOLORSTATIC, false},
        {ScrollBar, WM_CTLCOLORSCROLLBAR, false}, {ScrollBarWithEdit, WM_CTLCOLORSCROLLBAR, false},
    };
    Rig().InDialog([&](HWND dialog) {
        for (const auto& [kind, message, canBeTransparent] : cases) {
            CAPTURE(kind);
            CreateControl(OkControl, kind, "", -1, -1, -1, -1);
            SetControlTextColor(OkControl, Red);
            SetControlBackColor(OkControl, Green);
            CHECK(PaintsFor(dialog, MainItemBase + OkControl, message) ==
                  Paints{Control(OkControl).backBrush, OPAQUE, Green, Red});

            // Without a back colour, the kinds marked false lose the red text as well and get the
            // plain defaults.
            SetControlBackColor(OkControl, NoColor);
            CHECK(PaintsFor(dialog, MainItemBase + OkControl, message) ==
                  (canBeTransparent ? Transparent(Red) : Defaults));
        }
    });
}

TEST_CASE("a label and an edit have colours of their own, but the main window's brush")
{
    Rig().InDialog([](HWND dialog) {
        CreateControl(0, ScrollBarWithEdit, "Label", -1, -1, -1, -1);
        SetControlTextColor(0, Red);
        SetControlBackColor(0, Green);
        // The label takes over the main window's text colour but not its back colour; the edit
        // takes neither.
        CHECK(PaintsFor(dialog, LabelItemBase) == Transparent(Red));
        CHECK(PaintsFor(dialog, EditItemBase, WM_CTLCOLOREDIT) == Defaults);

        ControlRecord& control = Control(0);
        control.labelBackColor = Blue;
        control.editBackColor = Black;
        control.editTextColor = White;
        CHECK(PaintsFor(dialog, LabelItemBase) == Paints{control.backBrush, OPAQUE, Blue, Red});
        CHECK(PaintsFor(dialog, EditItemBase, WM_CTLCOLOREDIT) ==
              Paints{control.backBrush, OPAQUE, Black, White});

        // A slot out of use gives nothing, whatever colours its record still holds.
        control.inUse = false;
        for (const int item : {MainItemBase, LabelItemBase, EditItemBase, ZoomTextItem})
            CHECK(PaintsFor(dialog, item) == Defaults);
    });
}

TEST_CASE("an owner-drawn control tells of every drawing, if it has asked to and is enabled")
{
    Rig rig;
    rig.InDialog([&](HWND dialog) {
        // Control 4 has not asked for paint events, control 5 has but is created without the
        // enabled state, and control 6 meets both conditions.
        CreateControl(4, OwnerDrawnImage, "", -1, -1, -1, -1);
        CreateControl(5, OwnerDrawnImage, "", -1, -1, -1, -1, 0, 0, PaintEvents, StateVisible);
        CreateControl(6, ColorButton, "", -1, -1, -1, -1, BS_OWNERDRAW, 0, PaintEvents);
        const auto painted = [&] {
            std::vector<int> ids;
            for (const ControlEvent& event : rig.program.EventsWith(EvPainted)) {
                CHECK(event.message == WM_DRAWITEM);
                ids.push_back(event.control);
            }
            rig.program.controlEvents.clear();
            return ids;
        };

        // Discards the drawings made while the controls were created.
        painted();
        for (const int id : {4, 5, 6})
            Repaint(Control(id).mainWindow);
        CHECK(painted() == std::vector{6});

        // The first and the last id lie just outside the range of controls. For control 6 even a
        // change of focus alone counts as a drawing, and the procedure returns zero in all three
        // cases.
        for (const UINT item : {MainItemBase - 1, MainItemBase + 6, MainItemBase + ControlCount}) {
            DRAWITEMSTRUCT focusOnly = {};
            focusOnly.CtlID = item;
            focusOnly.itemAction = ODA_FOCUS;
            CHECK_FALSE(FilterDialogProc(dialog, WM_DRAWITEM, item, LPARAM(&focusOnly)));
        }
        CHECK(painted() == std::vector{6});
    });
}

TEST_CASE("erasing is traced with the dialog's size")
{
    Rig rig;
    rig.InDialog([&](HWND dialog) {
        // The first box ends the tracing: its closing could uncover the dialog, and so raise another.
        rig.user.answer = [](const SeenBox&) {
            gParams->flags &= ~FlagTrace;
            return IDOK;
        };
        const ScopedDc dc(dialog);
        gParams->flags |= FlagTrace;
        Send(dialog, WM_ERASEBKGND, HDC(dc));

        const RECT client = ClientRectOf(dialog);
        std::ostringstream text;
        // The sizes are written before std::hex takes effect, so the handle alone is hexadecimal.
        text << "WM_ERASEBKGND\n nWidth = " << client.right << "\n nHeight = " << client.bottom
             << "\n hDC = 0x" << std::hex << uintptr_t(HDC(dc));
        CHECK(rig.TakeBoxTexts() == Texts{text.str()});
    });
}
