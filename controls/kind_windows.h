// The windows that each kind of control is made of.
#pragma once

#include "controls/control_record.h"

struct KindTraits {
    ControlKind kind;
    bool (*createWindows)(int id, ControlRecord& control);
    const char* windowClass;
    uint32_t style; // Added to the program's.
    SIZE size;      // The default, in dialog units.
    ControlAction action;
    uint32_t verticalStyle = 0; // The style bit that stands the default size on end.
};

// An unknown kind is one without a window.
const KindTraits& TraitsOfKind(int32_t kind);
