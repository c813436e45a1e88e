/*
 * Drives a filter module through its selectors as an editor would, and keeps the document, the
 * selection and the results around those calls. A run resets the record, optionally asks for
 * parameters, prepares and starts, serves rectangles until none are wanted, and finishes. Output
 * gathers in a copy that takes the image's place only if the run ends with 0. Callbacks find their
 * editor through gCallingEditor, which Call sets for the length of one selector, while code that
 * runs between selectors is handed the editor directly.
 */
#include "tools/test_host/editor.h"

#include <cstdio>
#include <utility>

#include "tools/test_host/procedures.h"

namespace {

// As editors do, with no more than the module's own blocks to free.
void FreeModuleHandle(void* handle)
{
    if (!handle)
        return;
    // A handle points at a pointer to its block. The block goes first, because its address is read
    // from the handle's own memory.
    GlobalFree(GlobalHandle(*static_cast<void**>(handle)));
    GlobalFree(GlobalHandle(handle));
}

void BeginRun(Editor& editor, PlayInfo playInfo)
{
    editor.calls.clear();
    editor.requests.clear();
    editor.progress.clear();
    editor.lastDisplay.reset();
    editor.recorded.reset();
    // Starting from a copy leaves pixels that the module never outputs as they were.
    editor.filtered = editor.image;
    editor.scripting.playInfo = playInfo;

    FilterRecord& record = editor.record;
    record.inRect = record.outRect = record.maskRect = {};
    editor.big.inRect32 = editor.big.outRect32 = editor.big.maskRect32 = {};
    editor.big.PluginUsing32BitCoordinates = 0;
    record.inputRate = record.maskRate = IntToFixed(1);
    // The exchange leaves null in the record, so the module sees no old parameters and the
    // destructor does not free them again.
    if (!editor.keepsParameters)
        FreeModuleHandle(std::exchange(record.parameters, nullptr));
}

int16_t StartAndContinue(Editor& editor)
{
    int16_t result = editor.Call(SelectorPrepare);
    if (result == 0)
        result = editor.Call(SelectorStart);
    // A failed prepare or start ends the run without a finish.
    if (result != 0)
        return result;

    while (result == 0 && WantsData(editor)) {
        ServeRequest(editor);
        result = editor.Call(SelectorContinue);
    }
    // The rectangles are empty by now, so this delivers nothing new. It takes the output of the
    // last request, which would otherwise be lost.
    if (result == 0)
        ServeRequest(editor);

    // Once the start has succeeded, the finish is owed.
    const int16_t finished = editor.Call(SelectorFinish);
    // The first failure wins, and the result of the finish counts only when all before it went
    // well.
    return result != 0 ? result : finished;
}

int16_t Run(Editor& editor, PlayInfo playInfo, bool askForParameters)
{
    BeginRun(editor, playInfo);
    // Remembered so that a played descriptor which the module leaves in place is not mistaken for
    // a newly recorded one.
    const void* played = editor.scripting.descriptor;

    int16_t result = askForParameters ? editor.Call(SelectorParameters) : int16_t(0);
    if (result == 0)
        result = StartAndContinue(editor);
    if (result == 0)
        std::swap(editor.image, editor.filtered);

    void* descriptor = std::exchange(editor.scripting.descriptor, nullptr);
    // Extracting removes the descriptor from the live objects in either case, so LiveObjects
    // counts only what the module left behind.
    if (const auto kept = editor.descriptors.extract(descriptor); kept && descriptor != played)
        editor.recorded = kept.mapped();

    // Released after each run, so a module that still touches its old buffers faults.
    editor.input = {};
    editor.output = {};
    editor.selection = {};
    editor.filtered = {};
    editor.record.inData = editor.record.outData = editor.record.maskData = nullptr;
    return result;
}

} // namespace

DescriptorItem ControlItem(int id, int32_t value)
{
    char key[16];
    // Zero-padded to four digits: id 7 gives the key "0007".
    snprintf(key, sizeof key, "%04d", id);
    return {FourCc(key), value};
}

HWND EditorWindow()
{
    static HWND window = CreateWindowA("STATIC", "Test host", WS_OVERLAPPEDWINDOW, 40, 30, 900, 700, nullptr,
                                       nullptr, nullptr, nullptr);
    return window;
}

Editor::Editor(EntryPoint module, Image document) : entry(module)
{
    platform.hwnd = EditorWindow();
    record.platformData = &platform;
    record.bigDocumentData = &big;
    record.hostSig = EditorSignature;
    record.maxSpace = record.bufferSpace = 1 << 28;
    record.imageHRes = record.imageVRes = IntToFixed(72);
    record.samplingSupport = 1;
    // Stores pointers to members of this editor in its record, so the editor must stay at its
    // address.
    InstallProcedures(*this);
    Open(std::move(document));
}

Editor::~Editor()
{
    FreeModuleHandle(record.parameters);
    FreeModuleHandle(reinterpret_cast<void*>(data));
}

int16_t Editor::RunFromMenu()
{
    return Run(*this, PlayWithDialog, true);
}

int16_t Editor::RepeatLastRun()
{
    return Run(*this, PlayWithoutDialog, false);
}

int16_t Editor::Play(const Descriptor& values, PlayInfo playInfo)
{
    // Entered among the live descriptors so that the module can open or dispose of it like any
    // other.
    scripting.descriptor = NewHandle();
    descriptors[scripting.descriptor] = values;
    return Run(*this, playInfo, false);
}

int16_t Editor::ShowAbout()
{
    const FencedBuffer memory(sizeof(AboutRecord));
    auto* about = reinterpret_cast<AboutRecord*>(memory.data());
    about->platformData = record.platformData;

    // The module's data for the about box is kept apart from that of the filter runs and freed at
    // once.
    intptr_t freshData = 0;
    int16_t result = 0;
    entry(SelectorAbout, about, &freshData, &result);
    FreeModuleHandle(reinterpret_cast<void*>(freshData));
    return result;
}

int16_t Editor::Call(int16_t selector)
{
    // The outer editor is put back afterwards, so one editor can run while another's call is still
    // in progress.
    Editor* outer = std::exchange(gCallingEditor, this);
    int16_t result = 0;
    entry(selector, &record, &data, &result);
    gCallingEditor = outer;
    return result;
}

void Editor::Open(Image document)
{
    image = std::move(document);
    big.imageSize32 = big.wholeSize32 = {image.height, image.width};
    record.imageSize = record.wholeSize = {int16_t(image.height), int16_t(image.width)};
    record.planes = int16_t(image.planes);
    record.imageMode = image.mode;
    record.depth = 8 * BytesPerSample(image.mode);

    const auto colors = int16_t(TraitsOfMode(image.mode).colorChannels);
    // An RGB image with four planes is a layer: three colour planes and one of transparency.
    const bool layer = image.planes == colors + 1;
    record.inLayerPlanes = layer ? colors : int16_t(0);
    record.inTransparencyMask = layer ? 1 : 0;
    // Comes last, because Select chooses the filter case by inTransparencyMask. It also drops the
    // mask of the previous document.
    Select(image.Bounds());
}

void Editor::Select(const Rect32& rect, std::optional<Image> selectionMask)
{
    big.filterRect32 = rect;
    record.filterRect = ToRect16(rect);
    mask = std::move(selectionMask);
    record.haveMask = record.autoMask = mask.has_value();
    if (record.inTransparencyMask)
        record.filterCase = mask ? EditableTransparencyWithSelection : EditableTransparency;
    else
        record.filterCase = mask ? FlatImageWithSelection : FlatImage;
}

void Editor::BeSmall()
{
    // Without this block, Asked falls back to the 16-bit rectangles.
    record.bigDocumentData = nullptr;
    record.propertyProcs = nullptr;
    scripting.readDescriptorProcs = nullptr;
    scripting.writeDescriptorProcs = nullptr;
    keepsParameters = false;
}
