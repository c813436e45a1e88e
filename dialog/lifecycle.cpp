#include "dialog/lifecycle.h"

#include <commctrl.h>
#include <utility>

#include "controls/child_windows.h"
#include "controls/nested_events.h"
#include "controls/store.h"
#include "controls/template_controls.h"
#include "controls/values.h"
#include "dialog/control_event.h"
#include "dialog/preview_mouse.h"
#include "dialog/preview_proxy.h"
#include "dialog/preview_request.h"
#include "dialog/procedure.h"
#include "dialog/sizing.h"
#include "dialog/timers.h"
#include "dialog/variant.h"
#include "dialog/window.h"
#include "dialog/windows_version.h"
#include "engine/dispatch.h"
#include "host/finally.h"
#include "host/parameters.h"
#include "host/scripting.h"
#include "resources/ids.h"

HWND gDialogWindow;
FilterGlobals* gDialogParam;
HWND gTooltipWindow;
HCURSOR gPreviewCursor;
bool gHostHiDpi;

namespace {

constexpr UINT FirstPassDelay = 100;
constexpr UINT HoverPollInterval = 20;
constexpr int MaxTipWidth = 300;

bool gOkRequested, gCancelRequested;

// The modal loop's own result will not do: under Wine it is IDOK when a WM_QUIT has ended the loop.
bool gConfirmed;

// Unlike gDialogWindow, set for as long as the window exists.
HWND gLiveDialog;

void SetDialogWindow(HWND dialog)
{
    gRuntime->dialogWindow = gDialogWindow = dialog;
}

// It starts with the default delays. Asking for them with -1 would mean 65 seconds to Wine.
void CreateTooltipWindow()
{
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    gTooltipWindow = CreateWindowExA(
        0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | WS_BORDER | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, gDialogWindow, nullptr, gModuleInstance, nullptr);
    Send(gTooltipWindow, TTM_SETMAXTIPWIDTH, 0, MaxTipWidth);
}

void FocusOkButton()
{
    if (HWND button = DialogItem(MainItemBase + OkControl))
        SetFocus(button);
}

void ApplyRecordedValues()
{
    for (int id = 0; gScriptCount != 0 && id < ControlCount; ++id) {
        if (gScriptFlags[id] && IsScriptedControl(id))
            SetControlValue(id, gScriptValues[id]);
    }
}

void PrepareTemplate()
{
    gHostHiDpi = QueryHostHiDpi();
    CreateTooltipWindow();
    RegisterTemplateControls();
    gPreviewCursor = LoadCursorA(gModuleInstance, MAKEINTRESOURCEA(PreviewCursor));
    RequestVisiblePreview();
    FocusOkButton();
    PrepareZoomButtons();
}

void LetProgramBuildDialog()
{
    DispatchFilterEvent(FilterEventStart, gRuntime);
    ApplyRecordedValues();

    SetDialogTitle(gParams->dialog.dialogTitle);
    for (const int item : {ProgressItem, ZoomInItem, ZoomOutItem, PreviewFrameItem})
        ApplyDialogTheme(DialogItem(item));
    RestartTimer(HoverPollTimer, HoverPollInterval);

    DispatchFilterEvent(FilterEventDialogCreated, gRuntime);
}

// For a dialog that ends without EndDialog, which would have enabled the editor's window again.
void GiveUpDialog(HWND dialog)
{
    AbandonDrag();
    SetDialogWindow(nullptr);
    if (HWND owner = GetWindow(dialog, GW_OWNER))
        EnableWindow(owner, TRUE);
}

// Finds a window only after a fault, which has skipped the end of the modal loop.
void DestroyLeftoverDialog()
{
    if (HWND dialog = std::exchange(gLiveDialog, nullptr)) {
        GiveUpDialog(dialog);
        DestroyWindow(dialog);
    }
}

} // namespace

void RunFilterDialog(FilterGlobals* globals)
{
    gOkRequested = gCancelRequested = gConfirmed = false;
    ResetSizingState();

    const Finally destroy(DestroyLeftoverDialog);
    DialogBoxParamA(gModuleInstance, FilterDialogTemplate, WindowOf(globals->hostRecord->platformData),
                    FilterDialogProc, reinterpret_cast<LPARAM>(globals));
    if (!gConfirmed)
        globals->result = ResultSilent;
}

void RequestClose(int command)
{
    (command == IDOK ? gOkRequested : gCancelRequested) = true;
    Send(gDialogWindow, WM_COMMAND, command, -1);
}

void OnInitDialog(HWND dialog, FilterGlobals* globals)
{
    gLiveDialog = dialog;
    SetDialogWindow(dialog);
    gDialogParam = globals;

    PrepareTemplate();
    LetProgramBuildDialog();

    RequestVisiblePreview();
    FocusOkButton();
    if (GetWindowsVersionCode() >= WindowsVista) {
        for (int id = 0; id < ControlCount; ++id)
            DisablePenGestures(id);
    }

    OnOpeningDone();
    if (gDialogWindow && globals->result == ResultOk)
        SchedulePreviewPass(FirstPassDelay);
}

void OnCloseCommand(HWND dialog, int command)
{
    const bool confirmed = command == IDOK;
    if (!(confirmed ? gOkRequested : gCancelRequested))
        SendNestedControlEvent(confirmed ? OkControl : CancelControl, EvClick, 0);
    if (confirmed)
        RecordScriptValues();

    AbandonDrag();
    SaveRunState();
    SetDialogWindow(nullptr);
    gConfirmed = confirmed;
    EndDialog(dialog, command);
    gDialogShown = gFirstPaintDone = false;
}

void OnDestroy(HWND dialog)
{
    for (const DialogTimer timer :
         {PreviewRefreshTimer, HoverPollTimer, WheelActionTimer, ControlActionTimer})
        KillTimer(dialog, timer);

    if (gDialogWindow)
        GiveUpDialog(dialog);
    gLiveDialog = gTooltipWindow = nullptr;

    ReleaseControlResources();
    gParams->dialog.dialogBackColor = GetSysColor(COLOR_BTNFACE);
    ReleaseProxyBuffer();
}
