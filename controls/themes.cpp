#include "controls/themes.h"

#include "controls/child_windows.h"
#include "controls/colors.h"
#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/visual_styles.h"
#include "dialog/window.h"
#include "resources/ids.h"

namespace {

bool IsClassicMode(int32_t mode)
{
    return mode == ThemeClassic || (mode == ThemeFollowDialog && !gParams->dialog.dialogThemed);
}

int ApplyTheme(int item, int32_t mode)
{
    HWND window = DialogItem(item);
    switch (mode) {
    case ThemeFollowDialog: return ApplyDialogTheme(window);
    case ThemeClassic: return CallSetWindowTheme(window, L"", L"");
    default: return CallSetWindowTheme(window, L"explorer", nullptr);
    }
}

// A themed check box paints a transparent background black.
void FixCheckBoxBackground(int id, int32_t mode)
{
    const COLORREF color = GetControlBackColor(id);
    if (IsThemedMode(mode) && IsVisualStyleActive() && color == NoColor)
        SetControlBackColor(id, gParams->dialog.dialogBackColor);
    else if (IsClassicMode(mode) && color == GetSysColor(COLOR_BTNFACE))
        SetControlBackColor(id, NoColor);
}

HWND SubWindowOf(int id, int which)
{
    const ControlRecord* control = UsedControl(id);
    if (!control)
        return nullptr;
    return which == BuddyEdit ? control->editWindow : control->labelWindow;
}

} // namespace

int SetControlTheme(int id, int32_t mode)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return -1;

    control->themeMode = mode == ThemeFollowDialog || mode == ThemeClassic ? mode : ThemeExplorer;
    if (id == ZoomControl) {
        ApplyTheme(ZoomInItem, mode);
        ApplyTheme(ZoomOutItem, mode);
    } else if (HasBuddyEdit(control->kind)) {
        ApplyTheme(EditItemBase + id, mode);
        ApplyTheme(LabelItemBase + id, mode);
    }
    const int result = ApplyTheme(MainItemOf(id), mode);

    if (control->kind == CheckBox)
        FixCheckBoxBackground(id, mode);
    return result;
}

bool IsThemedMode(int32_t mode)
{
    return mode == ThemeExplorer || (mode == ThemeFollowDialog && gParams->dialog.dialogThemed);
}

int ClearSubWindowStyle(int id, int which, uint32_t bits)
{
    HWND window = SubWindowOf(id, which);
    if (window)
        (which == BuddyEdit ? Control(id).editStyle : Control(id).labelStyle) &= ~bits;
    return ChangeWindowStyle(window, GWL_STYLE, bits, 0);
}

int AddSubWindowExStyle(int id, int which, uint32_t bits)
{
    HWND window = SubWindowOf(id, which);
    if (window)
        (which == BuddyEdit ? Control(id).editExStyle : Control(id).labelExStyle) |= bits;
    return ChangeWindowStyle(window, GWL_EXSTYLE, 0, bits);
}
