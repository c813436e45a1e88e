#include "controls/metafiles.h"

#include "dialog/messages.h"
#include "dialog/search_path.h"
#include "host/scoped.h"

namespace {

constexpr uint32_t SmallestMetafile = 100;
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr uint32_t PlaceableHeaderSize = 22;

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

// The source is how the messages call the data.
HENHMETAFILE Convert(const BYTE* data, uint32_t size, const char* source)
{
    if (size < SmallestMetafile)
        return Fail("%s is too short (%d bytes)", source, size);

    if (WordAt(data, offsetof(ENHMETAHEADER, iType)) == EMR_HEADER &&
        WordAt(data, offsetof(ENHMETAHEADER, dSignature)) == ENHMETA_SIGNATURE)
        return SetEnhMetaFileBits(size, data);

    if (WordAt(data, 0) == PlaceableKey) {
        data += PlaceableHeaderSize;
        size -= PlaceableHeaderSize;
    }
    const int64_t claimed = 2 * int64_t(WordAt(data, offsetof(METAHEADER, mtSize)));
    if (claimed > size)
        return Fail("%s is too small (%d instead of %d)", source, size, Saturate(claimed));
    return SetWinMetaFileBits(size, data, nullptr, nullptr);
}

HENHMETAFILE LoadFromResource(HRSRC resource)
{
    HGLOBAL loaded = LoadResource(gModuleInstance, resource);
    if (!loaded)
        return Fail("Could not load ZKMETAFILE resource.");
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
    const size_t size = std::max(ftell(file.get()), 0L);
    rewind(file.get());

    const auto data = AllocateZeroed<BYTE>(size);
    if (!data)
        return Fail("Could not allocate %d bytes for metafile", int(size));
    return Convert(data.get(), fread(data.get(), 1, size, file.get()), "Metafile");
}

} // namespace

HENHMETAFILE LoadMetafile(const char* name)
{
    HRSRC resource = FindResourceA(gModuleInstance, name, "ZKMETAFILE");
    return resource ? LoadFromResource(resource) : LoadFromFile(FindOnSearchPath(name));
}
