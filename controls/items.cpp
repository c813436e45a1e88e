/*
 * Splits text into lines and loads them into a control's window as its items, and reads single
 * items back. ReplaceItems works on a copy, because ForEachItem writes terminators into the text,
 * and hands it to the filler for the control's kind, which empties the window before adding. List
 * boxes and combo boxes are filled from the caller's text and then have their stored value set
 * again, since the reset drops their selection. The other kinds are filled from the text in the
 * record.
 */
#include "controls/items.h"

#include <windows.h>

#include <commctrl.h>

#include "controls/kinds.h"
#include "controls/store.h"
#include "controls/units.h"
#include "controls/values.h"
#include "host/scoped.h"

namespace {

constexpr int ItemTextSize = 256;

// Page lists lower than this, in dialog units, show their items side by side in one row.
constexpr int SingleRowHeight = 20;

enum class Lines { All, NonEmpty, NonEmptyButAtLeastOne };

// Cuts the text up in place, calls add(index, item) for each item, and answers their number.
int ForEachItem(char* text, Lines lines, auto add)
{
    // With Lines::All, "a\n\nb" gives three items, the middle one empty. With Lines::NonEmpty it
    // gives two, numbered 0 and 1, as a skipped line takes no index. A line break at the very end
    // adds no empty item after it.
    int count = 0;
    while (*text) {
        char* item = text;
        text += strcspn(text, "\n");
        if (*text)
            *text++ = '\0';
        if (*item || lines == Lines::All)
            add(count++, item);
    }
    // The text now points at its terminator, so the one item added is an empty string.
    if (count == 0 && lines == Lines::NonEmptyButAtLeastOne)
        add(count++, text);
    return count;
}

void FillListBox(const ControlRecord& control, char* text)
{
    HWND list = control.mainWindow;
    Send(list, LB_RESETCONTENT);
    int longest = 0;
    const int count = ForEachItem(text, Lines::All, [&](int, char* item) {
        Send(list, LB_ADDSTRING, 0, item);
        longest = std::max(longest, int(strlen(item)));
    });

    TEXTMETRICA metrics;
    // A list box does not work out its scroll width itself. The estimate for 40 characters of
    // average width 8 is 42 * 6 = 252 pixels.
    if ((control.style & WS_HSCROLL) && longest > 0 && GetTextMetricsA(ScopedDc(list), &metrics))
        Send(list, LB_SETHORIZONTALEXTENT, (longest + 2) * (metrics.tmAveCharWidth - 2));
    // Three items in a list 90 units wide get columns of 30 units. The test of count also keeps
    // the division from dividing by 0.
    if (control.kind == PageList && count > 0 && control.height < SingleRowHeight)
        Send(list, LB_SETCOLUMNWIDTH, DialogUnitsToPixelsX(control.width / count));
}

void FillComboBox(HWND combo, char* text)
{
    Send(combo, CB_RESETCONTENT);
    ForEachItem(text, Lines::All, [&](int, char* item) { Send(combo, CB_ADDSTRING, 0, item); });
}

void FillTabControl(HWND tabs, char* text)
{
    Send(tabs, TCM_DELETEALLITEMS);
    ForEachItem(text, Lines::NonEmptyButAtLeastOne, [&](int index, char* item) {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT | TCIF_IMAGE;
        tab.pszText = item;
        tab.iImage = -1;
        Send(tabs, TCM_INSERTITEMA, index, &tab);
    });
}

void FillListView(HWND view, char* text)
{
    Send(view, LVM_DELETEALLITEMS);
    Send(view, LVM_REMOVEALLGROUPS);
    ForEachItem(text, Lines::NonEmpty, [&](int index, char* item) {
        LVITEMA row = {};
        row.mask = LVIF_TEXT;
        row.iItem = index;
        row.pszText = item;
        Send(view, LVM_INSERTITEMA, 0, &row);
    });
}

void FillToolBar(HWND bar, char* text)
{
    // Every item but the last takes a character and a line break at least.
    const auto buttons = AllocateZeroed<TBBUTTON>(strlen(text) / 2 + 1);
    // Leaving before the old buttons are deleted keeps the bar as it was.
    if (!*text || !buttons)
        return;

    // Deleting a button moves the rest down by one, so index 0 is right each time.
    for (int left = Send(bar, TB_BUTTONCOUNT); left > 0; --left)
        Send(bar, TB_DELETEBUTTON, 0);

    const int count = ForEachItem(text, Lines::NonEmptyButAtLeastOne, [&](int index, char* item) {
        TBBUTTON& button = buttons.get()[index];
        button.iBitmap = I_IMAGENONE;
        button.idCommand = index;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_AUTOSIZE | BTNS_DROPDOWN;
        // This points into the caller's copy of the text, which has to live until TB_ADDBUTTONSA
        // has been sent.
        button.iString = reinterpret_cast<INT_PTR>(item);
    });
    // The bar must know the size of the structure before any button is added.
    Send(bar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    Send(bar, TB_ADDBUTTONSA, count, buttons.get());
}

} // namespace

void ReplaceItems(int id, const char* text)
{
    const ControlRecord& control = Control(id);
    const bool takesEveryLine = IsListBox(control.kind) || control.kind == ComboBox;
    const HeapBlock<char> lines(_strdup(takesEveryLine ? text : control.text));
    if (!lines)
        return;

    switch (control.kind) {
    case ComboBox: FillComboBox(control.mainWindow, lines.get()); break;
    case TabControl: FillTabControl(control.mainWindow, lines.get()); break;
    case ListView: FillListView(control.mainWindow, lines.get()); break;
    case ToolBar: FillToolBar(control.mainWindow, lines.get()); break;
    default: FillListBox(control, lines.get());
    }
    if (takesEveryLine)
        SetControlValue(id, control.value);
}

int GetControlItemText(int id, int index, char* buffer)
{
    const ControlRecord* control = UsedControl(id);
    if (!control)
        return 0;

    switch (control->kind) {
    case ListBox:
    // The answer is the length of the text, so 0 for an empty item still counts as success.
    case PageList: return Send(control->mainWindow, LB_GETTEXT, index, buffer) != LB_ERR;
    case ComboBox: return Send(control->mainWindow, CB_GETLBTEXT, index, buffer) != CB_ERR;
    case TabControl: {
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        tab.pszText = buffer;
        tab.cchTextMax = ItemTextSize;
        return Send(control->mainWindow, TCM_GETITEMA, index, &tab) != 0;
    }
    case ListView: {
        LVITEMA row = {};
        row.pszText = buffer;
        row.cchTextMax = ItemTextSize - 1;
        Send(control->mainWindow, LVM_GETITEMTEXTA, index, &row);
        return 1;
    }
    default: return 1;
    }
}
