#include "controls/template_controls.h"

#include "controls/anchors.h"
#include "controls/colors.h"
#include "controls/pictures.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "controls/units.h"
#include "dialog/window.h"
#include "resources/ids.h"

namespace {

struct TemplateControl {
    int id, item;
    int32_t anchors;
};

constexpr int32_t AllEdges = AnchorLeft | AnchorRight | AnchorTop | AnchorBottom;

constexpr TemplateControl TemplateControls[] = {
    {PreviewControl, PreviewItem, AllEdges},
    {PreviewFrameControl, PreviewFrameItem, AllEdges},
    {ProgressControl, ProgressItem, AnchorBottom},
    {ZoomControl, ZoomInItem, AnchorBottom},
};

HWND PenWindowOf(int id)
{
    if (id < 0)
        return gRuntime->dialogWindow;
    for (const TemplateControl& bound : TemplateControls) {
        if (bound.id == id)
            return DialogItem(bound.item);
    }
    return IsControlId(id) ? Control(id).mainWindow : nullptr;
}

} // namespace

void RegisterTemplateControls()
{
    for (const int item : {ProgressItem, ZoomInItem, PreviewFrameItem})
        ApplyDialogTheme(DialogItem(item));

    for (const TemplateControl& bound : TemplateControls) {
        ControlRecord& control = Control(bound.id);
        control.mainWindow = DialogItem(bound.item);
        control.tooltip[0] = '\0'; // The tool went with the last dialog's tooltip window.

        const RECT rect = RectWithin(control.mainWindow, gRuntime->dialogWindow);
        SetBoxOf(control, PixelsToDialogUnits({rect.left, rect.top, Width(rect), Height(rect)}));
        SetControlAnchors(bound.id, bound.anchors);
        SetControlScripted(bound.id, false);
    }
}

void DisablePenGestures(int id)
{
    constexpr char Property[] = "MicrosoftTabletPenServiceProperty";
    constexpr uintptr_t NoPressAndHold = 0x1, NoTapFeedback = 0x8, NoBarrelFeedback = 0x10,
                        NoFlicks = 0x10000;

    HWND window = PenWindowOf(id);
    if (!window)
        return;
    const ATOM atom = GlobalAddAtomA(Property);
    SetPropA(window, Property,
             reinterpret_cast<HANDLE>(NoPressAndHold | NoTapFeedback | NoBarrelFeedback | NoFlicks));
    GlobalDeleteAtom(atom);
}

void ReleaseControlResources()
{
    for (ControlRecord& control : gParams->controls) {
        ReleaseBackBrush(control);
        if (control.inUse)
            ReleasePicture(control);
        control.mainWindow = control.editWindow = control.labelWindow = nullptr;
    }
}
