#include "engine/request.h"

#include "host/geometry.h"
#include "host/image_modes.h"
#include "host/parameter_block.h"

int32_t gPadTop, gPadBottom, gPadLeft, gPadRight;
uint8_t *gInputOrigin, *gOutputOrigin, *gMaskOrigin;

namespace {

constexpr int32_t UntiledMargin = 20000;

// The rectangle that the pads were measured against.
const Rect32* gPaddedRect;

bool PaddedWithMask()
{
    return gPaddedRect == &gRuntime->maskRect;
}

void ChoosePads(const Rect32& target)
{
    // A negative margin would have the editor deliver less than the tile that we then read.
    const int32_t wanted = gRuntime->tiledRun ? std::max(gRuntime->tileMargin, 0) : UntiledMargin;
    const int32_t margin = IsEmpty(target) ? 0 : wanted;
    gPadTop = gPadBottom = gPadLeft = gPadRight = margin;
    if (margin == 0 || HasFlag(FlagHostPadding))
        return;

    const Rect32 area = Reduced(GetFilterRect(), RequestedZoom());
    gPadTop = std::min(margin, target.top - area.top);
    gPadBottom = std::min(margin, area.bottom - target.bottom);
    gPadLeft = std::min(margin, target.left - area.left);
    gPadRight = std::min(margin, area.right - target.right);
}

enum Resize { Shrink = -1, Grow = 1 };

void ResizeRequest(Resize sign)
{
    const auto resized = [sign](const Rect32& rect) {
        return Rect32{rect.top - sign * gPadTop, rect.left - sign * gPadLeft, rect.bottom + sign * gPadBottom,
                      rect.right + sign * gPadRight};
    };
    if (PaddedWithMask())
        RequestMask(resized(gRuntime->maskRect));
    RequestInput(resized(gRuntime->inRect));
}

uint8_t* InsideMargin(void* data, ptrdiff_t rowBytes, ptrdiff_t columnBytes)
{
    return data ? static_cast<uint8_t*>(data) + gPadTop * rowBytes + gPadLeft * columnBytes : nullptr;
}

} // namespace

void RequestInput(const Rect32& rect)
{
    SetInRect(gRuntime->inRect = rect);
}

void RequestOutput(const Rect32& rect)
{
    SetOutRect(gRuntime->outRect = rect);
}

void RequestMask(const Rect32& rect)
{
    SetMaskRect(gRuntime->maskRect = rect);
}

void RequestInputAndOutput(const Rect32& rect)
{
    RequestInput(rect);
    RequestOutput(rect);
}

void RequestAllPlanes()
{
    FilterRecord& host = Host();
    host.inLoPlane = host.outLoPlane = 0;
    host.inHiPlane = host.outHiPlane = int16_t(host.planes - 1);
}

void RequestSampling(int32_t zoom)
{
    FilterRecord& host = Host();
    host.inputRate = host.maskRate = IntToFixed(zoom);
    host.inputPadding = host.outputPadding = host.maskPadding =
        HasFlag(FlagHostPadding) ? PadWithZeros : NoPadding;
}

int32_t RequestedZoom()
{
    return std::max(FixedToInt(Host().inputRate), 1);
}

void PadRequestRect(FilterGlobals*)
{
    // What the editor delivered before dies with the coming advanceState.
    gInputOrigin = gOutputOrigin = gMaskOrigin = nullptr;

    gRuntime->maskRect = GetMaskRect();
    gRuntime->inRect = GetInRect();
    gPaddedRect = Width(gRuntime->maskRect) > 0 ? &gRuntime->maskRect : &gRuntime->inRect;
    ChoosePads(*gPaddedRect);
    ResizeRequest(Grow);
}

void UnpadRequestRect(FilterGlobals*)
{
    ResizeRequest(Shrink);

    FilterRecord& host = Host();
    host.inColumnBytes = (host.inHiPlane - host.inLoPlane + 1) * BytesPerSample(host.imageMode);
    gInputOrigin = InsideMargin(host.inData, host.inRowBytes, host.inColumnBytes);
    gOutputOrigin = static_cast<uint8_t*>(host.outData);
    if (PaddedWithMask())
        gMaskOrigin = InsideMargin(host.maskData, host.maskRowBytes, 1);
}
