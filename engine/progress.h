// Progress and abort: through the dialog during a preview pass, through the editor in the final run.
#pragma once

#include <cstdint>

// Both answer nonzero when the caller is to stop.
int ReportProgress(int32_t done, int32_t total);
int PollUserAbort();

// Answers the bar's previous position.
int SetProgressPercent(int32_t percent);
