// The file in which all full programs remember the size of their dialog: a header line and four numbers.
#pragma once

#include <optional>

#include "engine/runtime_record.h"

// In dialog units.
struct DialogState {
    SIZE client;
    SIZE restored; // The outer size to go back to; zero unless the dialog is maximized.
};

void PrepareDialogStateFolder();

// A file that lacks any of the numbers counts as absent. The numbers themselves are not judged.
std::optional<DialogState> ReadDialogState(RuntimeRecord* record);

// Fails silently.
void WriteDialogState(RuntimeRecord* record, const DialogState& state);
