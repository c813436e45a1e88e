#include "engine/progress.h"

#include <windows.h>

#include <commctrl.h>

#include "controls/child_windows.h"
#include "controls/store.h"
#include "dialog/messages.h"
#include "host/selectors.h"
#include "resources/ids.h"

namespace {

int32_t gLastProgressDone = -1;
int32_t gLastProgressTotal = -1;

// An abort ends only this pass: the result code is left alone, so the dialog stays usable.
int PollKeyboard()
{
    MSG key;
    if (!PeekMessageA(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        return gGlobals->result;

    // PeekMessage hands out the editor's WM_QUIT whatever the filter, and that is not ours to use up.
    if (key.message == WM_QUIT) {
        PostQuitMessage(int(key.wParam));
        return gGlobals->result;
    }

    const bool stop =
        key.wParam == VK_ESCAPE ||
        (key.wParam == VK_PAUSE && ShowMessage(MB_YESNO | MB_ICONEXCLAMATION, "Pause", "Continue?") == IDNO);
    return stop ? ResultCancelled : ResultOk;
}

} // namespace

int ReportProgress(int32_t done, int32_t total)
{
    total = std::max(total, 1);
    if (done == gLastProgressDone && total == gLastProgressTotal)
        return gGlobals->result;
    gLastProgressDone = done;
    gLastProgressTotal = total;

    if (gRuntime->previewPhase) {
        const int32_t percent = Saturate(int64_t(done) * 100 / total);
        SetProgressPercent(percent);
        StoreControlValue(ProgressControl, percent);
    } else if (Host().progressProc) {
        Host().progressProc(done, total);
    }
    return PollUserAbort();
}

int PollUserAbort()
{
    if (gRuntime->previewPhase)
        return PollKeyboard();
    if (HostWantsAbort())
        gGlobals->result = ResultCancelled;
    return gGlobals->result;
}

int SetProgressPercent(int32_t percent)
{
    return Send(DialogItem(ProgressItem), PBM_SETPOS, percent);
}
