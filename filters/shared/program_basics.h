// What the full and the lean programs have in common.
#pragma once

#include "dialog/window.h"
#include "engine/program.h"
#include "host/text.h"
#include "resources/ids.h"

// Ends every about text.
#define AboutFooter "Freeware\n" MakerWebAddress

inline int IgnoreEvent(RuntimeRecord*)
{
    return 0;
}

inline int IgnoreEvent(RuntimeRecord*, int /*control*/, int /*code*/, int /*argument*/)
{
    return 0;
}

inline int EnableTiledRun(RuntimeRecord* record)
{
    record->tiledRun = true;
    return 0;
}

inline void IntroduceProgram(RuntimeRecord* record, const char* title)
{
    CopyText(record->filterTitle, title);
    std::ranges::fill(record->wantTileBuffer, false);
    SetDialogTitle(title);
}
