// Where settings are kept: the user's own folder, the installation folder, or beside the module.
#pragma once

#include <windows.h>

using SettingsPath = char[512];

// The buffer holds MAX_PATH characters at least.
bool GetSpecialFolderPath(int csidl, char* buffer);
bool DirectoryExists(const char* path);

// The maker's and the product's folder under the application data, with "Presets" and "logfiles".
void CreateSettingsFolders(const char* product);

// Leaves the place to use in the path or, when it gives false, the last place tried. Looking for a
// place to write creates or empties the file.
bool LocateSettingsFile(SettingsPath& path, const char* product, const char* fileName, bool forWriting,
                        const char* registrySubkey);
