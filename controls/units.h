// Dialog units of the filter dialog, and its measures in them. Nothing is cached.
#pragma once

#include "controls/child_windows.h"

// The way to pixels rounds and the way back truncates, so a round trip can lose one unit.
Box DialogUnitsToPixels(const Box& units);
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
int PixelsToDialogUnitsX(int pixels);
int PixelsToDialogUnitsY(int pixels);
Box PixelsToDialogUnits(const Box& pixels);

// The larger of the two resolutions, or 0. The scales, either of which may be null, are relative to 96.
int GetScreenDpi(double* scaleX, double* scaleY);

int GetDialogClientWidth();
int GetDialogClientHeight();

// The outer size that the dialog has, or would have, when it is not maximized.
int GetDialogNormalWidth();
int GetDialogNormalHeight();

// The work area's width or, when vertical, its height less a caption.
int GetWorkAreaExtent(bool vertical);
RECT WorkAreaInPixels();

// SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED.
int GetDialogShowState();
