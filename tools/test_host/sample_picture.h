#pragma once

#include "tools/test_host/image.h"

// Balloons over hills, with a photograph's grain. As a layer it fades out towards the right edge.
Image SamplePicture(int width, int height, ImageMode mode = ModeRgb, bool layer = false);
