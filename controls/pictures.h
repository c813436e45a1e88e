// The bitmaps, icons and metafiles that controls own.
#pragma once

#include "controls/control_record.h"

// A kind whose window shows the picture by itself.
struct PictureKind {
    ControlKind kind;
    UINT setMessage;
    UINT imageType;
    const char* failureText;
};

const PictureKind* PictureKindOf(int32_t kind);

// A bitmap or an icon: the module's resource of that name, or else a file on the search path.
HANDLE LoadPicture(const char* name, UINT imageType);

// Takes the picture over.
void AttachPicture(ControlRecord& control, HANDLE picture);
void ReleasePicture(ControlRecord& control);

// Draws an owner-drawn picture, loading it the first time. Pixels of the colour of its top-left
// corner are transparent. False leaves the drawing to the system.
bool DrawMaskedPicture(ControlRecord& control, const DRAWITEMSTRUCT& item);
