// What a filter program sees of a run.
#pragma once

#include <windows.h>

#include "host/editor_interface.h"

constexpr int RunSettingCount = 8;
constexpr int TileBufferCount = 4;
constexpr int ProgramStateSize = 10600;

using InfoString = char[256];

// Coordinates count from the corner of the filter area. A putter answers the value as it was clamped.
using SampleGetter = int (*)(int x, int y, int channel);
using SamplePutter = int (*)(int x, int y, int channel, int value);

// Carried from run to run for the filter program.
struct SavedExtra {
    char text[32];
    int32_t number;
    uint8_t flag;
};

struct RuntimeRecord {
    int32_t constMinusOne, constLargest, constZero, constOne;
    int32_t recordSize;

    // Variables for filter programs. Those with a name are written at every tile.
    union {
        int32_t programVariables[73];
        struct {
            int32_t variables0To11[12];
            int32_t tileOriginX, tileOriginY;
            int32_t variable14;
            int32_t areaWidth, areaHeight; // The filter area, reduced by inputZoom.
            int32_t areaPlanes;
            int32_t variables18To20[3];
            int32_t halfDiagonal;
        };
    };

    // The control event being delivered.
    int32_t eventControl, eventCode, eventArg, eventMessage, eventExtra, eventKind;

    // The layout of the data being filtered. Pixel steps count samples.
    int32_t inputZoom, previewScale, dragScrollFactor;
    int32_t copyRow, tileRows, copyColumn, tileColumns;
    int32_t inputRowBytes, outputRowBytes, maskRowBytes;
    int32_t inputPixelStep, outputPixelStep, maskPixelStep;
    int32_t maskFromAlpha;

    // Kept from run to run, except for tiledRun.
    union {
        int32_t runSettings[RunSettingCount];
        struct {
            int32_t settings0To2[3];
            int32_t wantTileBuffer[TileBufferCount];
        };
    };
    int32_t tiledRun, tileMargin, stripHeight, runExtra;

    int32_t previewPhase;
    int32_t scriptedCount;

    // The tile being filtered, within the filter area.
    int32_t tileLeft, tileRight, tileTop, tileBottom;
    uint8_t* tileBuffers[TileBufferCount];
    BufferId tileBufferIds[TileBufferCount]; // Null for heap memory.

    char programState[ProgramStateSize];
    HWND dialogWindow;
    uint8_t *inputRowPtr, *outputRowPtr, *maskRowPtr, *maskOrigin;

    // Copies of the editor's values.
    int32_t imageSizeV, imageSizeH;
    Rect32 filterRect;
    int32_t filterWidth, filterHeight;
    Rect32 inRect, outRect, maskRect;
    int32_t floatCoordV, floatCoordH, wholeSizeV, wholeSizeH;
    int32_t serialNumber;
    int32_t showDialog;
    int32_t imageWidth, imageHeight;
    int32_t filterLeft, filterTop, filterRight, filterBottom, filterColumns, filterRows;
    int32_t planes, colorChannels;
    int32_t maxSpace, bufferSpace;
    int32_t isFloating, haveMask, autoMask;
    int32_t hostBackColor, hostForeColor; // In the image's mode, the first channel in the low byte.
    int32_t backgroundRgb, foregroundRgb;
    uint32_t hostSig;
    PlatformData* platformData;
    double imageHRes, imageVRes;
    int32_t imageMode;
    int32_t wholeWidth, wholeHeight;
    int32_t filterCase, samplingSupport;
    int32_t previewZoom;

    // All but the last are what the text macros yield.
    union {
        InfoString infoStrings[13];
        struct {
            InfoString strings0To1[2];
            InfoString filterTitle;
            InfoString strings3To9[7];
            InfoString imageModeName;
            InfoString string11;
            InfoString pluginFolder; // Ends with a backslash.
        };
    };
    SavedExtra savedExtra;

    double roundingBias, sineStepsPerRadian;
    float floatOne;
    int32_t fpuRoundDown, fpuRoundUp, fpuRoundNearest, fpuTruncate; // x87 control words.

    SampleGetter getInputSample, getOutputSample, getTileBufferSample[TileBufferCount];
    SamplePutter putOutputSample, putTileBufferSample[TileBufferCount];

    int32_t cells[1024];       // Scratch, cleared before every pass.
    int32_t ctl[256];          // The control values.
    int32_t sineTable[1024];   // 512 sin, 1024 steps to the turn.
    int32_t tangentTable[512]; // 1024 tan, in the same steps.
};

extern RuntimeRecord gRuntimeRecord;
inline constexpr RuntimeRecord* gRuntime = &gRuntimeRecord;
