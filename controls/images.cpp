#include "controls/images.h"

#include "controls/metafiles.h"
#include "controls/pictures.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "dialog/messages.h"
#include "host/text.h"

namespace {

bool LoadAndAttach(ControlRecord& control)
{
    const PictureKind* kind = PictureKindOf(control.kind);
    if (!kind || !control.imageName[0])
        return true;

    HANDLE picture = kind->imageType == IMAGE_ENHMETAFILE ? LoadMetafile(control.imageName)
                                                          : LoadPicture(control.imageName, kind->imageType);
    if (!picture) {
        ShowError(kind->failureText, control.imageName);
        return false;
    }
    AttachPicture(control, picture);
    return true;
}

} // namespace

int SetControlImage(int id, const char* name, int32_t option)
{
    ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    if (control->imageName[0])
        ReleasePicture(*control);
    CopyText(control->imageName, name);
    control->imageOption = option;
    if (!LoadAndAttach(*control))
        return 0;

    // A static sizes itself to its picture. Only a real move makes it lay itself out again.
    SetControlPlacement(id, control->x + 1, Keep, Keep, Keep);
    SetControlPlacement(id, control->x - 1, Keep, Keep, Keep);
    return Repaint(control->mainWindow);
}
