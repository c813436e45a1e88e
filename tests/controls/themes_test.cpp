// In an editor with visual styles. The framework asks once, so this is a program of its own.
#include "tests/controls/fixtures.h"

#include <shlwapi.h>
#include <uxtheme.h>
#include <vssym32.h>

#include "controls/colors.h"
#include "controls/create.h"
#include "controls/list_view.h"
#include "controls/store.h"
#include "controls/themes.h"
#include "controls/visual_styles.h"
#include "dialog/window.h"
#include "resources/ids.h"

namespace {

HRESULT CALLBACK TellVersion6(DLLVERSIONINFO* version)
{
    version->dwMajorVersion = 6;
    return version->cbSize == 20 ? S_OK : E_INVALIDARG;
}

struct ThemedRig : CommonControls6, Rig {
    // Wine has the themed controls, but calls them version 5.81 as well.
    ThemedRig()
    {
        struct [[gnu::packed]] {
            BYTE push = 0x68;
            DLLGETVERSIONPROC target = TellVersion6;
            BYTE ret = 0xC3;
        } jump;
        auto* code = reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("comctl32.dll"), "DllGetVersion"));
        DWORD protection;
        REQUIRE(VirtualProtect(code, sizeof jump, PAGE_EXECUTE_READWRITE, &protection));
        memcpy(code, &jump, sizeof jump);
        REQUIRE(IsVisualStyleActive());
    }
};

// No function tells it, but Wine keeps it in a property of the window.
std::string ThemeNameOf(HWND window)
{
    char name[16] = "";
    GetAtomNameA(ATOM(uintptr_t(GetPropA(window, "ux_subapp"))), name, sizeof name);
    return name;
}

} // namespace

TEST_CASE("a theme mode reaches the control's own windows, but not the label of a list")
{
    const struct {
        int id;
        std::vector<int> reached, spared;
    } controls[] = {
        {0, {MainItemBase, EditItemBase, LabelItemBase}, {}},
        {1, {MainItemBase + 1}, {LabelItemBase + 1}},
        {ZoomControl, {ZoomInItem, ZoomOutItem, ZoomTextItem}, {}},
        {ProgressControl, {ProgressItem}, {}},
        {PreviewFrameControl, {PreviewFrameItem}, {}},
    };
    const struct {
        bool dialogThemed;
        int32_t mode, stored;
        const wchar_t *name, *classes;
    } settings[] = {
        {true, ThemeClassic, ThemeClassic, L"", L""},
        {true, ThemeFollowDialog, ThemeFollowDialog, nullptr, nullptr},
        {false, ThemeFollowDialog, ThemeFollowDialog, L"", L""},
        {false, ThemeExplorer, ThemeExplorer, L"explorer", nullptr},
        {false, 5, ThemeExplorer, L"explorer", nullptr},
    };
    ThemedRig().InDialog([&](HWND dialog) {
        CreateControl(0, TrackBarWithEdit, "", -1, -1, -1, -1);
        CreateControl(1, ComboBox, "", -1, -1, -1, -1);
        HWND model = GetDlgItem(dialog, HostTextItem);

        for (const auto& setting : settings) {
            gParams->dialog.dialogThemed = setting.dialogThemed;
            const HRESULT result = SetWindowTheme(model, setting.name, setting.classes);
            for (const auto& control : controls) {
                INFO("control ", control.id, ", dialog ", setting.dialogThemed, ", mode ", setting.mode);
                for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                    if (child != model)
                        SetWindowTheme(child, L"untouched", nullptr);
                }
                CHECK(SetControlTheme(control.id, setting.mode) == result);
                CHECK(Control(control.id).themeMode == setting.stored);
                for (const int item : control.reached)
                    CHECK(ThemeNameOf(GetDlgItem(dialog, item)) == ThemeNameOf(model));
                for (const int item : control.spared)
                    CHECK(ThemeNameOf(GetDlgItem(dialog, item)) == "untouched");
            }
        }
    });
}

TEST_CASE("a themed check box that would be transparent takes the dialog's colour")
{
    const CheckBoxCase cases[] = {
        {true, ThemeFollowDialog, NoColor, Green},
        {false, ThemeExplorer, NoColor, Green},
        {false, ThemeFollowDialog, NoColor, NoColor},
        {true, ThemeExplorer, Red, Red},
        {true, 5, NoColor, NoColor},
        {true, ThemeClassic, GetSysColor(COLOR_BTNFACE), NoColor},
    };
    ThemedRig().InDialog([&](HWND) {
        gParams->dialog.dialogBackColor = Green;
        SetDialogThemed(true);
        CreateControl(0, CheckBox, "", -1, -1, -1, -1);
        CHECK(GetControlBackColor(0) == Green);

        for (const CheckBoxCase& row : cases)
            row.Check(0);
    });
}

TEST_CASE("a tab control's page is white when themed, or of the theme's colour on older systems")
{
    ThemedRig().InDialog([](HWND) {
        CreateControl(0, TabControl, "One", -1, -1, -1, -1);
        HWND tabs = Control(0).mainWindow;
        CHECK(GetControlBackColor(0) == GetSysColor(COLOR_BTNFACE));

        SetControlTheme(0, ThemeExplorer);
        CHECK(GetControlBackColor(0) == White);

        COLORREF hint = Black;
        HTHEME theme = OpenThemeData(tabs, L"TAB");
        GetThemeColor(theme, TABP_PANE, 1, TMT_FILLCOLORHINT, &hint);
        CloseThemeData(theme);
        CHECK(ThemedTabColor(tabs) == hint);

        SetWindowTheme(tabs, nullptr, L"Unknown");
        CHECK_FALSE(ThemedTabColor(tabs));
    });
}

TEST_CASE("with visual styles a list view gets the procedure that folds its groups")
{
    ThemedRig().InDialog([](HWND) {
        CreateControl(0, ListView, "", -1, -1, -1, -1);
        CHECK(GetWindowLongPtrA(Control(0).mainWindow, GWLP_WNDPROC) == LONG_PTR(ListViewSubclassProc));
    });
}
