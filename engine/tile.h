// Filtering the rectangle that the editor has just delivered.
#pragma once

#include "host/globals.h"

// The argument of the last accepted ProcessTile. It may be null or belong to a finished call, so it
// is only ever handed on, never read through.
extern FilterGlobals* gTileGlobals;

// Does nothing after an error, for an empty request, or when called from inside itself.
void ProcessTile(FilterGlobals* globals);
bool IsProcessingTile();

// Works out where the editor's input rectangle lies in the filter area.
void LocateTile();
