#include "dialog/search_path.h"

#include "host/scoped.h"

namespace {

char gFoundPath[MAX_PATH];

bool SearchFolders(const char* folders, const char* name)
{
    const DWORD length = SearchPathA(folders, name, nullptr, sizeof gFoundPath, gFoundPath, nullptr);
    return length > 0 && length < sizeof gFoundPath;
}

bool SearchAlong(const char* variable, const char* name)
{
    const DWORD size = GetEnvironmentVariableA(variable, nullptr, 0);
    const auto folders = AllocateZeroed<char>(size);
    return folders && GetEnvironmentVariableA(variable, folders.get(), size) &&
           SearchFolders(folders.get(), name);
}

} // namespace

const char* FindOnSearchPath(const char* name)
{
    const bool found = SearchFolders(".", name) || SearchAlong("PATH", name) || SearchAlong("ZK_PATH", name);
    return found ? gFoundPath : name;
}
