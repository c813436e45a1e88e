#include "controls/placement.h"

#include <cmath>
#include <commctrl.h>

#include "controls/anchors.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/tooltips.h"
#include "controls/units.h"
#include "controls/values.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_paint.h"
#include "dialog/preview_request.h"
#include "dialog/sizing.h"
#include "engine/tile.h"
#include "resources/ids.h"

namespace {

// Between a control and the buddy beside it, in dialog units.
constexpr int BuddyGap = 5;

// Room for the vertical scroll bar, in pixels.
constexpr int ListViewColumnInset = 22;

// A vertical scroll bar has its label above it and its edit below.
bool HasStackedBuddies(const ControlRecord& control)
{
    return (control.style & SBS_VERT) && control.kind != ComboBox && control.kind != PageList;
}

HWND BindIfUnbound(ControlRecord& control, int item)
{
    if (!control.mainWindow)
        control.mainWindow = DialogItem(item);
    return control.mainWindow;
}

void PlacePreviewFrame(const Box& preview)
{
    double scale = 1;
    GetScreenDpi(&scale, nullptr);
    const int caption = int(std::lround(9 * scale));
    const Box pixels = {preview.x - 3, preview.y - caption, preview.width + 7, preview.height + caption + 4};

    ControlRecord& frame = Control(PreviewFrameControl);
    MoveWindowTo(BindIfUnbound(frame, PreviewFrameItem), pixels);
    SetBoxOf(frame, PixelsToDialogUnits(pixels));
}

bool PlacePreview(ControlRecord& preview, const Box& pixels)
{
    HWND dialog = gRuntime->dialogWindow;
    if (!dialog)
        return true;

    PlacePreviewFrame(pixels);
    HWND item = BindIfUnbound(preview, PreviewItem);
    const RECT vacated = RectWithin(item, dialog);
    InvalidateRect(dialog, &vacated, TRUE);
    MoveWindowTo(item, pixels);

    PaintPreview(gTileGlobals, dialog, gDragging);
    GetPreviewFrameRect(dialog, &gGlobals->previewFrame);
    MovePreviewTooltip();
    return true;
}

bool PlaceZoomGroup(const Box& pixels)
{
    const auto place = [&](int item, int offset, int width) {
        const Box part = DialogUnitsToPixels({offset, 0, width, 10});
        return MoveWindowTo(DialogItem(item), {pixels.x + part.x, pixels.y, part.width, part.height});
    };
    place(ZoomOutItem, 0, 12);
    place(ZoomTextItem, 12, 30);
    return place(ZoomInItem, 42, 12);
}

bool PlaceMainWindow(int id, const ControlRecord& control, const Box& pixels)
{
    // Resizing can hide an open list with no notification, and its selection would never be taken.
    if (control.kind == ComboBox)
        Send(control.mainWindow, CB_SHOWDROPDOWN, FALSE);

    const bool moved =
        MoveWindowTo(control.mainWindow ? control.mainWindow : DialogItem(MainItemOf(id)), pixels);

    // A focused scroll bar's blinking thumb stays behind until its position is set again.
    if (gLayoutPass && IsScrollBar(control.kind) && GetFocus() == control.mainWindow)
        SetControlValue(id, gRuntime->ctl[id]);

    if (control.kind == ListView) {
        LVCOLUMNA column = {};
        column.mask = LVCF_WIDTH;
        column.cx = pixels.width - ListViewColumnInset;
        Send(control.mainWindow, LVM_SETCOLUMNA, 0, &column);
    }
    return moved;
}

bool PlaceWindows(int id, ControlRecord& control)
{
    const Box units = BoxOf(control);
    if (HasBuddyEdit(control.kind))
        MoveWindowTo(control.editWindow, GetBuddyEditRect(id, units));
    if (HasLabel(control.kind))
        MoveWindowTo(control.labelWindow, GetLabelRect(id, units));

    const Box pixels = DialogUnitsToPixels(units);
    switch (id) {
    case PreviewControl: return PlacePreview(control, pixels);
    case ZoomControl: return PlaceZoomGroup(pixels);
    default: return PlaceMainWindow(id, control, pixels);
    }
}

} // namespace

int SetControlPlacement(int id, int x, int y, int width, int height)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    SetBoxOf(*control, {x < 0 ? control->x : x, y < 0 ? control->y : y, width < 0 ? control->width : width,
                        height < 0 ? control->height : height});
    const bool placed = PlaceWindows(id, *control);

    // A resize keeps the margins, or its rounding would add up; a move by the program sets new ones.
    if (!gLayoutPass)
        SetControlAnchors(id, Keep);
    return placed;
}

Box GetBuddyEditRect(int id, const Box& units)
{
    if (!IsControlId(id))
        return {};

    const int width = Control(id).editWidth, height = Control(id).editHeight;
    if (HasStackedBuddies(Control(id)))
        return DialogUnitsToPixels(
            {units.x + (units.width - width) / 2, units.y + units.height + 2, width, height});
    return DialogUnitsToPixels(
        {units.x + units.width + BuddyGap, units.y + (units.height - height) / 2, width, height});
}

Box GetLabelRect(int id, const Box& units)
{
    if (!IsControlId(id))
        return {};

    const ControlRecord& control = Control(id);
    const int width = control.labelWidth, height = control.labelHeight;
    if (HasStackedBuddies(control)) {
        const Box above = DialogUnitsToPixels({units.x, units.y - 10, units.width, units.height});
        return {above.x + (above.width - width) / 2, above.y, width, height};
    }

    // A combo box's height includes its dropped list, so its label cannot be centred on it.
    const Box beside = DialogUnitsToPixels({units.x - BuddyGap, units.y, units.width, units.height});
    const int drop = control.kind == ComboBox ? 4 : (beside.height - height) / 2;
    return {beside.x - width, beside.y + drop, width, height};
}
