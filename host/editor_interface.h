// The records and procedures that an editor hands to a filter module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/numbers.h"
#include "host/rectangles.h"

enum Selector : int16_t {
    SelectorAbout,
    SelectorParameters,
    SelectorPrepare,
    SelectorStart,
    SelectorContinue,
    SelectorFinish,
};

enum PlayInfo : int16_t { PlayWithoutDialog, PlayWithDialog, PlaySilently };

enum FilterCase : int16_t {
    FlatImage = 1,
    FlatImageWithSelection,
    FloatingSelection,
    EditableTransparency,
    EditableTransparencyWithSelection,
    ProtectedTransparency,
    ProtectedTransparencyWithSelection,
};

enum Padding : int16_t { PadWithZeros = 0, NoPadding = -2 };

constexpr int32_t kSimplePSMask = 0;
constexpr uint32_t EditorSignature = FourCc("8BIM");
constexpr uint32_t IntegerType = FourCc("long");
constexpr uint32_t HiDpiProperty = FourCc("HDPI");

// One byte, also as a result: the rest of the register is undefined.
using Boolean = uint8_t;
using BufferId = void*;

struct Rgb16 {
    uint16_t red, green, blue;
};

struct PlatformData {
    void* hwnd;
};

struct AboutRecord {
    PlatformData* platformData;
    void* sSPBasic;
    void* plugInRef;
    char reserved[244];
};

struct BigDocumentData {
    int32_t PluginUsing32BitCoordinates;
    Point32 imageSize32;
    Rect32 filterRect32, inRect32, outRect32, maskRect32;
    Point32 floatCoord32, wholeSize32;
};

struct PSPixelMask {
    PSPixelMask* next;
    void* maskData;
    int32_t rowBytes, colBytes, maskDescription;
};

struct PSPixelMap {
    int32_t version;
    Rect32 bounds;
    int32_t imageMode, rowBytes, colBytes, planeBytes;
    void* baseAddr;
    PSPixelMask* mat;
    PSPixelMask* masks;
    int32_t maskPhaseRow, maskPhaseCol;
};

using AdvanceStateProc = int16_t (*)();
using DisplayPixelsProc = int16_t (*)(const PSPixelMap* map, const Rect32* source, int32_t row,
                                      int32_t column, void* hdc);
using GetPropertyProc = int16_t (*)(uint32_t signature, uint32_t key, int32_t index, intptr_t* simple,
                                    void** complex);

// An editor's tables may hold more procedures than are declared here.

struct BufferProcs {
    int16_t bufferProcsVersion, numBufferProcs;
    int16_t (*allocateProc)(int32_t size, BufferId* id);
    void* (*lockProc)(BufferId id, Boolean moveHigh);
    void (*unlockProc)(BufferId id);
    void (*freeProc)(BufferId id);
    int32_t (*spaceProc)();
};

struct HandleProcs {
    int16_t handleProcsVersion, numHandleProcs;
    void* (*newProc)(int32_t size);
    void (*disposeProc)(void* handle);
};

struct PropertyProcs {
    int16_t propertyProcsVersion, numPropertyProcs;
    GetPropertyProc getPropertyProc;
    void* setPropertyProc;
};

struct ReadDescriptorProcs {
    int16_t readDescriptorProcsVersion, numReadDescriptorProcs;
    void* (*openReadDescriptorProc)(void* descriptor, uint32_t* keys);
    int16_t (*closeReadDescriptorProc)(void* token);
    Boolean (*getKeyProc)(void* token, uint32_t* key, uint32_t* type, int32_t* flags);
    int16_t (*getIntegerProc)(void* token, int32_t* value);
};

struct WriteDescriptorProcs {
    int16_t writeDescriptorProcsVersion, numWriteDescriptorProcs;
    void* (*openWriteDescriptorProc)();
    int16_t (*closeWriteDescriptorProc)(void* token, void** descriptor);
    int16_t (*putIntegerProc)(void* token, uint32_t key, int32_t value);
};

struct DescriptorParameters {
    int16_t descriptorParametersVersion, playInfo, recordInfo;
    void* descriptor;
    WriteDescriptorProcs* writeDescriptorProcs;
    ReadDescriptorProcs* readDescriptorProcs;
};

// The editor's record goes on after the last field: never copy it or rely on its size.
struct FilterRecord {
    int32_t serialNumber;
    Boolean (*abortProc)();
    void (*progressProc)(int32_t done, int32_t total);
    void* parameters;
    Point16 imageSize;
    int16_t planes;
    Rect16 filterRect;
    Rgb16 background, foreground;
    int32_t maxSpace, bufferSpace;
    Rect16 inRect;
    int16_t inLoPlane, inHiPlane;
    Rect16 outRect;
    int16_t outLoPlane, outHiPlane;
    void* inData;
    int32_t inRowBytes;
    void* outData;
    int32_t outRowBytes;
    Boolean isFloating, haveMask, autoMask;
    Rect16 maskRect;
    void* maskData;
    int32_t maskRowBytes;
    uint8_t backColor[4], foreColor[4];
    uint32_t hostSig;
    void* hostProc;
    int16_t imageMode;
    Fixed imageHRes, imageVRes;
    Point16 floatCoord, wholeSize;
    Fixed monitor[10];
    PlatformData* platformData;
    BufferProcs* bufferProcs;
    void* resourceProcs;
    void* processEvent;
    DisplayPixelsProc displayPixels;
    HandleProcs* handleProcs;
    Boolean supportsDummyChannels, supportsAlternateLayouts;
    int16_t wantLayout, filterCase, dummyPlaneValue;
    void* premiereHook;
    AdvanceStateProc advanceState;
    Boolean supportsAbsolute, wantsAbsolute;
    GetPropertyProc getPropertyObsolete;
    Boolean cannotUndo, supportsPadding;
    int16_t inputPadding, outputPadding, maskPadding;
    int8_t samplingSupport;
    uint8_t reservedByte;
    Fixed inputRate, maskRate;
    void* colorServices;
    int16_t inLayerPlanes, inTransparencyMask, inLayerMasks, inInvertedLayerMasks, inNonLayerPlanes;
    int16_t outLayerPlanes, outTransparencyMask, outLayerMasks, outInvertedLayerMasks, outNonLayerPlanes;
    int16_t absLayerPlanes, absTransparencyMask, absLayerMasks, absInvertedLayerMasks, absNonLayerPlanes;
    int16_t inPreDummyPlanes, inPostDummyPlanes, outPreDummyPlanes, outPostDummyPlanes;
    int32_t inColumnBytes, inPlaneBytes, outColumnBytes, outPlaneBytes;
    void* imageServicesProcs;
    PropertyProcs* propertyProcs;
    int16_t inTileHeight, inTileWidth;
    Point16 inTileOrigin;
    int16_t absTileHeight, absTileWidth;
    Point16 absTileOrigin;
    int16_t outTileHeight, outTileWidth;
    Point16 outTileOrigin;
    int16_t maskTileHeight, maskTileWidth;
    Point16 maskTileOrigin;
    DescriptorParameters* descriptorParameters;
    void* errorString;
    void* channelPortProcs;
    void* documentInfo;
    void* sSPBasic;
    void* plugInRef;
    int32_t depth;
    void* iCCprofileData;
    int32_t iCCprofileSize, canUseICCProfiles, hasImageScrap;
    BigDocumentData* bigDocumentData;
};

using EntryPoint = void (*)(int16_t selector, void* record, intptr_t* data, int16_t* result);

// Only the benchmark is built with wider pointers, and it meets no real editor.
#define PIN(Record, field, offset) static_assert(sizeof(void*) != 4 || offsetof(Record, field) == (offset))
PIN(FilterRecord, serialNumber, 0);
PIN(FilterRecord, abortProc, 4);
PIN(FilterRecord, progressProc, 8);
PIN(FilterRecord, parameters, 12);
PIN(FilterRecord, imageSize, 16);
PIN(FilterRecord, planes, 20);
PIN(FilterRecord, filterRect, 22);
PIN(FilterRecord, background, 30);
PIN(FilterRecord, foreground, 36);
PIN(FilterRecord, maxSpace, 44);
PIN(FilterRecord, bufferSpace, 48);
PIN(FilterRecord, inRect, 52);
PIN(FilterRecord, inLoPlane, 60);
PIN(FilterRecord, inHiPlane, 62);
PIN(FilterRecord, outRect, 64);
PIN(FilterRecord, outLoPlane, 72);
PIN(FilterRecord, outHiPlane, 74);
PIN(FilterRecord, inData, 76);
PIN(FilterRecord, inRowBytes, 80);
PIN(FilterRecord, outData, 84);
PIN(FilterRecord, outRowBytes, 88);
PIN(FilterRecord, isFloating, 92);
PIN(FilterRecord, haveMask, 93);
PIN(FilterRecord, autoMask, 94);
PIN(FilterRecord, maskRect, 96);
PIN(FilterRecord, maskData, 104);
PIN(FilterRecord, maskRowBytes, 108);
PIN(FilterRecord, backColor, 112);
PIN(FilterRecord, foreColor, 116);
PIN(FilterRecord, hostSig, 120);
PIN(FilterRecord, imageMode, 128);
PIN(FilterRecord, imageHRes, 132);
PIN(FilterRecord, imageVRes, 136);
PIN(FilterRecord, floatCoord, 140);
PIN(FilterRecord, wholeSize, 144);
PIN(FilterRecord, platformData, 188);
PIN(FilterRecord, bufferProcs, 192);
PIN(FilterRecord, displayPixels, 204);
PIN(FilterRecord, handleProcs, 208);
PIN(FilterRecord, filterCase, 216);
PIN(FilterRecord, advanceState, 224);
PIN(FilterRecord, getPropertyObsolete, 232);
PIN(FilterRecord, inputPadding, 238);
PIN(FilterRecord, outputPadding, 240);
PIN(FilterRecord, maskPadding, 242);
PIN(FilterRecord, samplingSupport, 244);
PIN(FilterRecord, inputRate, 248);
PIN(FilterRecord, maskRate, 252);
PIN(FilterRecord, inLayerPlanes, 260);
PIN(FilterRecord, inTransparencyMask, 262);
PIN(FilterRecord, inColumnBytes, 300);
PIN(FilterRecord, propertyProcs, 320);
PIN(FilterRecord, descriptorParameters, 356);
PIN(FilterRecord, depth, 380);
PIN(FilterRecord, bigDocumentData, 400);
PIN(AboutRecord, platformData, 0);
PIN(BigDocumentData, imageSize32, 4);
PIN(BigDocumentData, filterRect32, 12);
PIN(BigDocumentData, inRect32, 28);
PIN(BigDocumentData, outRect32, 44);
PIN(BigDocumentData, maskRect32, 60);
PIN(BigDocumentData, floatCoord32, 76);
PIN(BigDocumentData, wholeSize32, 84);
PIN(DescriptorParameters, playInfo, 2);
PIN(DescriptorParameters, recordInfo, 4);
PIN(DescriptorParameters, descriptor, 8);
PIN(DescriptorParameters, writeDescriptorProcs, 12);
PIN(DescriptorParameters, readDescriptorProcs, 16);
PIN(PSPixelMap, bounds, 4);
PIN(PSPixelMap, imageMode, 20);
PIN(PSPixelMap, rowBytes, 24);
PIN(PSPixelMap, colBytes, 28);
PIN(PSPixelMap, planeBytes, 32);
PIN(PSPixelMap, baseAddr, 36);
PIN(PSPixelMap, mat, 40);
PIN(PSPixelMap, masks, 44);
PIN(PSPixelMap, maskPhaseRow, 48);
PIN(PSPixelMap, maskPhaseCol, 52);
PIN(PSPixelMask, maskData, 4);
PIN(PSPixelMask, rowBytes, 8);
PIN(PSPixelMask, colBytes, 12);
PIN(PSPixelMask, maskDescription, 16);
PIN(BufferProcs, allocateProc, 4);
PIN(BufferProcs, lockProc, 8);
PIN(BufferProcs, unlockProc, 12);
PIN(BufferProcs, freeProc, 16);
PIN(BufferProcs, spaceProc, 20);
PIN(HandleProcs, disposeProc, 8);
PIN(PropertyProcs, getPropertyProc, 4);
PIN(ReadDescriptorProcs, openReadDescriptorProc, 4);
PIN(ReadDescriptorProcs, closeReadDescriptorProc, 8);
PIN(ReadDescriptorProcs, getKeyProc, 12);
PIN(ReadDescriptorProcs, getIntegerProc, 16);
PIN(WriteDescriptorProcs, openWriteDescriptorProc, 4);
PIN(WriteDescriptorProcs, closeWriteDescriptorProc, 8);
PIN(WriteDescriptorProcs, putIntegerProc, 12);
#undef PIN
