// The items of list boxes, combo boxes, tab controls, list views and toolbars.
#pragma once

// One item per line. Only list boxes and combo boxes take empty lines, and lines beyond the stored text.
// When there is no memory to split the text in, the items stay as they are.
void ReplaceItems(int id, const char* text);

// The buffer must hold the longest item of a list box or combo box; for the others, 256 bytes.
int GetControlItemText(int id, int index, char* buffer);
