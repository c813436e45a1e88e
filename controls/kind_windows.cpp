/*
 * Creates the windows of a control according to its kind. The table pairs a kind with a maker, a
 * window class, a style, a default size and an action, and TraitsOfKind looks it up. The makers
 * share CreateMainWindow, which takes the class from that table, and Adopt, which puts the slot
 * into use and hands out theme and font; some kinds then get an edit and a label beside the main
 * window. A maker answers false at the first window that fails, and the handles stored until then
 * stay in the record.
 */
#include "controls/kind_windows.h"

#include <commctrl.h>

#include "controls/colors.h"
#include "controls/expander.h"
#include "controls/kinds.h"
#include "controls/list_view.h"
#include "controls/placement.h"
#include "controls/store.h"
#include "controls/text.h"
#include "controls/themes.h"
#include "controls/units.h"
#include "controls/visual_styles.h"
#include "host/globals.h"

namespace {

constexpr uint32_t Shown = WS_CHILD | WS_VISIBLE;
constexpr uint32_t Tabbed = Shown | WS_TABSTOP;

HWND CreateChild(int item, const char* windowClass, const char* name, uint32_t style, uint32_t exStyle,
                 const Box& pixels)
{
    // A child window cannot be created without its parent.
    if (!gRuntime->dialogWindow)
        return nullptr;
    // For a child window the menu argument carries its item number. Main windows, labels and edits
    // count from different bases, so each window's number leads back to the control's id.
    return CreateWindowExA(exStyle, windowClass, name, style, pixels.x, pixels.y, pixels.width, pixels.height,
                           gRuntime->dialogWindow, reinterpret_cast<HMENU>(intptr_t(item)), gModuleInstance,
                           nullptr);
}

// The record must already hold its kind, styles and position in dialog units. After a failure
// mainWindow is null.
bool CreateMainWindow(int id, ControlRecord& control, const char* name = "")
{
    // A scroll bar's border goes to its label.
    const uint32_t style = IsScrollBar(control.kind) ? control.style & ~WS_BORDER : control.style;
    control.mainWindow = CreateChild(MainItemBase + id, TraitsOfKind(control.kind).windowClass, name, style,
                                     control.exStyle, DialogUnitsToPixels(BoxOf(control)));
    return control.mainWindow != nullptr;
}

// Puts the slot into use, and gives it its theme and the listed windows the dialog's font.
void Adopt(int id, ControlRecord& control, std::initializer_list<HWND> windowsWithText)
{
    control.inUse = true;
    SetControlTheme(id, control.themeMode);

    const auto font = reinterpret_cast<HFONT>(SendMessageA(gRuntime->dialogWindow, WM_GETFONT, 0, 0));
    // The dialog answers null when it uses the system font; the windows then keep the font they
    // were created with.
    if (!font)
        return;
    // control.font is set only when a window is listed, so an empty list leaves it unchanged.
    for (HWND window : windowsWithText) {
        control.font = font;
        Send(window, WM_SETFONT, font, FALSE);
    }
}

bool CreatePlain(int id, ControlRecord& control, const char* name = "")
{
    if (!CreateMainWindow(id, control, name))
        return false;
    Adopt(id, control, {control.mainWindow});
    return true;
}

bool CreateLabel(int id, ControlRecord& control, uint32_t alignment)
{
    // The label is created without text, so its size starts at 0. A page list keeps its two
    // maximum values from before the call.
    control.labelWidth = control.labelHeight = 0;
    if (control.kind != PageList)
        control.labelMaxWidth = control.labelMaxHeight = 0;

    // The border is taken from the main window's style, where CreateMainWindow has left it out for
    // a scroll bar. SS_NOTIFY makes the label report clicks to the dialog.
    const uint32_t style = Shown | SS_NOTIFY | alignment | control.labelStyle | (control.style & WS_BORDER);
    control.labelWindow = CreateChild(LabelItemBase + id, WC_STATICA, "", style, control.labelExStyle,
                                      GetLabelRect(id, BoxOf(control)));
    if (!control.labelWindow)
        return false;
    // For a scroll bar with an edit this is the first call of Adopt, so its slot comes into use
    // only when all three windows exist. Track bars, combo boxes and page lists have been adopted
    // once already, and here the label gets its font.
    Adopt(id, control, {control.editWindow, control.labelWindow});
    return true;
}

bool CreateBuddies(int id, ControlRecord& control)
{
    const bool vertical = control.style & (SBS_VERT | TBS_VERT);

    // Multi-line, so that setting the text raises no EN_CHANGE and Enter raises EN_MAXTEXT.
    const uint32_t style = Tabbed | ES_MULTILINE | ES_WANTRETURN | (vertical ? ES_CENTER : 0);
    control.editWindow = CreateChild(EditItemBase + id, WC_EDITA, "", style, control.editExStyle,
                                     GetBuddyEditRect(id, BoxOf(control)));
    if (!control.editWindow)
        return false;

    // An edit created with a border draws it itself, and it could never be taken off again.
    control.editStyle = WS_BORDER;
    ChangeWindowStyle(control.editWindow, GWL_STYLE, 0, WS_BORDER);

    if (!CreateLabel(id, control, vertical ? SS_CENTER : SS_RIGHT))
        return false;
    // The text waits until both the edit and the label exist.
    if (control.text[0])
        SetControlText(id, ExpandText(control.text));
    return true;
}

// Making NoSelection the minimum keeps the state without a selection inside the control's range.
void StartUnselected(ControlRecord& control)
{
    control.value = control.initialValue = control.minValue = NoSelection;
    control.maxValue = MaxListIndex;
}

// If several bits are set, bottom goes before right and right before left. With none of the three
// the tip is on top.
int TipSide(uint32_t properties)
{
    if (properties & TipSideBottom)
        return TBTS_BOTTOM;
    if (properties & TipSideRight)
        return TBTS_RIGHT;
    return properties & TipSideLeft ? TBTS_LEFT : TBTS_TOP;
}

// Having no window is a success here, not a failure. Adopt is not called, so the slot's inUse
// stays as it was.
bool MakeNothing(int, ControlRecord&)
{
    return true;
}

bool MakeScrollBar(int id, ControlRecord& control)
{
    return CreateMainWindow(id, control) && (!HasBuddyEdit(control.kind) || CreateBuddies(id, control));
}

bool MakeTrackBar(int id, ControlRecord& control)
{
    // This registers the track bar's window class, without which CreateWindowExA would fail.
    InitCommonControls();
    ReplaceBackColor(control, GetSysColor(COLOR_BTNFACE));
    if (!CreateMainWindow(id, control))
        return false;
    // The list is empty because a track bar shows no text of its own; with an edit, CreateLabel
    // hands out the font later.
    Adopt(id, control, {});
    // The side means something only to a track bar that was created with tooltips.
    if (control.style & TBS_TOOLTIPS)
        Send(control.mainWindow, TBM_SETTIPSIDE, TipSide(control.properties));
    return !HasBuddyEdit(control.kind) || CreateBuddies(id, control);
}

bool MakeButton(int id, ControlRecord& control)
{
    // The three check states are 0 for unchecked, 1 for checked and 2 for BST_INDETERMINATE, so 2
    // is the largest value.
    control.maxValue = BST_INDETERMINATE;
    return CreatePlain(id, control, ExpandText(control.text));
}

bool MakeStatic(int id, ControlRecord& control)
{
    // A null imageBitmap is what makes DrawMaskedPicture load the picture at the first full draw.
    if (control.kind == OwnerDrawnImage) {
        control.imageDc = control.maskDc = nullptr;
        control.imageBitmap = nullptr;
        control.imageOldBitmap = control.maskOldBitmap = nullptr;
    }
    return CreatePlain(id, control, ExpandText(control.text));
}

bool MakeEditBox(int id, ControlRecord& control)
{
    return CreatePlain(id, control);
}

bool MakeList(int id, ControlRecord& control)
{
    StartUnselected(control);
    if (IsListBox(control.kind))
        ReplaceBackColor(control, GetSysColor(COLOR_BTNFACE));
    if (!CreatePlain(id, control))
        return false;
    // With the extended interface the Down key opens the list, instead of F4.
    if (control.kind == ComboBox && (control.properties & ExtendedUi))
        Send(control.mainWindow, CB_SETEXTENDEDUI, TRUE);
    SetControlText(id, control.text);
    // A plain list box is finished here; combo boxes and page lists still need their label.
    return !HasLabel(control.kind) || CreateLabel(id, control, SS_RIGHT);
}

// Tab controls and toolbars.
bool MakeBar(int id, ControlRecord& control)
{
    InitCommonControls();
    if (!CreateMainWindow(id, control))
        return false;
    // The toolbar sends its notifications to the window named here.
    if (control.kind == ToolBar)
        Send(control.mainWindow, TB_SETPARENT, gRuntime->dialogWindow);
    Adopt(id, control, {control.mainWindow});
    SetControlText(id, control.text);
    return true;
}

bool MakeListView(int id, ControlRecord& control)
{
    const INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&classes);
    StartUnselected(control);
    ReplaceBackColor(control, GetSysColor(COLOR_BTNFACE));
    if (!CreateMainWindow(id, control))
        return false;

    // A mask of 0 applies to all extended styles: the two given are switched on and the others
    // off.
    Send(control.mainWindow, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    LVCOLUMNA column = {};
    column.mask = LVCF_WIDTH;
    // In report view the rows need a column to be drawn in, even though its header is hidden. The
    // 9 is in pixels and is added after the conversion from dialog units.
    column.cx = DialogUnitsToPixelsX(control.width) + 9;
    Send(control.mainWindow, LVM_INSERTCOLUMNA, 0, &column);

    Adopt(id, control, {control.mainWindow});
    // Groups need version 6 of the common controls, so the procedure that folds them goes in front
    // only when visual styles are active.
    if (IsVisualStyleActive())
        SubclassListView(control.mainWindow);
    return true;
}

constexpr uint32_t TrackBarStyle = Tabbed | TBS_BOTH | TBS_NOTICKS;
// Unlike the other styles with a window, this one lacks WS_VISIBLE, so a list view starts hidden
// unless the record's own style shows it.
constexpr uint32_t ListViewStyle = WS_CHILD | LVS_NOCOLUMNHEADER | LVS_AUTOARRANGE | LVS_NOLABELWRAP;
constexpr uint32_t ToolBarStyle =
    Shown | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;

// The answer for a kind that has no row in the table. Its maker succeeds and its class is null, so
// nothing may create a window from it.
constexpr KindTraits Windowless = {NoKind, MakeNothing, nullptr, 0, {90, 8}, ActionPreview};

// The order of the rows does not matter, as they are found by kind. A new kind needs a row here,
// or it is treated as Windowless and gets no window. Only the sliders name a vertical style; for
// the others it stays 0.
constexpr KindTraits Kinds[] = {
    {ScrollBarWithEdit, MakeScrollBar, "SCROLLBAR", Tabbed, {90, 8}, ActionPreview, SBS_VERT},
    {ScrollBar, MakeScrollBar, "SCROLLBAR", Tabbed, {90, 8}, ActionPreview, SBS_VERT},
    {TrackBar, MakeTrackBar, TRACKBAR_CLASSA, TrackBarStyle, {90, 10}, ActionPreview, TBS_VERT},
    {TrackBarWithEdit, MakeTrackBar, TRACKBAR_CLASSA, TrackBarStyle, {90, 10}, ActionPreview, TBS_VERT},
    {PushButton, MakeButton, "BUTTON", Tabbed, {34, 14}, ActionPreview},
    {CheckBox, MakeButton, "BUTTON", Tabbed, {90, 8}, ActionPreview},
    {RadioButton, MakeButton, "BUTTON", Shown, {90, 8}, ActionNone},
    {GroupBox, MakeButton, "BUTTON", Shown, {100, 32}, ActionNone},
    {ColorButton, MakeButton, "BUTTON", Tabbed, {90, 8}, ActionPreview},
    {ListBox, MakeList, "LISTBOX", Tabbed | LBS_NOTIFY, {90, 32}, ActionNone},
    {PageList, MakeList, "LISTBOX", Tabbed | LBS_NOTIFY | LBS_MULTICOLUMN, {90, 10}, ActionPreview},
    {ComboBox, MakeList, "COMBOBOX", Tabbed, {90, 32}, ActionNone},
    {EditBox, MakeEditBox, "EDIT", Tabbed, {90, 8}, ActionNone},
    {TextLabel, MakeStatic, "STATIC", Shown, {90, 8}, ActionPreview},
    {StaticKind17, MakeStatic, "STATIC", Shown, {32, 32}, ActionPreview},
    {StaticKind18, MakeStatic, "STATIC", Shown, {32, 32}, ActionPreview},
    {OwnerDrawnImage, MakeStatic, "STATIC", Shown | SS_OWNERDRAW, {32, 32}, ActionPreview},
    {BitmapImage, MakeStatic, "STATIC", Shown, {32, 32}, ActionPreview},
    {IconImage, MakeStatic, "STATIC", Shown, {32, 32}, ActionPreview},
    {MetafileImage, MakeStatic, "STATIC", Shown, {32, 32}, ActionPreview},
    {NoWindowKind24, MakeNothing, nullptr, 0, {32, 32}, ActionPreview},
    {PreviewArea, MakeNothing, nullptr, 0, {228, 154}, ActionPreview},
    {TabControl, MakeBar, WC_TABCONTROLA, Shown | WS_CLIPSIBLINGS, {120, 60}, ActionNone},
    {ToolBar, MakeBar, TOOLBARCLASSNAMEA, ToolBarStyle, {150, 13}, ActionNone},
    {ListView, MakeListView, WC_LISTVIEWA, ListViewStyle, {90, 32}, ActionNone},
};

} // namespace

// The reference is to a constant table, so callers may keep it.
const KindTraits& TraitsOfKind(int32_t kind)
{
    for (const KindTraits& traits : Kinds) {
        if (traits.kind == kind)
            return traits;
    }
    return Windowless;
}
