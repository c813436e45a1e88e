// One slot of the control store. The slots live in the parameter block, so they outlive the dialog.
#pragma once

#include <cstdint>
#include <windows.h>

// A control's id is its slot and also its scripting parameter number.
constexpr int ControlCount = 256;

enum ReservedControl : int {
    OutsidePreviewControl = 246, // Only ever the addressee of an event.
    PreviewFrameControl = 247,
    ZoomControl = 248,
    ProgressControl = 250,
    PreviewControl = 251,
    AboutControl = 252,
    CancelControl = 254,
    OkControl = 255,
};

// Added to a control's id, these give the dialog item ids of its windows.
constexpr int MainItemBase = 2000, EditItemBase = 5000, LabelItemBase = 6000;

enum ControlKind : int32_t {
    NoKind,
    ScrollBarWithEdit,
    ScrollBar,
    TrackBar,
    NoWindowKind4,
    NoWindowKind5,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    ColorButton,
    ListBox,
    ComboBox,
    TrackBarWithEdit,
    ProgressBar,
    EditBox,
    TextLabel,
    StaticKind17,
    StaticKind18,
    OwnerDrawnImage,
    BitmapImage,
    IconImage,
    MetafileImage,
    NoWindowKind23,
    NoWindowKind24,
    PreviewArea,
    ZoomGroup,
    TabControl,
    PageList,
    ListView,
    ToolBar,
};

enum ControlState : int8_t {
    StateDefault = -1,
    StateHidden = 0,
    StateVisible = 1,
    StateEnabled = 2,
    StateNormal = StateVisible | StateEnabled,
};

enum ControlAction : int32_t {
    ActionNone = 0,
    ActionCancel = 1,
    ActionOk = 2,
    ActionPreview = 3,
    ActionAbout = 5,
    ActionRefit = 7,
};

enum ControlProperty : uint32_t {
    LiveTracking = 0x1, // The action follows a dragged thumb. Shift turns this around.
    TipSideBottom = 0x20,
    TipSideLeft = 0x40,
    TipSideRight = 0x80,
    ExtendedUi = 0x100,
    EnterLeaveEvents = 0x200,
    ContextMenuEvents = 0x400,
    PaintEvents = 0x800,
    MouseOverEvents = 0x1000,
    DragEvents = 0x2000,
};

// Opposite edges together stretch the control. A centre flag overrides the edges of its axis.
enum AnchorFlag : int32_t {
    AnchorLeft = 0x1,
    AnchorRight = 0x2,
    AnchorTop = 0x4,
    AnchorBottom = 0x8,
    AnchorCentreX = 0x10,
    AnchorCentreY = 0x20,
};

enum ThemeMode : int32_t { ThemeFollowDialog = -1, ThemeClassic = 0, ThemeExplorer = 1 };

constexpr COLORREF NoColor = CLR_INVALID; // Transparent; for a buddy edit, the system's colours.
constexpr int32_t NoDefaultValue = -1;
constexpr int32_t NoSelection = -1;
constexpr int32_t MaxListIndex = 65535;
constexpr int32_t Scripted = -1;

struct ControlRecord {
    int32_t kind;
    HWND mainWindow, editWindow, labelWindow;

    // In dialog units.
    int32_t x, y, width, height;
    int32_t editWidth, editHeight;

    int32_t initialValue, value, defaultValue;
    int32_t minValue, maxValue; // A slider's range may be reversed; its steps are then negative.
    int32_t lineStep, pageStep;

    uint32_t style, exStyle, editStyle, editExStyle, labelStyle, labelExStyle;
    uint32_t properties;
    int32_t action;

    HBRUSH backBrush;
    COLORREF backColor, textColor, labelBackColor, editBackColor, editTextColor;
    HFONT font;

    // As the program wrote them, before expansion; but CreateControl stores a slider's label expanded.
    char text[1024];
    char tooltip[128];
    char imageName[261];
    int32_t imageOption;

    int8_t state;
    int8_t inUse;
    int32_t themeMode;
    int32_t anchorFlags, anchorMarginX, anchorMarginY;
    int32_t scripted;

    // An owner-drawn picture has no label.
    union {
        struct {
            int32_t labelWidth, labelHeight, labelMaxWidth, labelMaxHeight; // In pixels; 0 is no bound.
        };
        BITMAP imageInfo;
    };
    HDC imageDc, maskDc;
    HBITMAP imageBitmap;
    HGDIOBJ imageOldBitmap;
    HBITMAP maskBitmap;
    HGDIOBJ maskOldBitmap;
};
