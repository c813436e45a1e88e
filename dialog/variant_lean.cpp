#include "controls/control_record.h"
#include "dialog/events.h"
#include "dialog/lifecycle.h"
#include "dialog/variant.h"
#include "host/geometry.h"

void PrepareZoomButtons() {}

bool OnZoomButton(int)
{
    return false;
}

// The program presses OK in the first preview pass. These are the cases in which none will come.
void OnOpeningDone()
{
    if (gGlobals->result != ResultOk)
        RunControlAction(ActionCancel);
    else if (IsEmpty(GetOutRect())) // The zoom of an earlier, larger image can leave nothing to preview.
        RunControlAction(ActionOk);
}

void OnTimedPassDone()
{
    if (gDialogWindow)
        RunControlAction(ActionCancel);
}
