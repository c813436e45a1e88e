#include "controls/tooltips.h"

#include <windows.h>

#include <commctrl.h>

#include "controls/child_windows.h"
#include "controls/expander.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "dialog/lifecycle.h"
#include "host/text.h"

namespace {

constexpr uint32_t ProgramOptions =
    TTF_CENTERTIP | TTF_RTLREADING | TTF_TRACK | TTF_ABSOLUTE | TTF_TRANSPARENT;

int SendToTools(int id, UINT message, uint32_t options, char* text)
{
    TTTOOLINFOA tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE; // Version 5 of the common controls refuses the longer form.
    tool.uFlags = options;
    tool.hwnd = gDialogWindow;
    tool.hinst = gModuleInstance;
    tool.lpszText = text;

    // The preview's window is hidden, so its tool is a rectangle of the dialog, which relays the mouse.
    if (id == PreviewControl) {
        const Rect16& frame = gGlobals->previewFrame;
        tool.uId = PreviewControl;
        tool.rect = {frame.left, frame.top, frame.right, frame.bottom};
        return Send(gTooltipWindow, message, 0, &tool);
    }

    tool.uFlags |= TTF_IDISHWND | (message == TTM_ADDTOOLA ? TTF_SUBCLASS : 0);
    const auto sendFor = [&](HWND window) {
        tool.uId = reinterpret_cast<UINT_PTR>(window);
        return window ? Send(gTooltipWindow, message, 0, &tool) : 0;
    };
    const ControlRecord& control = Control(id);
    const int result = sendFor(control.mainWindow);
    if (!HasBuddyEdit(control.kind))
        return result;
    sendFor(control.editWindow);
    return sendFor(control.labelWindow);
}

} // namespace

int SetControlTooltip(int id, const char* text, uint32_t flags)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    const bool hadTip = control->tooltip[0];
    const bool wantsTip = text && text[0];
    if (!hadTip && !wantsTip)
        return 1;

    // The text may lie in the expander's buffer or in the record: neither is written before it is read.
    char written[sizeof control->tooltip];
    CopyText(written, text);
    char* expanded = wantsTip ? ExpandText(text) : nullptr;
    CopyText(control->tooltip, written);

    const UINT message = !wantsTip ? TTM_DELTOOLA : hadTip ? TTM_UPDATETIPTEXTA : TTM_ADDTOOLA;
    return SendToTools(id, message, flags & ProgramOptions, expanded);
}

void MovePreviewTooltip()
{
    if (Control(PreviewControl).tooltip[0])
        SendToTools(PreviewControl, TTM_NEWTOOLRECTA, 0, nullptr);
}
