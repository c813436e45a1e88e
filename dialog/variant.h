// Where the full and the lean dialog differ. A module links one of the two implementations.
#pragma once

// The full dialog has working zoom buttons.
void PrepareZoomButtons();
bool OnZoomButton(int item);

// The lean dialog cannot be seen or operated, so it must never be left waiting for the user.
void OnOpeningDone();
void OnTimedPassDone();
