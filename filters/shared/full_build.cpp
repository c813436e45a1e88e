#include "filters/shared/full_build.h"

#include "controls/anchors.h"
#include "controls/colors.h"
#include "controls/create.h"
#include "controls/placement.h"
#include "controls/state.h"
#include "controls/store.h"
#include "controls/text.h"
#include "controls/tooltips.h"
#include "controls/units.h"
#include "controls/values.h"
#include "dialog/control_event.h"
#include "dialog/messages.h"
#include "dialog/preview_request.h"
#include "dialog/preview_zoom.h"
#include "dialog/shell.h"
#include "engine/progress.h"
#include "engine/stopwatch.h"
#include "filters/shared/dialog_state.h"

namespace {

enum SharedControl { LinkLabel = 23, InvitationLabel = 24, TimingLabel = 100 };

constexpr COLORREF LinkColor = RGB(204, 0, 0);
constexpr COLORREF HoveredLinkColor = RGB(0, 0, 255);
constexpr COLORREF TimingColor = RGB(0x44, 0x44, 0x44);

// The client area at first use, and the smallest that the user can make it.
constexpr SIZE SmallestDialog = {239, 220};

// What the client area needs besides the preview.
constexpr SIZE AroundPreview = {6, 62};

void ShapeDialog()
{
    SetLayoutSuspended(true);
    PlaceDialog(FromParent, Centred, Centred, SmallestDialog.cx, SmallestDialog.cy);
    SetLayoutSuspended(false);
    for (const int id : {PreviewControl, ProgressControl, ZoomControl})
        SetControlAnchors(id, Keep);

    PlaceDialog(FromParent, Centred, Centred, Keep, Keep);
    AddDialogStyleBits(WS_MAXIMIZEBOX);
    SetDialogThemed(true);
}

void ArrangeTemplateControls()
{
    SetControlState(PreviewFrameControl, StateHidden);
    SetControlAnchors(ProgressControl, BottomRow);
    SetControlAnchors(ZoomControl, BottomRow);
    SetControlPlacement(ZoomControl, 96, Keep, Keep, Keep);
}

void CreateLink()
{
    // The host alone ends before the Cancel button; the blanks clear the invitation in a wide font.
    CreateControl(LinkLabel, TextLabel, "  " MakerHost, 75, 204, Default, Default, SS_NOTIFY);
    AddControlProperties(LinkLabel, EnterLeaveEvents);
    SetControlScripted(LinkLabel, false);
    SetControlTextColor(LinkLabel, LinkColor);
    SetControlTooltip(LinkLabel, "Click here to connect to " MakerName);
    SetControlAnchors(LinkLabel, BottomRow);
}

void CreateInvitation()
{
    CreateControl(InvitationLabel, TextLabel, "For more plugins, visit", 5, 204, 100, 14, SS_NOTIFY);
    SetControlScripted(InvitationLabel, false);
    SetControlTextColor(InvitationLabel, RGB(0, 0, 0));
    SetControlAnchors(InvitationLabel, BottomRow);
}

void CreateClosingButton(int id, const char* caption, int x, ControlAction action, const char* tip)
{
    CreateControl(id, PushButton, caption, x, 201, Default, Default);
    SetControlScripted(id, false);
    SetControlAction(id, action);
    SetControlAnchors(id, BottomRow);
    SetControlTooltip(id, tip);
}

void CreateTimingLabel()
{
    CreateControl(TimingLabel, TextLabel, "", 7, 165, 150, 10);
    SetControlTextColor(TimingLabel, TimingColor);
    SetControlAnchors(TimingLabel, BottomRow);
}

void HandleLinkEvent(int code)
{
    switch (code) {
    case EvClick:
        if (ShellOpen("open", MakerWebAddress, nullptr, nullptr) != ShellOpened)
            ShowInfo("For some great plugins, point your browser to:\n\n      " MakerHost);
        break;
    case EvMouseEnter: SetControlTextColor(LinkLabel, HoveredLinkColor); break;
    case EvMouseLeave: SetControlTextColor(LinkLabel, LinkColor); break;
    default: break;
    }
}

DialogState CurrentDialogState()
{
    DialogState state = {{GetDialogClientWidth(), GetDialogClientHeight()}, {}};
    if (GetDialogShowState() == SW_SHOWMAXIMIZED)
        state.restored = {GetDialogNormalWidth(), GetDialogNormalHeight()};
    return state;
}

// The file may be damaged, or date from a larger screen.
SIZE WithinReach(SIZE size)
{
    return {std::max(std::min<LONG>(size.cx, GetWorkAreaExtent(false)), SmallestDialog.cx),
            std::max(std::min<LONG>(size.cy, GetWorkAreaExtent(true)), SmallestDialog.cy)};
}

void FitContentsToDialog()
{
    const int width = GetDialogClientWidth(), height = GetDialogClientHeight();
    LayoutAnchoredControls(width, height);
    SetControlPlacement(PreviewControl, Keep, Keep, width - AroundPreview.cx, height - AroundPreview.cy);
    RequestPreviewZoom(ZoomToFit, 1);
}

void ApplyDialogState(const DialogState& state)
{
    const bool maximized = state.restored.cx != 0 && state.restored.cy != 0;
    const SIZE size = WithinReach(maximized ? state.restored : state.client);
    if (maximized) {
        MaximizeDialog(SW_SHOWMAXIMIZED, size.cx, size.cy);
        FitContentsToDialog();
    } else {
        PlaceDialog(FromParent, Centred, Centred, size.cx, size.cy);
    }
}

} // namespace

int StartFullDialog(RuntimeRecord* record, const char* title, void (*createOwnControls)())
{
    IntroduceProgram(record, title);
    ShapeDialog();
    createOwnControls();
    ArrangeTemplateControls();

    // From right to left: each label reaches under its neighbour, and the older window gets the clicks.
    CreateClosingButton(OkControl, "&OK", 199, ActionOk, "Apply the effect");
    CreateClosingButton(CancelControl, "&Cancel", 160, ActionCancel, "Leave the plugin");
    CreateLink();
    CreateInvitation();
    CreateTimingLabel();
    return 1;
}

void CreateChoiceList(const char* choices, int initial)
{
    CreateControl(SettingControl, ComboBox, choices, 160, 163, 74, 200, CBS_DROPDOWNLIST);
    SetControlValue(SettingControl, initial);
    SetControlAction(SettingControl, ActionPreview);
    AddToBottomRow(SettingControl);
}

void AddToBottomRow(int id)
{
    SetControlScripted(id, true);
    SetControlAnchors(id, BottomRow);
}

int HandleControlEvent(RuntimeRecord* record, int control, int code, int /*argument*/)
{
    if (control == LinkLabel)
        HandleLinkEvent(code);
    else if (code == EvDialogSized)
        RequestPreviewZoom(ZoomToFit, 1);
    else if (code == EvClick && (control == OkControl || control == CancelControl))
        WriteDialogState(record, CurrentDialogState());
    return 0;
}

int RestoreDialogLayout(RuntimeRecord* record)
{
    PrepareDialogStateFolder();
    SetDialogSizeLimits(SmallestDialog.cx, SmallestDialog.cy, 0, 0);
    if (const auto state = ReadDialogState(record))
        ApplyDialogState(*state);
    SetControlState(PreviewFrameControl, StateHidden);
    FitContentsToDialog();
    return EnableTiledRun(record);
}

int ShowRunTiming(RuntimeRecord* record)
{
    ReportProgress(0, 0);

    const int64_t milliseconds = std::max(ReadStopwatch(), 0);
    const Rect32 tile = {record->tileTop, record->tileLeft, record->tileBottom, record->tileRight};
    const int64_t imagePixels = int64_t(record->imageSizeH) * record->imageSizeV;
    const int64_t tilesInImage = IsEmpty(tile) ? 0 : imagePixels / (int64_t(Width(tile)) * Height(tile));

    // In floating point, since even 64 bits can be too few for the product.
    const double seconds = double(milliseconds) * double(tilesInImage) / 1000.0;
    FormatControlText(TimingLabel, " %d ms, %d f/s, %.2f sec", int(milliseconds),
                      int(1000 / (milliseconds + 10)), seconds);
    return 1;
}
