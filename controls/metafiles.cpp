/*
 * Loads a metafile from a resource or a file and turns it into an enhanced one. Both ways lead to
 * Convert, which tells the formats apart by their headers and compares the lengths in the data
 * with its real size before the system gets it. Failures give null, some of them after a message
 * through Fail. The caller owns the handle.
 */
#include "controls/metafiles.h"

#include "dialog/messages.h"
#include "dialog/search_path.h"
#include "host/guard.h"
#include "host/scoped.h"

namespace {

constexpr uint32_t SmallestMetafile = 100;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr uint32_t PlaceableHeaderSize = 22;
constexpr WORD EndOfRecords = 0;

// Copies the bytes, since the offset need not be aligned. The caller makes sure that four bytes
// are there.
uint32_t WordAt(const BYTE* data, size_t offset)
{
    uint32_t word;
    memcpy(&word, data + offset, sizeof word);
    return word;
}

HENHMETAFILE Fail(const char* format, auto... arguments)
{
    ShowError(format, arguments...);
    return nullptr;
}

// A player that does not check would stay on a record of length 0 for ever.
bool EnhancedRecordsFit(const BYTE* data, uint32_t size)
{
    const uint32_t end = std::min(size, WordAt(data, offsetof(ENHMETAHEADER, nBytes)));
    // at never passes end, so the subtraction cannot wrap around. For the same reason the length
    // is compared with what is left rather than added to at first.
    for (uint32_t at = 0; end - at >= sizeof(EMR);) {
        const uint32_t length = WordAt(data, at + offsetof(EMR, nSize));
        if (length < sizeof(EMR) || length > end - at)
            return false;
        if (WordAt(data, at + offsetof(EMR, iType)) == EMR_EOF)
            break;
        at += length;
    }
    return true;
}

// Here a short record ends the list, but a length in words can wrap around to 0 bytes.
bool WindowsRecordsFit(const BYTE* data, uint32_t size)
{
    constexpr uint32_t EmptyRecordSize = offsetof(METARECORD, rdParm);
    // The header gives its size in words: 9 stands for 18 bytes, where the first record begins.
    uint64_t at = 2 * uint64_t(LOWORD(WordAt(data, offsetof(METAHEADER, mtHeaderSize))));
    while (at + EmptyRecordSize <= size) {
        METARECORD record;
        memcpy(&record, data + at, EmptyRecordSize);
        // In 32 bits, 0x80000000 words would double to 0 bytes. In 64 bits they stay 0x100000000,
        // which runs past the end and is refused.
        const uint64_t length = 2 * uint64_t(record.rdSize);
        if (record.rdFunction == EndOfRecords || length < EmptyRecordSize)
            break;
        at += length;
    }
    return at <= size;
}

// Guarded, since converting plays the records and trusts the counts in them.
HENHMETAFILE FromWindowsMetafile(const BYTE* data, uint32_t size)
{
    HENHMETAFILE metafile = nullptr;
    if (WindowsRecordsFit(data, size))
        Guarded(HandleEveryException, [&] { metafile = SetWinMetaFileBits(size, data, nullptr, nullptr); });
    return metafile;
}

// The source is how the messages call the data.
HENHMETAFILE Convert(const BYTE* data, uint32_t size, const char* source)
{
    // After the placeable header is taken off, at least 78 bytes remain, enough for the 18 of a
    // METAHEADER.
    if (size < SmallestMetafile)
        return Fail("%s is too short (%d bytes)", source, size);

    if (WordAt(data, offsetof(ENHMETAHEADER, iType)) == EMR_HEADER &&
        WordAt(data, offsetof(ENHMETAHEADER, dSignature)) == ENHMETA_SIGNATURE)
        return EnhancedRecordsFit(data, size) ? SetEnhMetaFileBits(size, data) : nullptr;

    // SetWinMetaFileBits expects the data without this header.
    if (WordAt(data, 0) == PlaceableKey) {
        data += PlaceableHeaderSize;
        size -= PlaceableHeaderSize;
    }
    // The size is in words: a claim of 600 needs 1200 bytes, so 1000 are refused. Extra bytes at
    // the end are accepted.
    const int64_t claimed = 2 * int64_t(WordAt(data, offsetof(METAHEADER, mtSize)));
    if (claimed > size)
        return Fail("%s is too small (%d instead of %d)", source, size, Saturate(claimed));
    return FromWindowsMetafile(data, size);
}

HENHMETAFILE LoadFromResource(HRSRC resource)
{
    HGLOBAL loaded = LoadResource(gModuleInstance, resource);
    if (!loaded)
        return Fail("Could not load ZKMETAFILE resource.");
    // Resource memory belongs to the module and is not freed here.
    const auto* data = static_cast<const BYTE*>(LockResource(loaded));
    if (!data)
        return Fail("Could not lock ZKMETAFILE resource.");
    return Convert(data, SizeofResource(gModuleInstance, resource), "ZKMETAFILE resource");
}

HENHMETAFILE LoadFromFile(const char* path)
{
    const ScopedFile file(fopen(path, "rb"));
    if (!file)
        return nullptr;

    fseek(file.get(), 0, SEEK_END);
    // A failed ftell answers -1, which would turn into a huge size.
    const size_t size = std::max(ftell(file.get()), 0L);
    rewind(file.get());

    const auto data = AllocateZeroed<BYTE>(size);
    if (!data)
        return Fail("Could not allocate %d bytes for metafile", int(size));
    // The number of bytes really read counts as the size, so a short read is judged as short data.
    return Convert(data.get(), fread(data.get(), 1, size, file.get()), "Metafile");
}

} // namespace

HENHMETAFILE LoadMetafile(const char* name)
{
    HRSRC resource = FindResourceA(gModuleInstance, name, "ZKMETAFILE");
    return resource ? LoadFromResource(resource) : LoadFromFile(FindOnSearchPath(name));
}
