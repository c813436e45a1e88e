#include "controls/anchors.h"

#include "controls/placement.h"
#include "controls/store.h"
#include "controls/units.h"
#include "host/finally.h"

namespace {

constexpr int SmallestPreview = 10;

// One direction of a control's layout.
struct Axis {
    AnchorFlag nearEdge, farEdge, centre;
    int Box::*position;
    int Box::*length;
    int32_t ControlRecord::*margin;
    LONG SIZE::*extent;
};

constexpr Axis Axes[] = {
    {AnchorLeft, AnchorRight, AnchorCentreX, &Box::x, &Box::width, &ControlRecord::anchorMarginX, &SIZE::cx},
    {AnchorTop, AnchorBottom, AnchorCentreY, &Box::y, &Box::height, &ControlRecord::anchorMarginY, &SIZE::cy},
};

SIZE ClientSize(int width, int height)
{
    return {width == CurrentSize ? GetDialogClientWidth() : width,
            height == CurrentSize ? GetDialogClientHeight() : height};
}

bool IsAnchored(const ControlRecord& control)
{
    return control.inUse && control.anchorFlags > 0;
}

void RecordMargins(ControlRecord& control, SIZE client)
{
    const Box box = BoxOf(control);
    for (const Axis& axis : Axes) {
        const int extent = client.*axis.extent;
        control.*axis.margin = control.anchorFlags & axis.centre
                                   ? box.*axis.position - extent / 2
                                   : extent - box.*axis.length - box.*axis.position;
    }
}

Box AnchoredBox(const ControlRecord& control, SIZE client)
{
    Box box = BoxOf(control);
    for (const Axis& axis : Axes) {
        const int extent = client.*axis.extent, margin = control.*axis.margin;
        const int32_t flags = control.anchorFlags;
        if (flags & axis.centre)
            box.*axis.position = extent / 2 + margin;
        else if ((flags & axis.farEdge) && (flags & axis.nearEdge))
            box.*axis.length = extent - margin - box.*axis.position;
        else if (flags & axis.farEdge)
            box.*axis.position = extent - margin - box.*axis.length;
    }
    return box;
}

} // namespace

int SetControlAnchors(int id, int32_t flags)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    if (flags != Keep)
        control->anchorFlags = flags;
    if (control->anchorFlags != 0)
        RecordMargins(*control, ClientSize(CurrentSize, CurrentSize));
    return 1;
}

int LayoutAnchoredControls(int clientWidth, int clientHeight)
{
    if (!gRuntime->previewPhase)
        return 0;

    const SIZE client = ClientSize(clientWidth, clientHeight);
    LockDialogUpdates(true);
    const Finally unlock([] { LockDialogUpdates(false); });

    for (int id = 0; id < ControlCount; ++id) {
        if (!IsAnchored(Control(id)))
            continue;
        Box box = AnchoredBox(Control(id), client);
        if (id == PreviewControl) {
            box.width = std::max(box.width, SmallestPreview);
            box.height = std::max(box.height, SmallestPreview);
        }
        SetControlPlacement(id, box.x, box.y, box.width, box.height);
    }
    return 1;
}

int RecomputeAnchorMargins(int clientWidth, int clientHeight)
{
    if (!gRuntime->previewPhase)
        return 0;

    const SIZE client = ClientSize(clientWidth, clientHeight);
    for (ControlRecord& control : gParams->controls) {
        if (IsAnchored(control))
            RecordMargins(control, client);
    }
    return 1;
}

int SetLayoutSuspended(int32_t value)
{
    gParams->dialog.layoutSuspended = value;
    return 1;
}

int LockDialogUpdates(bool on)
{
    return LockWindowUpdate(on ? gRuntime->dialogWindow : nullptr);
}
