// Shared with the resource compiler, which knows only macros.
#pragma once

#define MakerName "Quenmark"
#define MakerHost "quenmark.example"
#define MakerWebAddress "https://" MakerHost "/"

#define FilterDialogTemplate "FILTERPARAM"
#define PreviewItem 101
#define PreviewFrameItem 497
#define ZoomTextItem 498
#define HostTextItem 499
#define ZoomInItem 1005
#define ZoomOutItem 1006
#define ProgressItem 1040

#define AboutTemplate "ABOUT"
#define AboutTextItem 1044

#define PreviewCursor 103
#define AboutBitmap 134

#define CaptionString 2
#define BadSelectorString 16502
#define NoAdvanceStateString 16996 // Has no entry: its box is empty.
#define NoDisplayPixelsString 16999
