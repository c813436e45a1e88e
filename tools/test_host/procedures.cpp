/*
 * Implements the callbacks that a module reaches through its record, and keeps the books on what
 * it does with them. Each works on gCallingEditor, so it may be called only while a selector is
 * running. Most pass through Fails, which counts the call and lets a test force a failure.
 * Buffers, descriptors and tokens are made-up handles that serve as keys into the editor's maps,
 * and misuse of one becomes a complaint, not a crash.
 */
#include "tools/test_host/procedures.h"

Editor* gCallingEditor;

namespace {

// Answers null, and complains, for a handle that is not out.
template <class Object>
Object* Find(std::map<void*, Object>& objects, void* handle, const char* procedure)
{
    // The result points into the map and holds until that entry is erased.
    const auto found = objects.find(handle);
    if (found != objects.end())
        return &found->second;
    Complain(std::string(procedure) + " got a handle that is not live");
    return nullptr;
}

int16_t Outcome(HostProc procedure)
{
    return Fails(procedure) ? gCallingEditor->failureCode : int16_t(0);
}

Boolean Abort()
{
    return Fails(HostProc::Abort);
}

void Progress(int32_t done, int32_t total)
{
    // Called for the count alone, as progress has no way to report a failure.
    Fails(HostProc::Progress);
    gCallingEditor->progress.emplace_back(done, total);
}

int16_t GetProperty(uint32_t signature, uint32_t key, int32_t, intptr_t* simple, void**)
{
    // Fails stands first so that requests for unknown properties are counted too.
    if (Fails(HostProc::GetProperty) || signature != FourCc("8BIM") || key != FourCc("HDPI"))
        return gCallingEditor->failureCode;
    *simple = gCallingEditor->hiDpi;
    return 0;
}

int16_t AllocateBuffer(int32_t size, BufferId* id)
{
    if (size < 0)
        Complain("allocateProc got a negative size");
    // The limit holds for one buffer, not for their sum. Too large a size is refused without
    // complaint, a negative one with.
    if (Fails(HostProc::AllocateBuffer) || size < 0 || size > gCallingEditor->record.maxSpace)
        return gCallingEditor->failureCode;
    *id = NewHandle();
    gCallingEditor->buffers[*id] = {FencedBuffer(size), size, 0};
    return 0;
}

void* LockBuffer(BufferId id, Boolean)
{
    // Evaluated before the lookup, so a forced failure still reports a dead handle.
    const bool fails = Fails(HostProc::LockBuffer);
    auto* buffer = Find(gCallingEditor->buffers, id, "lockProc");
    if (fails || !buffer)
        return nullptr;
    ++buffer->locks;
    return buffer->memory.data();
}

void UnlockBuffer(BufferId id)
{
    auto* buffer = Find(gCallingEditor->buffers, id, "unlockProc");
    if (buffer && buffer->locks-- == 0)
        Complain("unlockProc got a buffer that is not locked");
}

void FreeBuffer(BufferId id)
{
    const auto* buffer = Find(gCallingEditor->buffers, id, "freeProc");
    if (buffer && buffer->locks > 0)
        Complain("freeProc got a locked buffer");
    // A locked buffer is released all the same, and a module that goes on using its address
    // faults.
    gCallingEditor->buffers.erase(id);
}

int32_t BufferSpace()
{
    return gCallingEditor->record.maxSpace;
}

void DisposeHandle(void* handle)
{
    if (Find(gCallingEditor->descriptors, handle, "disposeProc"))
        gCallingEditor->descriptors.erase(handle);
}

void* OpenRead(void* descriptor, uint32_t*)
{
    const Descriptor* items = Find(gCallingEditor->descriptors, descriptor, "openReadDescriptorProc");
    if (Fails(HostProc::OpenRead) || !items)
        return nullptr;
    void* token = NewHandle();
    // The reader gets its own copy of the items, so the descriptor can be disposed of while it is
    // being read.
    gCallingEditor->readers[token] = {*items, 0};
    return token;
}

Boolean GetKey(void* token, uint32_t* key, uint32_t* type, int32_t* flags)
{
    auto* reader = Find(gCallingEditor->readers, token, "getKeyProc");
    // A forced failure looks just like the end of the descriptor to the module.
    if (Fails(HostProc::GetKey) || !reader || reader->next == reader->items.size())
        return false;
    const DescriptorItem& item = reader->items[reader->next++];
    *key = item.key;
    *type = item.type;
    *flags = 0;
    return true;
}

int16_t GetInteger(void* token, int32_t* value)
{
    const auto* reader = Find(gCallingEditor->readers, token, "getIntegerProc");
    if (Fails(HostProc::GetInteger) || !reader || reader->next == 0)
        return gCallingEditor->failureCode;
    // GetKey has already moved on, so the value belongs to the item before next. With next at 0,
    // no key has been read yet and there is no value to give.
    const DescriptorItem& item = reader->items[reader->next - 1];
    if (item.type != FourCc("long"))
        Complain("getIntegerProc was asked for a value of another type");
    *value = item.value;
    return 0;
}

int16_t CloseRead(void* token)
{
    // The token is gone even when the close is made to fail.
    if (Find(gCallingEditor->readers, token, "closeReadDescriptorProc"))
        gCallingEditor->readers.erase(token);
    return Outcome(HostProc::CloseRead);
}

void* OpenWrite()
{
    if (Fails(HostProc::OpenWrite))
        return nullptr;
    void* token = NewHandle();
    gCallingEditor->writers[token] = {};
    return token;
}

int16_t PutInteger(void* token, uint32_t key, int32_t value)
{
    Descriptor* items = Find(gCallingEditor->writers, token, "putIntegerProc");
    const int16_t outcome = Outcome(HostProc::PutInteger);
    // Items keep the order in which they were put, and a repeated key is kept twice.
    if (items && outcome == 0)
        items->push_back({key, value});
    return outcome;
}

int16_t CloseWrite(void* token, void** descriptor)
{
    const Descriptor* items = Find(gCallingEditor->writers, token, "closeWriteDescriptorProc");
    const int16_t outcome = Outcome(HostProc::CloseWrite);
    if (items && outcome == 0) {
        *descriptor = NewHandle();
        gCallingEditor->descriptors[*descriptor] = *items;
    }
    // Erased only after the copy above, since items points into this entry. A failed close also
    // ends the writer, and leaves the caller's descriptor untouched.
    gCallingEditor->writers.erase(token);
    return outcome;
}

} // namespace

void InstallProcedures(Editor& editor)
{
    // In each table the second number equals the count of procedure slots that follow, null ones
    // included.
    editor.bufferProcs = {2, 5, AllocateBuffer, LockBuffer, UnlockBuffer, FreeBuffer, BufferSpace};
    editor.handleProcs = {1, 2, nullptr, DisposeHandle};
    editor.propertyProcs = {1, 2, GetProperty, nullptr};
    editor.readProcs = {0, 4, OpenRead, CloseRead, GetKey, GetInteger};
    editor.writeProcs = {0, 3, OpenWrite, CloseWrite, PutInteger};
    editor.scripting.readDescriptorProcs = &editor.readProcs;
    editor.scripting.writeDescriptorProcs = &editor.writeProcs;

    FilterRecord& record = editor.record;
    record.abortProc = Abort;
    record.progressProc = Progress;
    record.advanceState = AdvanceState;
    record.displayPixels = DisplayPixels;
    record.bufferProcs = &editor.bufferProcs;
    record.handleProcs = &editor.handleProcs;
    record.propertyProcs = &editor.propertyProcs;
    record.descriptorParameters = &editor.scripting;
}

bool Fails(HostProc procedure)
{
    // Counted before intercept is asked, so a test can fail the third call by checking for a count
    // of 3.
    ++gCallingEditor->calls[procedure];
    return gCallingEditor->intercept && gCallingEditor->intercept(procedure);
}

void Complain(const std::string& breach)
{
    gCallingEditor->complaints.push_back(breach);
}

void* NewHandle()
{
    // Within the first 64 KB, which are never mapped.
    static uintptr_t count;
    // Runs from 1 to 65535 and then starts at 1 again. Zero never comes up, which leaves null free
    // to mean failure.
    return reinterpret_cast<void*>(count++ % 0xFFFF + 1);
}
