#include "controls/text.h"

#include "controls/expander.h"
#include "controls/items.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "host/scoped.h"
#include "host/text.h"

namespace {

bool ShowExpanded(HWND window, const char* text)
{
    return window && SetWindowTextA(window, ExpandText(text));
}

int32_t Bounded(int32_t length, int32_t bound)
{
    return bound > 0 ? std::min(length, bound) : length;
}

void MeasureLabel(ControlRecord& control, HWND label)
{
    const char* text = ExpandText(control.text);
    SIZE extent;
    if (!GetTextExtentPoint32A(ScopedDc(label, control.font), text, int(strlen(text)), &extent))
        extent = {60, 14};
    control.labelWidth = Bounded(extent.cx, control.labelMaxWidth);
    control.labelHeight = Bounded(extent.cy, control.labelMaxHeight);
}

bool ShowLabel(int id, ControlRecord& control)
{
    HWND label = DialogItem(LabelItemBase + id);
    MeasureLabel(control, label);
    MoveWindowTo(label, GetLabelRect(id, BoxOf(control)));
    ShowExpanded(label, control.text);
    return GetEffectiveControlState(id) != StateHidden && RedrawDialogUnder(label);
}

// A transparent control does not erase its old text: the dialog has to.
bool ShowCaption(const ControlRecord& control, const char* text)
{
    ShowExpanded(control.mainWindow, text);
    return control.backColor != NoColor || control.state == StateHidden ||
           RedrawDialogUnder(control.mainWindow);
}

bool ShowContent(const ControlRecord& control, const char* text)
{
    ShowExpanded(control.mainWindow, text);
    return control.state == StateHidden || (control.mainWindow && UpdateWindow(control.mainWindow));
}

} // namespace

int SetControlText(int id, const char* text)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    // The caller's text may lie in the record or in the expander's buffer. One too long for either
    // lies elsewhere, and is used whole.
    const bool fits = !text || strlen(text) < sizeof control->text;
    CopyText(control->text, text);
    const char* whole = fits ? control->text : text;

    switch (control->kind) {
    case ScrollBarWithEdit:
    case TrackBarWithEdit: return ShowLabel(id, *control);
    case CheckBox:
    case RadioButton:
    case TextLabel: return ShowCaption(*control, whole);
    case EditBox: return ShowContent(*control, whole);
    case ListBox:
    case PageList:
    case ComboBox:
    case TabControl:
    case ListView:
    case ToolBar: ReplaceItems(id, whole); return 0;
    default: return ShowExpanded(control->mainWindow, control->text);
    }
}

int FormatControlText(int id, const char* format, ...)
{
    char text[sizeof ControlRecord::text];
    va_list arguments;
    va_start(arguments, format);
    FormatTextList(text, sizeof text, format, arguments);
    va_end(arguments);
    return SetControlText(id, text);
}
