#include "dialog/settings_files.h"

#include <shlobj.h>

#include "dialog/registry.h"
#include "engine/runtime_record.h"
#include "host/scoped.h"
#include "host/text.h"
#include "resources/ids.h"

namespace {

void CreateFoldersIn(const char* appData, const char* product)
{
    constexpr const char* Patterns[] = {"%s\\%s\\", "%s\\%s\\%s\\", "%s\\%s\\%s\\Presets",
                                        "%s\\%s\\%s\\logfiles"};
    for (const char* pattern : Patterns) {
        SettingsPath folder;
        FormatText(folder, sizeof folder, pattern, appData, MakerName, product);
        if (!DirectoryExists(folder))
            CreateDirectoryA(folder, nullptr);
    }
}

bool Opens(const char* path, bool forWriting)
{
    return ScopedFile(fopen(path, forWriting ? "w" : "r")) != nullptr;
}

bool ReadInstallFolder(SettingsPath& folder, const char* registrySubkey)
{
    SetRegistryRoot(HKEY_LOCAL_MACHINE);
    SetRegistryKeyPath("%s", registrySubkey);
    return ReadRegistryValue(folder, sizeof folder - 1, "InstallPath") == ERROR_SUCCESS;
}

} // namespace

bool GetSpecialFolderPath(int csidl, char* buffer)
{
    LPITEMIDLIST location = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(gRuntime->dialogWindow, csidl, &location)))
        return false;
    const Scoped<LPITEMIDLIST, CoTaskMemFree> owner(location);
    return SHGetPathFromIDListA(location, buffer);
}

bool DirectoryExists(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void CreateSettingsFolders(const char* product)
{
    SettingsPath appData = "";
    if (GetSpecialFolderPath(CSIDL_APPDATA, appData))
        CreateFoldersIn(appData, product);
}

bool LocateSettingsFile(SettingsPath& path, const char* product, const char* fileName, bool forWriting,
                        const char* registrySubkey)
{
    SettingsPath folder = "";
    if (GetSpecialFolderPath(CSIDL_APPDATA, folder)) {
        FormatText(path, sizeof path, "%s\\%s\\%s\\%s", folder, MakerName, product, fileName);
        if (Opens(path, forWriting))
            return true;
        if (forWriting) {
            CreateFoldersIn(folder, product);
            return true;
        }
    }

    const auto opensIn = [&](const char* place) {
        FormatText(path, sizeof path, "%s%s", place, fileName);
        return Opens(path, forWriting);
    };
    return (ReadInstallFolder(folder, registrySubkey) && opensIn(folder)) || opensIn(gRuntime->pluginFolder);
}
