// Work images of the filter area's size, which a program can ask for. They last for one tile.
#pragma once

// False when a buffer cannot be had and the user chooses to abort.
bool AllocateTileBuffers();
void ReleaseTileBuffers();
