// The settings and state that the editor keeps for the module from one run to the next.
#pragma once

#include "controls/control_record.h"
#include "dialog/dialog_settings.h"
#include "engine/runtime_record.h"

enum ParamFlag : int32_t {
    FlagTrace = 0x1,
    FlagPreviewDragging = 0x8,
    FlagHostPadding = 0x10,        // The editor pads the context margin beyond the filter area.
    FlagPrefetchOnZoom = 0x40,     // After a zoom, ask once for the whole area before the visible part.
    FlagLiveDrag = 0x80,           // Filter at every step of a preview drag.
    FlagFinalAdvanceState = 0x100, // Ask for empty rectangles after the last strip.
    FlagNoDragOutput = 0x200,      // Ask for no output while dragging.
    FlagTiled = 0x1000000,         // Filter in strips even when no dialog ran.
};

// Slots of the runtime record's info strings that are saved. One more is stored, for the macro "!a".
constexpr int SavedInfoStringCount = 9;

struct SavedRunState {
    int32_t savedRunSettings[RunSettingCount];
    int32_t savedTileMargin;
    int32_t savedStripHeight;
    int32_t savedRunExtra;
    char savedProgramState[ProgramStateSize];
    InfoString savedInfoStrings[SavedInfoStringCount + 1];
    SavedExtra savedExtraBlock;
};

struct ParameterBlock {
    int32_t flags;
    int16_t queryForParameters;
    ControlRecord controls[ControlCount];
    DialogSettings dialog;
    SavedRunState saved;
};

// The block of the call in progress; null until one exists, and during the about selector.
extern ParameterBlock* gParams;

inline bool HasFlag(ParamFlag flag)
{
    return gParams->flags & flag;
}
