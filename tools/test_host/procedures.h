// The callbacks behind the editor's record. They serve the editor whose call is in progress.
#pragma once

#include "tools/test_host/editor.h"

extern Editor* gCallingEditor;

void InstallProcedures(Editor& editor);

// Counts the call, and answers whether it is to fail.
bool Fails(HostProc procedure);
void Complain(const std::string& breach);

// An id or handle that has not been used before and points at nothing.
void* NewHandle();

int16_t AdvanceState();
int16_t AdvanceStateWithoutOutput(); // As a faulty editor would.
int16_t DisplayPixels(const PSPixelMap* map, const Rect32* source, int32_t row, int32_t column, void* hdc);

// Takes the output of the last request, and delivers the rectangles that the record asks for now.
Request ServeRequest(Editor& editor);
bool WantsData(const Editor& editor);
