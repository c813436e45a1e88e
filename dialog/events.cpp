#include "dialog/events.h"

#include "controls/store.h"
#include "dialog/about.h"
#include "dialog/lifecycle.h"
#include "dialog/preview_request.h"
#include "dialog/preview_zoom.h"
#include "engine/dispatch.h"
#include "engine/tile.h"
#include "host/finally.h"

namespace {

int gEventDepth;

int Deliver(int control, int32_t code, int32_t argument, UINT message, int32_t extra)
{
    SetCurrentEvent({control, code, argument, int32_t(message), extra, Control(control).kind});
    return DispatchFilterEvent(FilterEventControl, gRuntime);
}

// Runs as the action of another event, so its own two must not count as nested.
void Refit()
{
    Deliver(0, EvDialogSized, 0, WM_SIZE, 0);
    RequestVisiblePreview();
    Deliver(0, EvSizeMoveEnded, 0, WM_EXITSIZEMOVE, 0);
}

} // namespace

int SendControlEvent(int control, int32_t code, int32_t argument, UINT message, int32_t extra,
                     bool runDefault, int unhandledResult, bool force)
{
    if (!IsControlId(control) || (gEventDepth > 0 && !force))
        return 0;

    const Finally nesting = Nesting<gEventDepth>();
    if (Deliver(control, code, argument, message, extra))
        return 1;
    if (runDefault)
        RunControlAction(Control(control).action);
    return unhandledResult;
}

int RunControlAction(int32_t action)
{
    switch (action) {
    case ActionCancel: RequestClose(IDCANCEL); break;
    case ActionOk: RequestClose(IDOK); break;
    case ActionPreview: RunPreviewPass(); break;
    case ActionAbout: ShowAboutBox(gTileGlobals, true); break;
    case ActionRefit: Refit(); break;
    default: break;
    }
    return 1;
}

int PumpDialogMessages()
{
    MSG message;
    while (gDialogWindow && PeekMessageA(&message, gDialogWindow, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(int(message.wParam)); // It is meant for the editor's own loop.
            break;
        }
        const bool closes = message.message == WM_CLOSE && message.hwnd == gDialogWindow;
        TranslateMessage(&message);
        DispatchMessageA(&message);
        if (closes)
            break;
    }
    return 1;
}

int GetPhysicalKeyState(int virtualKey)
{
    const bool isButton = virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON;
    if (isButton && GetSystemMetrics(SM_SWAPBUTTON))
        virtualKey = virtualKey == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
    return GetAsyncKeyState(virtualKey);
}
