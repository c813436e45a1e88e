// Enhanced metafiles, and Windows metafiles with or without the placeable header.
#pragma once

#include <windows.h>

// The module's "ZKMETAFILE" resource of that name, or else a file on the search path. Null on failure;
// what is wrong with the data has then been told to the user.
HENHMETAFILE LoadMetafile(const char* name);
