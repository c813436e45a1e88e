// Giving a control a picture: a resource of the module or, failing that, a file on the search path.
#pragma once

#include <cstdint>

// A null or empty name takes the picture away. Gives 0 when refused, or after telling the user that
// the picture cannot be loaded.
int SetControlImage(int id, const char* name, int32_t option = 0);
