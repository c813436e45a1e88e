// What the dialog does to all control slots as it opens and as it is destroyed.
#pragma once

// Binds the template's preview, frame, progress bar and zoom buttons to their reserved slots.
void RegisterTemplateControls();

// Turns off press-and-hold, flicks and pen feedback. A negative id means the dialog itself.
void DisablePenGestures(int id);

// Frees every brush and picture and forgets every window. The records themselves stay in use.
void ReleaseControlResources();
