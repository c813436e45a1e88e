// Making and unmaking controls in the filter dialog.
#pragma once

#include "controls/control_record.h"

// Position and size are in dialog units; a negative one asks for the default. A slot in use is
// destroyed first. Gives 0 when the id is refused or a window cannot be made.
int CreateControl(int id, int32_t kind, const char* text, int x, int y, int width, int height,
                  uint32_t style = 0, uint32_t exStyle = 0, uint32_t properties = 0,
                  int32_t state = StateNormal);

// A free slot counts as destroyed.
int DestroyControl(int id);
