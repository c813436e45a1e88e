// The walk of the final run over the filter rectangle.
#pragma once

#include "host/globals.h"

void FilterInStrips(FilterGlobals* globals);

// For editors without advanceState. The rows are only copied: the image passes through unchanged.
void StartRowByRow(FilterGlobals* globals);
void RequestFirstRow();
bool PassRowThrough(); // False when there is an output row, but no input to fill it with.
bool RequestNextRow(); // False after the last row.
