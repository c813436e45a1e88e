/*
 * Answers the dialog's requests for background, colours and drawing. The background is a single
 * fill or a gradient of stripes, as gParams->dialog has it. For colours, the item number tells
 * whether a window is a control's main window, its label or its edit field, and the matching
 * helper prepares the device context and returns a brush. OnPaint hands the preview to
 * PaintPreview together with the state of the drag.
 */
#include "dialog/painting.h"

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/pictures.h"
#include "controls/store.h"
#include "dialog/events.h"
#include "dialog/lifecycle.h"
#include "dialog/messages.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_paint.h"
#include "dialog/sizing.h"
#include "host/scoped.h"

namespace {

constexpr int GradientBands = 64;

void Fill(HDC dc, const RECT& rect, COLORREF color)
{
    // A brush that can't be created leaves the area unpainted.
    if (const ScopedBrush brush{CreateSolidBrush(color)})
        FillRect(dc, &rect, brush.get());
}

// The weights add up to 63, so band 0 is exactly the first colour and band 63 exactly the last.
// Between channel values 0 and 255, band 21 gives 21 * 255 / 63 = 85.
COLORREF BandColor(COLORREF first, COLORREF last, int band)
{
    constexpr int LastBand = GradientBands - 1;
    const auto mix = [band](int a, int b) { return ((LastBand - band) * a + band * b) / LastBand; };
    return RGB(mix(GetRValue(first), GetRValue(last)), mix(GetGValue(first), GetGValue(last)),
               mix(GetBValue(first), GetBValue(last)));
}

void FillGradient(HDC dc, const RECT& client, const DialogSettings& settings)
{
    for (int band = 0; band < GradientBands; ++band) {
        RECT stripe = client;
        LONG& start = settings.backGradientHorizontal ? stripe.left : stripe.top;
        LONG& end = settings.backGradientHorizontal ? stripe.right : stripe.bottom;
        // The start has to be computed while end still holds the full length. Stripes meet without
        // gaps: at a length of 100, band 1 covers 1 to 3 and band 2 starts at 3. This relies on a
        // client area that starts at 0.
        start = band * end / GradientBands;
        end = (band + 1) * end / GradientBands;
        Fill(dc, stripe, BandColor(settings.dialogBackColor, settings.dialogBackColor2, band));
    }
}

void SetTextColors(HDC dc, COLORREF text, COLORREF back)
{
    // Without a back colour the text goes over whatever is already there.
    SetBkMode(dc, back == NoColor ? TRANSPARENT : OPAQUE);
    if (back != NoColor)
        SetBkColor(dc, back);
    SetTextColor(dc, text);
}

HBRUSH ColorMainWindow(HDC dc, const ControlRecord& control)
{
    // Nothing would paint a transparent slider's track.
    if (control.backColor == NoColor && IsRangedSlider(control.kind))
        return nullptr;
    SetTextColors(dc, control.textColor, control.backColor);
    return control.backBrush;
}

HBRUSH ColorLabel(HDC dc, const ControlRecord& control)
{
    SetTextColors(dc, control.textColor, control.labelBackColor);
    // The hollow brush keeps the dialog's background visible behind the label.
    return control.labelBackColor == NoColor ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                             : control.backBrush;
}

HBRUSH ColorBuddyEdit(HDC dc, const ControlRecord& control)
{
    if (control.editBackColor == NoColor)
        return nullptr;
    SetTextColors(dc, control.editTextColor, control.editBackColor);
    return control.backBrush;
}

} // namespace

void OnEraseBackground(HWND dialog, HDC dc)
{
    const RECT client = ClientRectOf(dialog);
    ShowTraceMessage(gDialogParam, "WM_ERASEBKGND\n nWidth = %d\n nHeight = %d\n hDC = %#x", Width(client),
                     Height(client), dc);

    const DialogSettings& settings = gParams->dialog;
    if (settings.dialogBackColor == settings.dialogBackColor2)
        Fill(dc, client, settings.dialogBackColor);
    else
        FillGradient(dc, client, settings);
}

HBRUSH OnControlColor(HDC dc, HWND window)
{
    const int item = GetDlgCtrlID(window);
    // The three ranges of item numbers are tried in turn, and the first that yields a control
    // decides.
    if (const ControlRecord* control = UsedControl(item - MainItemBase))
        return ColorMainWindow(dc, *control);
    if (const ControlRecord* control = UsedControl(item - LabelItemBase))
        return ColorLabel(dc, *control);
    if (const ControlRecord* control = UsedControl(item - EditItemBase))
        return ColorBuddyEdit(dc, *control);
    return nullptr;
}

bool OnDrawItem(const DRAWITEMSTRUCT& item)
{
    const int id = int(item.CtlID - MainItemBase);
    if (!IsControlId(id))
        return false;
    if (IsListeningFor(id, PaintEvents))
        SendControlEvent(id, EvPainted, 0, WM_DRAWITEM);
    // The control is looked up after the event, so a change that the program makes to it there
    // counts.
    return Control(id).kind == OwnerDrawnImage && DrawMaskedPicture(Control(id), item);
}

void OnPaint(HWND dialog)
{
    // Set before the painting, because PaintPreview may send the program an event.
    gFirstPaintDone = true;
    PaintPreview(gDialogParam, dialog, gDragging);
}
