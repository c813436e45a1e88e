// The 8-bit copy through which 16-bit images are shown.
#pragma once

#include "host/editor_interface.h"

// Turns a map of 16-bit samples, whose colBytes counts samples, into one of the proxy buffer; leaves any
// other map alone. The buffer is sized by the preview item and reused. False, after telling the user,
// when there is no memory for it.
bool ReduceToEightBits(PSPixelMap& map, int itemWidth, int itemHeight);

void ReleaseProxyBuffer();
