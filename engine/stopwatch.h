#pragma once

int StartStopwatch();

// Milliseconds since the last start.
int ReadStopwatch();
