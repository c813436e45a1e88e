#include "controls/create.h"

#include <utility>

#include "controls/anchors.h"
#include "controls/child_windows.h"
#include "controls/colors.h"
#include "controls/images.h"
#include "controls/kind_windows.h"
#include "controls/state.h"
#include "controls/store.h"
#include "controls/tooltips.h"
#include "controls/values.h"
#include "host/text.h"
#include "resources/ids.h"

namespace {

constexpr int AboutPictureHeight = 43;

// Controls without a place of their own are dealt out in columns of ten.
POINT DefaultPosition(int id)
{
    switch (id) {
    case PreviewControl: return {5, 5};
    case CancelControl: return {446, 160};
    case OkControl: return {408, 160};
    default: return {350 - 5 * (id / 10 % 10), 10 * (id % 10) + 5};
    }
}

SIZE DefaultSize(int id, int32_t kind, uint32_t style)
{
    const KindTraits& traits = TraitsOfKind(kind);
    if (style & traits.verticalStyle)
        return {traits.size.cy, traits.size.cx};
    if (id == AboutControl && kind >= StaticKind17 && kind <= NoWindowKind24 && kind != NoWindowKind23)
        return {traits.size.cx, AboutPictureHeight};
    return traits.size;
}

int32_t DefaultAction(int id, int32_t kind)
{
    switch (id) {
    case CancelControl: return ActionCancel;
    case OkControl: return ActionOk;
    default: return TraitsOfKind(kind).action;
    }
}

void ResetLook(ControlRecord& control)
{
    ReplaceBackColor(control, NoColor);
    if (control.kind == GroupBox)
        control.backColor = GetSysColor(COLOR_BTNFACE);
    control.labelBackColor = control.editBackColor = control.editTextColor = NoColor;
    control.textColor = GetSysColor(COLOR_WINDOWTEXT);
    control.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    control.tooltip[0] = control.imageName[0] = '\0';
    control.imageOption = 0;
}

void ResetValue(ControlRecord& control)
{
    control.value = control.initialValue = control.minValue = 0;
    control.maxValue = 255;
    control.lineStep = 1;
    control.pageStep = 10;
}

void ApplyRecord(int id, int32_t state)
{
    const ControlRecord& control = Control(id);
    SetControlRange(id, control.minValue, control.maxValue);
    SetControlLineStep(id, control.lineStep);
    SetControlPageStep(id, control.pageStep);
    SetControlValue(id, control.initialValue);
    SetControlState(id, state);
    SetControlAnchors(id, AnchorRight);
    if (id == AboutControl)
        SetControlTooltip(id, "About this filter");
}

void DestroyIfAny(HWND window)
{
    if (window)
        DestroyWindow(window);
}

// The slot stays in use: the next dialog brings its items back.
void DestroyTemplateItems(int id)
{
    DestroyIfAny(DialogItem(MainItemOf(id)));
    if (id == ZoomControl) {
        DestroyIfAny(DialogItem(ZoomInItem));
        DestroyIfAny(DialogItem(ZoomOutItem));
    }
    Control(id).state = StateHidden;
}

} // namespace

int CreateControl(int id, int32_t kind, const char* text, int x, int y, int width, int height, uint32_t style,
                  uint32_t exStyle, uint32_t properties, int32_t state)
{
    if (!IsControlId(id))
        return 0;

    // Taken first: the text may lie in the expander's buffer, which the old windows' end can overwrite.
    ControlRecord& control = Control(id);
    CopyText(control.text, text);
    DestroyControl(id);

    control.kind = kind;
    control.mainWindow = control.editWindow = control.labelWindow = nullptr;

    const POINT position = DefaultPosition(id);
    const SIZE size = DefaultSize(id, kind, style);
    control.x = x < 0 ? position.x : x;
    control.y = y < 0 ? position.y : y;
    control.width = width < 0 ? size.cx : width;
    control.height = height < 0 ? size.cy : height;

    control.action = DefaultAction(id, kind);
    control.style = style | TraitsOfKind(kind).style;
    control.exStyle = exStyle;
    control.properties = properties;
    control.state = int8_t(state);
    ResetLook(control);
    ResetValue(control);

    // In use even after a failure, so that the next attempt destroys what this one made.
    const bool complete = TraitsOfKind(kind).createWindows(id, control);
    control.inUse = int8_t(complete || control.inUse || control.mainWindow);
    if (complete)
        ApplyRecord(id, state);
    return complete;
}

int DestroyControl(int id)
{
    if (id == ProgressControl || id == PreviewFrameControl || id == ZoomControl) {
        DestroyTemplateItems(id);
    } else if (ControlRecord* control = UsedControl(id)) {
        SetControlTooltip(id, nullptr);
        SetControlImage(id, nullptr);
        for (HWND* window : {&control->mainWindow, &control->editWindow, &control->labelWindow})
            DestroyIfAny(std::exchange(*window, nullptr));
        ReleaseBackBrush(*control);
        control->inUse = false;
    }
    return IsControlId(id);
}
