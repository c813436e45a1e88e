/*
 * Checks how a module reads its settings from an editor's descriptor, writes them back for
 * recording, and decides on showing the dialog. Whole runs go through Play, which hands in a list
 * of items and leaves in recorded what the module wrote. Where the operations are called directly,
 * DuringCall runs the test's body inside a call, HandIn supplies the descriptor, and the values
 * read land in gScriptValues, gScriptFlags and gScriptCount. An intercept, set by FailCall or by
 * hand, makes chosen procedures fail. The last test compares the reader with NumberIn, a second
 * reading of the same key rule, on random items.
 */
#include <random>
#include <utility>

#include "controls/store.h"
#include "host/scripting.h"
#include "tests/support/rig.h"
#include "tools/test_host/procedures.h"

namespace {

constexpr uint32_t TextType = FourCc("TEXT");

DescriptorItem Item(const char* key, int32_t value, uint32_t type = IntegerType)
{
    return {FourCc(key), value, type};
}

// Runs the body during a call of the module, where the scripting operations find the editor.
void DuringCall(Rig& rig, const std::function<void()>& body)
{
    rig.program.beforeRun = body;
    CHECK(rig.editor.Play({}) == 0);
    // Without this, a body that was never run would let every check inside it go by unnoticed.
    CHECK(rig.program.Count(FilterEventBeforeRun) == 1);
}

void HandIn(Editor& editor, const Descriptor& values)
{
    editor.scripting.descriptor = NewHandle();
    editor.descriptors[editor.scripting.descriptor] = values;
}

void FailCall(Editor& editor, HostProc failing, int ordinal = 1)
{
    // Only the call whose running count equals ordinal fails; those before and after it go
    // through. This replaces any intercept set earlier.
    editor.intercept = [&editor, failing, ordinal](HostProc procedure) {
        return procedure == failing && editor.calls[failing] == ordinal;
    };
}

Descriptor ValuesRead()
{
    Descriptor values;
    for (int id = 0; id < ControlCount; ++id) {
        if (gScriptFlags[id])
            values.push_back(ControlItem(id, gScriptValues[id]));
    }
    return values;
}

// Reads a key as a decimal number from its highest byte on: blanks, then one sign, then digits up
// to the first other character. 12ab gives 12, -001 gives -1, and 0x10 and abcd give 0.
int NumberIn(uint32_t key)
{
    const auto at = [key](int place) { return place < 4 ? int(key >> (24 - 8 * place) & 0xFF) : 0; };
    int place = 0, number = 0;
    while (at(place) == ' ' || (at(place) >= '\t' && at(place) <= '\r'))
        ++place;
    const int sign = at(place) == '-' ? -1 : 1;
    if (at(place) == '-' || at(place) == '+')
        ++place;
    for (; at(place) >= '0' && at(place) <= '9'; ++place)
        number = 10 * number + at(place) - '0';
    return sign * number;
}

// Begins as a well-formed item, and has up to four characters of its key spoilt.
DescriptorItem RandomItem(std::mt19937& random)
{
    DescriptorItem item = ControlItem(int(random() % 300), int32_t(random()));
    constexpr char Tricky[] = " \t\n+-.0123456789x";
    for (unsigned left = random() % 5; left > 0; --left) {
        // sizeof counts the closing zero of the text, so a zero byte can land in a key too.
        const auto character = uint8_t(random() % 4 ? Tricky[random() % sizeof Tricky] : random());
        reinterpret_cast<uint8_t*>(&item.key)[random() % 4] = character;
    }
    if (random() % 8 == 0)
        item.type ^= 1u << random() % 32;
    return item;
}

} // namespace

TEST_CASE("a played run records what it understood of the descriptor, in the order of the ids")
{
    // Ids outside 0 to 255 and items of another type are dropped, a key without digits counts as
    // 0, and of two items with the same id the later one wins.
    const struct {
        Descriptor played, recorded;
    } cases[] = {
        {{Item("0255", INT32_MIN), Item("0012", -1), Item("0000", INT32_MAX)},
         {Item("0000", INT32_MAX), Item("0012", -1), Item("0255", INT32_MIN)}},
        {{}, {}},
        {{Item("0256", 1), Item("-001", 2), Item("9999", 3), Item("0007", 4, TextType)}, {}},
        {{Item("abcd", 5)}, {Item("0000", 5)}},
        {{Item("  +9", 1), Item("12ab", 2), Item("0x10", 3), Item("0010", 4)},
         {Item("0000", 3), Item("0009", 1), Item("0010", 4), Item("0012", 2)}},
        {{Item("0003", 1), Item("0003", 2)}, {Item("0003", 2)}},
    };
    ModuleRig rig("Greyline", NoiseImage(2, 2));
    for (const auto& row : cases) {
        CAPTURE(row.played);
        rig.editor.scripting.recordInfo = 2;
        CHECK(rig.editor.Play(row.played) == 0);
        // value() throws if nothing was recorded, so even the empty rows demand a descriptor that
        // was written.
        CHECK(rig.editor.recorded.value() == row.recorded);
        CHECK(rig.editor.scripting.recordInfo == 0);
    }
}

TEST_CASE("a confirmed dialog records the scripted controls in use, whatever was played into it")
{
    Rig rig;
    rig.program.start = [] {
        // Both are in use, but 4 is then marked as not scripted, and 5 gets a value without being
        // in use. So only 3 is recorded, and neither played item returns.
        Control(3).inUse = Control(4).inUse = true;
        Control(4).scripted = 0;
    };
    rig.user.atFilterDialog = [](HWND dialog) {
        for (const int id : {3, 4, 5})
            StoreControlValue(id, 10 * id);
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    CHECK(rig.editor.Play({ControlItem(4, 1), ControlItem(9, 2)}, PlayWithDialog) == 0);
    CHECK(rig.editor.recorded.value() == Descriptor{Item("0003", 30)});
}

TEST_CASE("the play mode decides on the dialog when there is a descriptor or the editor has no signature")
{
    enum Offer { NoBlock, NoProcedures, NoDescriptor, Unreadable, Readable };
    enum Verdict { Hide, Show, AsQueried };
    constexpr uint32_t Signed = EditorSignature, Unsigned = 0;
    const struct {
        Offer offer;
        uint32_t signature;
        // Indexed by playInfo, 0 to 2. An editor without the signature gets the opposite answers
        // from one that has it, and a descriptor that cannot be opened counts as one that is
        // there.
        Verdict byPlayInfo[3];
    } cases[] = {
        {NoBlock, Unsigned, {AsQueried, AsQueried, AsQueried}},
        {NoProcedures, Unsigned, {AsQueried, AsQueried, AsQueried}},
        {NoDescriptor, Signed, {AsQueried, AsQueried, AsQueried}},
        {NoDescriptor, Unsigned, {Show, Hide, Show}},
        {Unreadable, Signed, {Hide, Show, Hide}},
        {Readable, Signed, {Hide, Show, Hide}},
        {Readable, Unsigned, {Show, Hide, Show}},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        Rig rig(NoiseImage(2, 2));
        Editor& editor = rig.editor;
        const auto decide = [&](int16_t playInfo, int16_t query) {
            editor.scripting.playInfo = playInfo;
            gParams->queryForParameters = query;
            // A read that gets through gives the descriptor up, so the next one needs a new one;
            // one that is still there is kept, as replacing it would lose its handle.
            if (row.offer != NoDescriptor && row.offer != NoBlock && !editor.scripting.descriptor)
                HandIn(editor, {});
            // Neither 0 nor 1, so the checks fail if the reader leaves show alone.
            uint8_t show = 7;
            CHECK(ReadScriptParameters(&show) == 0);
            return int(show);
        };
        DuringCall(rig, [&] {
            editor.record.hostSig = row.signature;
            if (row.offer == NoBlock)
                editor.record.descriptorParameters = nullptr;
            if (row.offer == NoProcedures)
                editor.scripting.readDescriptorProcs = nullptr;
            if (row.offer == Unreadable)
                editor.intercept = [](HostProc procedure) { return procedure == HostProc::OpenRead; };

            for (int16_t playInfo = 0; playInfo < 3; ++playInfo) {
                CAPTURE(playInfo);
                const Verdict verdict = row.byPlayInfo[playInfo];
                CHECK(decide(playInfo, 0) == (verdict == Show));
                CHECK(decide(playInfo, 1) == (verdict != Hide));
            }
        });
    }
}

TEST_CASE("a failing descriptor procedure costs values, but never the run or a handle")
{
    const DescriptorItem a = ControlItem(1, 10), b = ControlItem(2, 20), c = ControlItem(3, 30);
    const struct {
        HostProc failing;
        int ordinal;
        // An empty optional means that nothing was recorded, an empty descriptor that one without
        // items was. A failed get ends the reading but keeps the values before it, while a failed
        // put loses just its own item.
        std::optional<Descriptor> recorded;
    } cases[] = {
        {HostProc::OpenRead, 1, Descriptor{}},    {HostProc::GetKey, 3, Descriptor{a, b}},
        {HostProc::GetInteger, 2, Descriptor{a}}, {HostProc::CloseRead, 1, Descriptor{a, b, c}},
        {HostProc::OpenWrite, 1, std::nullopt},   {HostProc::PutInteger, 2, Descriptor{a, c}},
        {HostProc::CloseWrite, 1, std::nullopt},
    };
    ModuleRig rig("Greyline", NoiseImage(2, 2));
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        FailCall(rig.editor, row.failing, row.ordinal);
        CHECK(rig.editor.Play({a, b, c}) == 0);
        CHECK((rig.editor.recorded == row.recorded));
        CHECK(rig.editor.LiveObjects() == 0);
    }
}

TEST_CASE("the operations answer their errors, and give up a descriptor only when done with it")
{
    Rig rig;
    Editor& editor = rig.editor;
    DuringCall(rig, [&] {
        uint8_t show = 0;
        HandIn(editor, {});
        const void* handedIn = editor.scripting.descriptor;
        CHECK(ReadScriptParameters(nullptr) == -1715);

        editor.intercept = [](HostProc) { return true; };
        CHECK(ReadScriptParameters(&show) == 0);
        CHECK(WriteScriptParameters() == -1715);
        CHECK(editor.scripting.descriptor == handedIn);
        CHECK(editor.LiveObjects() == 1);

        // When just the closing fails, the error is answered, but the handle has to be disposed of
        // all the same.
        editor.intercept = [](HostProc procedure) { return procedure == HostProc::CloseRead; };
        CHECK(ReadScriptParameters(&show) == editor.failureCode);
        CHECK(editor.scripting.descriptor == nullptr);
        CHECK(editor.LiveObjects() == 0);
    });
}

TEST_CASE("a procedure that the editor lacks is never called")
{
    const Descriptor played = {ControlItem(1, 10)};
    const struct {
        void (*remove)(Editor&);
        std::optional<Descriptor> recorded;
        size_t undisposed;
    } cases[] = {
        {[](Editor& editor) { editor.record.handleProcs = nullptr; }, played, 1},
        {[](Editor& editor) { editor.handleProcs.disposeProc = nullptr; }, played, 1},
        {[](Editor& editor) { editor.scripting.writeDescriptorProcs = nullptr; }, std::nullopt, 0},
        {[](Editor& editor) { editor.writeProcs.putIntegerProc = nullptr; }, std::nullopt, 0},
        {[](Editor& editor) { editor.scripting.readDescriptorProcs = nullptr; }, Descriptor{}, 0},
        {[](Editor& editor) { editor.readProcs.getIntegerProc = nullptr; }, Descriptor{}, 0},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        ModuleRig rig("Lumasplit", NoiseImage(2, 2));
        row.remove(rig.editor);
        CHECK(rig.editor.Play(played) == 0);
        // Without a way to dispose of it, the played handle stays with the editor. Taking the map
        // out counts the leftovers and clears them away.
        CHECK(std::exchange(rig.editor.descriptors, {}).size() == row.undisposed);
        CHECK((rig.editor.recorded == row.recorded));
    }
}

TEST_CASE("the reader takes from random and mutated descriptors what the key rule gives")
{
    Rig rig;
    Editor& editor = rig.editor;
    DuringCall(rig, [&] {
        std::mt19937 random(1);
        for (int round = 0; round < 3000; ++round) {
            Descriptor played(random() % 40);
            std::ranges::generate(played, [&] { return RandomItem(random); });
            const int readable = int(random() % 60);

            std::map<int, int32_t> values;
            int count = 0;
            for (const DescriptorItem& item : played) {
                const int id = NumberIn(item.key);
                // Items dropped for their type or id must not reach GetInteger, so they do not
                // count towards readable. An item that repeats an id does count, though it only
                // overwrites the value: two items 0003 give a count of 2 and one entry.
                if (item.type == IntegerType && id >= 0 && id <= 255 && count < readable) {
                    values[id] = item.value;
                    ++count;
                }
            }
            Descriptor expected;
            for (const auto& [id, value] : values)
                expected.push_back(ControlItem(id, value));

            // FailCall goes by the running count, so each round has to start from zero.
            editor.calls.clear();
            FailCall(editor, HostProc::GetInteger, readable + 1);
            HandIn(editor, played);
            ClearScriptValues();
            uint8_t show = 0;
            ReadScriptParameters(&show);

            CAPTURE(round);
            CHECK(ValuesRead() == expected);
            CHECK(gScriptCount == count);
        }
    });
}
