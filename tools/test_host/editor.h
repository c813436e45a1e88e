// The stand-in for an image editor: one document, one filter, and the procedures that it is offered.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/editor_interface.h"
#include "tools/test_host/fenced_buffer.h"
#include "tools/test_host/image.h"

enum class HostProc {
    Abort,
    Progress,
    AdvanceState,
    DisplayPixels,
    AllocateBuffer,
    LockBuffer,
    GetProperty,
    OpenRead,
    GetKey,
    GetInteger,
    CloseRead,
    OpenWrite,
    PutInteger,
    CloseWrite,
};

struct DescriptorItem {
    uint32_t key;
    int32_t value;
    uint32_t type = IntegerType;

    bool operator==(const DescriptorItem&) const = default;
};

using Descriptor = std::vector<DescriptorItem>;

// The key is that of the control with this id.
DescriptorItem ControlItem(int id, int32_t value);

// By the performance counter.
int64_t Now();

// One call of advanceState.
struct Request {
    Rect32 in, out, mask;
    int zoom;
    int16_t padding;
    bool preview;
    int64_t began, ended;
};

// One call of displayPixels. The map's pointers are dead; the images hold what they pointed at.
struct Display {
    PSPixelMap map;
    int row, column;
    Image pixels;
    std::optional<Image> mask;
};

// Rows of samples as they were last handed to the module.
struct Delivery {
    FencedBuffer buffer;
    Rect32 rect = {};
    int zoom = 1;
    int32_t rowBytes = 0;
    bool preview = false;
};

// It starts out offering everything, with the whole image selected. To be a lesser editor, change the
// record or a table. An image with one plane more than its mode has colours is a layer.
struct Editor {
    Editor(EntryPoint module, Image document);
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Each answers the result that ended the run. Only a run that ends with 0 changes the image.
    int16_t RunFromMenu();
    int16_t RepeatLastRun();
    int16_t Play(const Descriptor& values, PlayInfo playInfo = PlayWithoutDialog);
    int16_t ShowAbout();

    // A single selector, with the record as it stands.
    int16_t Call(int16_t selector);

    // Takes another document. The filter's parameters are kept.
    void Open(Image document);

    // The mask is an 8-bit plane of the image's size.
    void Select(const Rect32& rect, std::optional<Image> selectionMask = std::nullopt);

    // No 32-bit coordinates, no scripting, no property procedures, and no memory of the last run.
    void BeSmall();

    // Host buffers, descriptors and descriptor tokens that are still out.
    size_t LiveObjects() const
    {
        return buffers.size() + descriptors.size() + readers.size() + writers.size();
    }

    EntryPoint entry;
    Image image;
    std::optional<Image> mask;
    intptr_t data = 0;

    FilterRecord record = {};
    BigDocumentData big = {};
    PlatformData platform = {};
    DescriptorParameters scripting = {};
    BufferProcs bufferProcs = {};
    HandleProcs handleProcs = {};
    PropertyProcs propertyProcs = {};
    ReadDescriptorProcs readProcs = {};
    WriteDescriptorProcs writeProcs = {};

    bool hiDpi = false;
    bool keepsParameters = true;
    bool outputStartsAsImage = false; // Otherwise it starts as rubbish.
    int rowPadding = 6;

    // Asked at every call of a procedure. True makes that call fail with failureCode, or abort the run.
    std::function<bool(HostProc)> intercept;
    int16_t failureCode = -108;

    // What the module did in the last run.
    std::map<HostProc, int> calls;
    std::vector<Request> requests;
    std::vector<std::pair<int32_t, int32_t>> progress;
    std::optional<Display> lastDisplay;
    std::optional<Descriptor> recorded;

    // Breaches of the interface, over all runs.
    std::vector<std::string> complaints;

    // What the procedures work with.
    struct HostBuffer {
        FencedBuffer memory;
        int32_t size;
        int locks;
    };
    struct Reader {
        Descriptor items;
        size_t next;
    };
    std::map<void*, HostBuffer> buffers;
    std::map<void*, Descriptor> descriptors, writers;
    std::map<void*, Reader> readers;
    Delivery input, output, selection;
    Image filtered;
};

// The one top-level window that all editors share.
HWND EditorWindow();
