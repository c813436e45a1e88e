// What a control event tells the filter program.
#pragma once

#include "engine/runtime_record.h"

enum ControlEventCode : int32_t {
    EvOther = 0,
    EvClick = 3, // The argument is the previous value, where the click changes it.
    EvDoubleClick = 4,
    EvMouseEnter = 9,
    EvMouseLeave = 10,
    EvMouseOver = 11,
    EvPreviewLeftUp = 13,
    EvPreviewRightDown = 14,
    EvPreviewRightUp = 15,
    EvTimer = 16,
    EvValueChanged = 20, // The argument is the previous value; for an edit box, the text's length.
    EvDialogSized = 21,
    EvSizeMoveEnded = 23,
    EvPainted = 24,
    EvWithoutControl = 25, // Only ever sent by a program, to any id.
    EvDropDownOpened = 26,
    EvDropDownClosed = 27,
    EvContextMenu = 28,
    EvEditFocused = 29,
    EvEditUnfocused = 30,
    EvPreviewDrag = 31, // The argument is 0 at the start, and 1 at an end that moved the image.
    EvPageReset = 37,
    EvCommand = 38,
    EvDialogShown = 39,
};

// The runtime record's six event fields as one value.
struct ControlEvent {
    int32_t control, code, argument, message, extra, kind;

    bool operator==(const ControlEvent&) const = default;
};

inline ControlEvent CurrentEvent()
{
    return {gRuntime->eventControl, gRuntime->eventCode,  gRuntime->eventArg,
            gRuntime->eventMessage, gRuntime->eventExtra, gRuntime->eventKind};
}

inline void SetCurrentEvent(const ControlEvent& event)
{
    gRuntime->eventControl = event.control;
    gRuntime->eventCode = event.code;
    gRuntime->eventArg = event.argument;
    gRuntime->eventMessage = event.message;
    gRuntime->eventExtra = event.extra;
    gRuntime->eventKind = event.kind;
}
