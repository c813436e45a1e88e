// Handing rectangles of the image to the module, and taking its output back.
#include "tools/test_host/procedures.h"

namespace {

// The wide rectangle counts only when the record offers big document data and the module has set
// PluginUsing32BitCoordinates. BeginRun clears that flag, so a module has to set it again in each
// run.
Rect32 Asked(const Editor& editor, const Rect16& narrow, const Rect32& wide)
{
    if (editor.record.bigDocumentData && editor.big.PluginUsing32BitCoordinates)
        return wide;
    return {narrow.top, narrow.left, narrow.bottom, narrow.right};
}

// Inverted rectangles are left as they are, for the caller to complain of.
Request AskedFor(const Editor& editor)
{
    const FilterRecord& record = editor.record;
    const int zoom = FixedToInt(record.inputRate);
    // A modal dialog disables its owner, so a disabled editor window means that the module is
    // asking from within its dialog. Such a request counts as a preview, as does one at a zoom
    // other than 1, and TakeOutput ignores what is written to it.
    const bool behindDialog = !IsWindowEnabled(EditorWindow());
    return {Asked(editor, record.inRect, editor.big.inRect32),
            Asked(editor, record.outRect, editor.big.outRect32),
            Asked(editor, record.maskRect, editor.big.maskRect32),
            zoom,
            record.inputPadding,
            behindDialog || zoom != 1,
            Now(),
            0};
}

// The coordinates are 64-bit so that a 32-bit coordinate multiplied by the zoom cannot overflow on
// the way in.
bool Holds(const Image& image, int64_t x, int64_t y)
{
    return x >= 0 && x < image.width && y >= 0 && y < image.height;
}

bool Holds(const Image& image, const Rect32& rect, int64_t zoom)
{
    // Two opposite corners settle it for the whole rectangle. Right and bottom are exclusive,
    // hence the 1 taken off before scaling: columns 0 to 480 at zoom 2 end at column 958, which a
    // 960 pixel wide image holds.
    return Holds(image, rect.left * zoom, rect.top * zoom) &&
           Holds(image, (rect.right - 1) * zoom, (rect.bottom - 1) * zoom);
}

// What lies outside the image is delivered as zeros.
void Fill(const Delivery& delivery, const Image& image)
{
    const Rect32& rect = delivery.rect;
    const size_t pixelBytes = image.PixelBytes();
    const int64_t zoom = delivery.zoom;
    for (int y = rect.top; y < rect.bottom; ++y) {
        uint8_t* to = delivery.buffer.data() + size_t(y - rect.top) * delivery.rowBytes;
        // Whole rows can be copied only at zoom 1 and with the rectangle fully inside, because
        // this path checks no single pixel.
        if (zoom == 1 && Holds(image, rect, 1)) {
            memcpy(to, &image.bytes[image.Offset(rect.left, y)], Width(rect) * pixelBytes);
            continue;
        }
        // The rectangle is in zoomed coordinates, and each pixel is picked, not averaged: at zoom
        // 2, x = 3 takes image column 6.
        for (int x = rect.left; x < rect.right; ++x, to += pixelBytes) {
            if (Holds(image, x * zoom, y * zoom))
                memcpy(to, &image.bytes[image.Offset(int(x * zoom), int(y * zoom))], pixelBytes);
            else
                memset(to, 0, pixelBytes);
        }
    }
}

// The last row has no padding.
size_t SizeOf(const Editor& editor, const Rect32& rect, int32_t rowBytes)
{
    // Ten RGB pixels with 6 bytes of padding make rows of 36 bytes, so four rows take 4 * 36 - 6 =
    // 138. The buffer thus ends with the last pixel, and reading a full stride from the last row
    // hits the fence. The rectangle must not be empty, or the subtraction would wrap around.
    return size_t(rowBytes) * Height(rect) - editor.rowPadding;
}

Delivery Deliver(Editor& editor, const Request& request, const Rect32& rect, const Image& image, bool filled)
{
    // Breaches are noted without failing the request, so the run goes on and can show further
    // ones.
    if (Width(rect) < 0 || Height(rect) < 0)
        editor.complaints.emplace_back("an inverted rectangle was requested");
    // An empty delivery has a null data pointer and zero row bytes, which Publish passes on to the
    // module.
    if (IsEmpty(rect))
        return {};
    if (request.padding == NoPadding && !Holds(image, rect, request.zoom))
        editor.complaints.emplace_back("pixels outside the image were requested without padding");

    const int32_t rowBytes = Width(rect) * image.PixelBytes() + editor.rowPadding;
    Delivery delivery = {FencedBuffer(SizeOf(editor, rect, rowBytes)), rect, request.zoom, rowBytes,
                         request.preview};
    // Unfilled, the buffer keeps the pattern of FencedBuffer, so pixels that the module forgets to
    // write show up in the result.
    if (filled)
        Fill(delivery, image);
    return delivery;
}

// Expects the raw output of row y in filtered already, and mixes it in place with the untouched
// image. Weight 255 keeps the output and 0 restores the original; with 100 before, 200 after and
// weight 51 the result is (200 * 51 + 100 * 204) / 255 = 120.
void BlendThroughMask(Editor& editor, const Rect32& rect, int y)
{
    for (int x = rect.left; x < rect.right; ++x) {
        const int weight = editor.mask->At(x, y, 0);
        for (int plane = 0; plane < editor.image.planes; ++plane) {
            const int before = editor.image.At(x, y, plane), after = editor.filtered.At(x, y, plane);
            editor.filtered.Set(x, y, plane, (after * weight + before * (255 - weight)) / 255);
        }
    }
}

// Collects output in filtered and not in the image, so later input still shows the original
// pixels. Output that reaches outside the image is dropped whole, not clipped.
void TakeOutput(Editor& editor)
{
    const Delivery& output = editor.output;
    if (!output.buffer.data() || output.preview || !Holds(editor.filtered, output.rect, 1))
        return;

    const Rect32& rect = output.rect;
    for (int y = rect.top; y < rect.bottom; ++y) {
        memcpy(&editor.filtered.bytes[editor.filtered.Offset(rect.left, y)],
               output.buffer.data() + size_t(y - rect.top) * output.rowBytes,
               size_t(Width(rect)) * editor.filtered.PixelBytes());
        // The copy above has just replaced the row with raw output, so a row that is delivered
        // twice is not blended twice.
        if (editor.mask)
            BlendThroughMask(editor, rect, y);
    }
}

// Has to follow every change of the three deliveries, since the record would otherwise keep
// pointing at released memory.
void Publish(Editor& editor)
{
    FilterRecord& record = editor.record;
    record.inData = editor.input.buffer.data();
    record.inRowBytes = editor.input.rowBytes;
    record.outData = editor.output.buffer.data();
    record.outRowBytes = editor.output.rowBytes;
    record.maskData = editor.selection.buffer.data();
    record.maskRowBytes = editor.selection.rowBytes;
}

} // namespace

int64_t Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// One rectangle that is not empty is enough. StartAndContinue keeps calling the module until it
// has emptied all three.
bool WantsData(const Editor& editor)
{
    const Request request = AskedFor(editor);
    return !IsEmpty(request.in) || !IsEmpty(request.out) || !IsEmpty(request.mask);
}

Request ServeRequest(Editor& editor)
{
    Request request = AskedFor(editor);
    const FilterRecord& record = editor.record;
    // Deliveries always interleave all planes, whatever range was asked for. With four planes,
    // only 0 to 3 passes without complaint.
    if (WantsData(editor) &&
        (record.inLoPlane != 0 || record.outLoPlane != 0 || record.inHiPlane != record.planes - 1 ||
         record.outHiPlane != record.planes - 1))
        editor.complaints.emplace_back("not all planes were requested");

    // The module's writes must be taken before the output buffer is replaced below.
    TakeOutput(editor);
    editor.input = Deliver(editor, request, request.in, editor.image, true);
    editor.selection = editor.mask ? Deliver(editor, request, request.mask, *editor.mask, true) : Delivery();

    // An output rectangle that is asked for again keeps what was written to it, but not its address.
    const Delivery last = std::move(editor.output);
    // The old block lives in last until the function returns, so the new one cannot land at the
    // same address.
    editor.output = Deliver(editor, request, request.out, editor.image, editor.outputStartsAsImage);
    if (last.buffer.data() && last.rect == request.out && last.zoom == request.zoom &&
        last.preview == request.preview)
        memcpy(editor.output.buffer.data(), last.buffer.data(), SizeOf(editor, last.rect, last.rowBytes));

    Publish(editor);
    request.ended = Now();
    return request;
}

int16_t AdvanceState()
{
    Editor& editor = *gCallingEditor;
    if (!Fails(HostProc::AdvanceState)) {
        editor.requests.push_back(ServeRequest(editor));
        return 0;
    }

    // A failed request is recorded too, with its end time left at 0. The deliveries are released
    // and pending output is lost, so a module that goes on using its old pointers faults.
    editor.requests.push_back(AskedFor(editor));
    editor.input = {};
    editor.output = {};
    editor.selection = {};
    Publish(editor);
    return editor.failureCode;
}

int16_t AdvanceStateWithoutOutput()
{
    const int16_t result = AdvanceState();
    // Only the record's pointer is cleared. The buffer stays in the editor, and the next request
    // still takes its contents as output.
    gCallingEditor->record.outData = nullptr;
    return result;
}
