// Making the parameter block, and carrying the run state into it and out of it.
#pragma once

#include "host/globals.h"
#include "host/parameter_block.h"

// Points gParams at the block that the record holds, if any.
void BindParameters(const FilterRecord& record);

// Leaves ResultOutOfMemory in the globals when no block can be made.
void EnsureParameters(FilterGlobals* globals);

void LoadRunState();
void SaveRunState();
void SaveProgramState();
