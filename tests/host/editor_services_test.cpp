// The editor's geometry and memory, as the framework reaches them.
#include "host/geometry.h"
#include "host/globals.h"
#include "host/memory.h"
#include "tests/support/rig.h"
#include "tools/test_host/procedures.h"

namespace {

// As if the editor had called the module.
struct InCall : Rig {
    // The last member points at the rig's own record, so whatever the functions under test write
    // through the globals shows up in editor.
    FilterGlobals globals = {0, {}, &editor.record};

    // Both pointers refer to this fixture, so they are set only while it lives and are cleared
    // before its members are destroyed.
    InCall() { gGlobals = &globals, gCallingEditor = &editor; }
    ~InCall() { gGlobals = nullptr, gCallingEditor = nullptr; }
};

Rect32 Widened(Rect16 rect)
{
    return {rect.top, rect.left, rect.bottom, rect.right};
}

} // namespace

TEST_CASE_FIXTURE(InCall,
                  "a request goes into the wide fields if there are any, and is cut to 16 bits if not")
{
    FilterRecord& record = editor.record;
    BigDocumentData& big = editor.big;
    const struct {
        void (*set)(Rect32);
        Rect32 (*get)();
        const Rect16& narrow;
        const Rect32& wide;
    } requests[] = {
        {SetInRect, GetInRect, record.inRect, big.inRect32},
        {SetOutRect, GetOutRect, record.outRect, big.outRect32},
        {SetMaskRect, GetMaskRect, record.maskRect, big.maskRect32},
    };
    for (const auto& request : requests) {
        const int row = int(&request - requests);
        // Only the low 16 bits survive the cut, read as signed: 40000 - 65536 = -25536, and
        // 0x10190 = 65936 leaves 400. The first two edges fit and stay as they are.
        const Rect32 large = {-5, row, 40000, 0x10190}, cut = {-5, row, -25536, 400};

        record.bigDocumentData = &big;
        // Cleared in each round, so that the check below proves that this very setter turned it
        // on.
        big.PluginUsing32BitCoordinates = 0;
        request.set(large);
        CHECK(big.PluginUsing32BitCoordinates == 1);
        CHECK(request.wide == large);
        CHECK(Widened(request.narrow) == Rect32{});
        CHECK(request.get() == large);

        // big still holds the large rectangle, so a getter that went on reading the wide field
        // would answer large instead of cut.
        record.bigDocumentData = nullptr;
        request.set(large);
        CHECK(Widened(request.narrow) == cut);
        CHECK(request.get() == cut);
    }
}

// The expected top and left have den - 1 added before the division, while bottom and right are
// just divided. At 1/4 a top of 1 gives (1 + 3) / 4 = 1 and a bottom of 10 gives 2. As the
// division truncates, a top of -8 gives -5 / 4 = -1, not -2.
TEST_CASE("a rectangle is scaled inwards, with division towards zero")
{
    const struct {
        Rect32 rect;
        int num, den;
        Rect32 scaled;
    } cases[] = {
        {{1, 3, 10, 11}, 1, 4, {1, 1, 2, 2}},      {{1, 3, 10, 11}, 1, 1, {1, 3, 10, 11}},
        {{4, 8, 12, 16}, 1, 4, {1, 2, 3, 4}},      {{1, 3, 10, 11}, 3, 2, {2, 5, 15, 16}},
        {{-8, -9, -1, -5}, 1, 4, {-1, -1, 0, -1}},
    };
    for (const auto& row : cases) {
        Rect32 rect = row.rect;
        ScaleRect32(&rect, row.num, row.den);
        CHECK(rect == row.scaled);
    }
}

// The arguments come as left, top, right, bottom, though the fields lie as top, left, bottom,
// right. In the inset, 1 moves left and right to 21 and 39, and 2 moves top and bottom to 12 and
// 28.
TEST_CASE("the rectangle functions take x before y")
{
    Rect32 rect;
    SetRect32(&rect, 1, 2, 3, 4);
    CHECK(rect == Rect32{.top = 2, .left = 1, .bottom = 4, .right = 3});

    Rect16 frame = {10, 20, 30, 40};
    InsetRect16(&frame, 1, 2);
    CHECK(Widened(frame) == Rect32{12, 21, 28, 39});
}

TEST_CASE("a handle is two locked movable blocks, tagged so that the editor can free them")
{
    constexpr int Size = 16;
    PluginHandle* handle = AllocateHandle(Size);
    REQUIRE(handle);
    CHECK(std::string(reinterpret_cast<char*>(handle) + 4, 4) == "OTOF");
    CHECK(std::string(*reinterpret_cast<char**>(handle), Size) == std::string(Size, '\0'));

    for (void* address : {handle->data, static_cast<void*>(handle)}) {
        HGLOBAL block = GlobalHandle(address);
        // For a fixed block the handle and the address are the same, so a difference proves that
        // the block is movable.
        CHECK(block != address);
        CHECK((GlobalFlags(block) & GMEM_LOCKCOUNT) == 1);
        CHECK(GlobalFree(block) == nullptr);
    }
}

TEST_CASE_FIXTURE(InCall, "only a complete table of version 2 is used for buffers")
{
    const struct {
        void (*change)(BufferProcs*&);
        bool usable, newer;
    } cases[] = {
        {[](BufferProcs*&) {}, true, false},
        {[](BufferProcs*& procs) { procs->numBufferProcs = INT16_MIN; }, true, false},
        {[](BufferProcs*& procs) { procs = nullptr; }, false, false},
        {[](BufferProcs*& procs) { procs->bufferProcsVersion = 1; }, false, false},
        {[](BufferProcs*& procs) { procs->bufferProcsVersion = 3; }, false, true},
        {[](BufferProcs*& procs) { procs->numBufferProcs = 4; }, false, false},
        {[](BufferProcs*& procs) { procs->allocateProc = nullptr; }, false, false},
        {[](BufferProcs*& procs) { procs->lockProc = nullptr; }, false, false},
        {[](BufferProcs*& procs) { procs->unlockProc = nullptr; }, false, false},
        {[](BufferProcs*& procs) { procs->freeProc = nullptr; }, false, false},
        {[](BufferProcs*& procs) { procs->spaceProc = nullptr; }, false, false},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        BufferProcs table = editor.bufferProcs;
        BufferProcs* procs = &table;
        row.change(procs);

        // Starts as the opposite of what is expected, so the check must write it in every case,
        // even for a null table.
        bool newer = !row.newer;
        CHECK(CheckBufferProcs(procs, &newer) == row.usable);
        CHECK(newer == row.newer);

        // The editor would complain of an unlock or a release that reached it with the null id.
        BufferId id = &table;
        // id comes in non-null, so a refused allocation has to clear it itself; the lock, unlock
        // and release below are then given null.
        CHECK(AllocateHostBuffer(procs, 10, &id) == (row.usable ? 0 : -108));
        CHECK((id != nullptr) == row.usable);
        CHECK((LockHostBuffer(procs, id, true) != nullptr) == row.usable);
        UnlockHostBuffer(procs, id);
        FreeHostBuffer(procs, id);
    }
}

TEST_CASE_FIXTURE(InCall, "scratch memory comes from the editor or else from the heap, and goes back there")
{
    enum Source { FromEditor, FromHeap, FromNowhere };
    const struct {
        HostProc failing;
        IfUnlockable fallback;
        Source source;
    } cases[] = {
        {HostProc::Abort, IfUnlockable::GiveUp, FromEditor},
        {HostProc::AllocateBuffer, IfUnlockable::GiveUp, FromHeap},
        {HostProc::LockBuffer, IfUnlockable::UseHeap, FromHeap},
        {HostProc::LockBuffer, IfUnlockable::GiveUp, FromNowhere},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        editor.intercept = [&](HostProc procedure) { return procedure == row.failing; };
        constexpr int Size = 100;
        BufferId id = nullptr;
        uint8_t* data = AllocateScratch(Size, &id, row.fallback);
        REQUIRE((data == nullptr) == (row.source == FromNowhere));
        CHECK((id != nullptr) == (row.source == FromEditor));
        // If the lock fails, the buffer already allocated must have gone back to the editor, so
        // only the first source leaves one here.
        CHECK(editor.buffers.size() == (row.source == FromEditor));
        if (row.source == FromHeap)
            CHECK(std::count(data, data + Size, 0) == Size);

        // The second release gets the nulls that the first one left, and must do nothing.
        for (int time = 0; time < 2; ++time)
            ReleaseScratch(&data, &id);
        CHECK(data == nullptr);
        CHECK(editor.buffers.empty());
    }
}
