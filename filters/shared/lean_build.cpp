#include "filters/shared/lean_build.h"

#include "controls/anchors.h"
#include "controls/control_record.h"
#include "dialog/events.h"

int StartLeanDialog(RuntimeRecord* record, const char* title)
{
    IntroduceProgram(record, title);
    RemoveDialogStyleBits(WS_CAPTION);
    SetLayoutSuspended(true);
    PlaceDialog(FromParent, Centred, Centred, 0, 0);
    SetLayoutSuspended(false);
    return 1;
}

int AutoConfirmDialog(RuntimeRecord*)
{
    RunControlAction(ActionOk);
    return 0;
}

int AcceptEvent(RuntimeRecord*)
{
    return 1;
}
