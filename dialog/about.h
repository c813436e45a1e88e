// The about box: the program's text under the maker's banner. A click, Enter or Escape closes it.
#pragma once

#include "host/globals.h"

// Over the filter dialog or, during the about selector, over the editor. The globals are not read.
int ShowAboutBox(FilterGlobals* globals, bool fromDialog);
