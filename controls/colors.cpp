#include "controls/colors.h"

#include <commctrl.h>

#include "controls/child_windows.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/themes.h"
#include "controls/visual_styles.h"
#include "dialog/windows_version.h"

namespace {

COLORREF TabBackColor(const ControlRecord& tabs)
{
    const COLORREF buttonFace = GetSysColor(COLOR_BTNFACE);
    if (!IsVisualStyleActive() || !IsThemedMode(tabs.themeMode))
        return buttonFace;
    if (GetWindowsVersionCode() >= WindowsVista)
        return RGB(255, 255, 255);
    return ThemedTabColor(tabs.mainWindow).value_or(buttonFace);
}

int SetPreviewBackColor(COLORREF color)
{
    if (int32_t(color) >= 0)
        Control(PreviewControl).backColor = color;
    return Repaint(gRuntime->dialogWindow);
}

} // namespace

COLORREF GetControlBackColor(int id)
{
    const ControlRecord* control = UsedControl(id);
    if (!control)
        return NoColor;
    return control->kind == TabControl ? TabBackColor(*control) : control->backColor;
}

int SetControlBackColor(int id, COLORREF color)
{
    if (id == PreviewControl)
        return SetPreviewBackColor(color);
    ControlRecord* control = UsedControl(id);
    if (!control)
        return -1;

    ReplaceBackColor(*control, color);
    if (IsTrackBar(control->kind)) {
        // A trackbar keeps a picture of itself, which only a change to it discards.
        Send(control->mainWindow, TBM_SETRANGEMAX, TRUE, Send(control->mainWindow, TBM_GETRANGEMAX));
        return 1;
    }
    if (control->kind == ListView) {
        Send(control->mainWindow, LVM_SETBKCOLOR, 0, color);
        Send(control->mainWindow, LVM_SETTEXTBKCOLOR, 0, color);
        return 1;
    }
    return Repaint(control->mainWindow);
}

int SetControlTextColor(int id, COLORREF color)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return -1;

    if (control->kind == ListView) {
        Send(control->mainWindow, LVM_SETTEXTCOLOR, 0, color);
        return 1;
    }
    control->textColor = color;
    if (control->labelWindow)
        RedrawDialogUnder(control->labelWindow);
    return RedrawDialogUnder(control->mainWindow);
}

void ReplaceBackColor(ControlRecord& control, COLORREF color)
{
    ReleaseBackBrush(control);
    control.backColor = color;
    control.backBrush =
        color == NoColor ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)) : CreateSolidBrush(color);
}
