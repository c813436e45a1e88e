#include "dialog/settings_files.h"

#include <filesystem>
#include <fstream>
#include <shlobj.h>

#include "dialog/registry.h"
#include "dialog/search_path.h"
#include "host/parameter_block.h"
#include "tests/support/rig.h"

namespace {

namespace fs = std::filesystem;

constexpr char TestKey[] = "Software\\Quenmark\\Test";

std::string UserFolder(const std::string& product)
{
    char appData[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return appData + ("\\Quenmark\\" + product);
}

std::string WriteFile(const std::string& path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "content";
    return path;
}

void SetValue(HKEY root, const char* key, const char* name, const std::string& text, DWORD type = REG_SZ)
{
    CHECK(RegSetKeyValueA(root, key, name, type, text.c_str(), DWORD(text.size() + 1)) == ERROR_SUCCESS);
}

bool IsOpen(HKEY key)
{
    return RegQueryValueExA(key, "Missing", nullptr, nullptr, nullptr, nullptr) == ERROR_FILE_NOT_FOUND;
}

} // namespace

TEST_CASE("the user's folders are created on request, and when a file is to be written")
{
    Rig rig;
    rig.InPixelStep([] {
        CHECK_FALSE(fs::exists(UserFolder("")));
        CreateSettingsFolders("First");

        SettingsPath path;
        CHECK(LocateSettingsFile(path, "Second", "a.ini", true, TestKey));
        CHECK(path == UserFolder("Second\\a.ini"));
        for (const char* folder :
             {"First\\Presets", "First\\logfiles", "Second\\Presets", "Second\\logfiles"})
            CHECK(DirectoryExists(UserFolder(folder).c_str()));

        WriteFile(path);
        CHECK_FALSE(DirectoryExists(path));
        CHECK(LocateSettingsFile(path, "Second", "a.ini", true, TestKey));
        CHECK(fs::file_size(path) == 0);
        CHECK(DeleteFileA(path));

        // A file is in the way of the folder.
        WriteFile(UserFolder("Third"));
        CHECK(LocateSettingsFile(path, "Third", "a.ini", true, TestKey));
        CHECK(path == UserFolder("Third\\a.ini"));
    });
}

TEST_CASE("a settings file is read from the user's folder, the installation's or the module's, in that order")
{
    Rig rig;
    rig.InPixelStep([] {
        // A format would lose the percent sign.
        constexpr char Key[] = "Software\\Quenmark\\100%s";
        const auto located = [&] {
            SettingsPath path;
            const bool found = LocateSettingsFile(path, "Product", "b.ini", false, Key);
            return (found ? "" : "not ") + std::string(path);
        };
        strcpy(gRuntime->pluginFolder, "C:\\Modules\\");

        const std::string installed = WriteFile("C:\\Installed\\b.ini");
        CHECK(located() == "not C:\\Modules\\b.ini");
        const std::string besideModule = WriteFile("C:\\Modules\\b.ini");
        CHECK(located() == besideModule);

        SetValue(HKEY_LOCAL_MACHINE, Key, "InstallPath", "C:\\Installed\\", REG_EXPAND_SZ);
        CHECK(located() == besideModule);
        SetValue(HKEY_LOCAL_MACHINE, Key, "InstallPath", "C:\\Elsewhere\\");
        CHECK(located() == besideModule);
        SetValue(HKEY_LOCAL_MACHINE, Key, "InstallPath", "C:\\Installed\\");
        CHECK(located() == installed);
        CHECK_FALSE(fs::exists(UserFolder("Product")));

        const std::string own = WriteFile(UserFolder("Product\\b.ini"));
        CHECK(located() == own);
        CHECK(fs::file_size(own) > 0);
    });
}

TEST_CASE("a registry text is read under expanded names, and every failure has its code")
{
    SetValue(HKEY_CURRENT_USER, "Software\\Quenmark\\7x16", "Height12", "seven");
    SetValue(HKEY_CURRENT_USER, "Software\\Quenmark\\7x16", "Expandable", "%X%", REG_EXPAND_SZ);
    Rig rig;
    rig.InPixelStep([] {
        CHECK(SetRegistryRoot(HKEY_CURRENT_USER) == 0);
        CHECK(SetRegistryKeyPath("Software\\Quenmark\\%dx!w", 7) == 0);

        const struct {
            std::string name;
            int size;
            LONG code;
            const char* text;
        } cases[] = {
            {"Height!h", 16, 0, "seven"},
            {"Height!h", 6, 0, "seven"},
            {"Height!h", 3, ERROR_MORE_DATA, nullptr},
            {"Expandable", 16, 13, "%X%"},
            {"Missing", 16, 2, ""},
            {std::string(1024, 'n'), 16, 2, ""},
            {std::string(1025, 'n'), 16, 13, "untouched"},
        };
        for (const auto& row : cases) {
            INFO(row.name.substr(0, 12), " of ", row.name.size(), " into ", row.size);
            const FencedBuffer memory(row.size);
            auto* buffer = reinterpret_cast<char*>(memory.data());
            strncpy(buffer, "untouched", row.size);
            CHECK(ReadRegistryValue(buffer, row.size, "%s", row.name.c_str()) == row.code);
            CHECK(buffer[row.size - 1] == '\0');
            CHECK((!row.text || buffer == std::string(row.text)));
        }

        CHECK(SetRegistryKeyPath("%261s", "k") == 0);
        CHECK(SetRegistryKeyPath("%262s", "k") == 13);
        CHECK(strlen(gParams->dialog.registryKeyPath) == 260);

        char buffer[] = "untouched";
        CHECK(ReadRegistryValue(buffer, sizeof buffer, "Height12") == 12);
        CHECK(buffer == std::string("untouched"));
    });
}

TEST_CASE("a key that is handed to a registry function is closed, unless it is a predefined one")
{
    SetValue(HKEY_CURRENT_USER, TestKey, "Name", "text");
    char buffer[8] = "old";
    CHECK(OpenRegistryKey(nullptr, "Software") == nullptr);
    CHECK(QueryRegistryString(nullptr, "Name", buffer, sizeof buffer) == 1);
    CHECK(buffer == std::string());

    HKEY software = OpenRegistryKey(HKEY_CURRENT_USER, "Software");
    CHECK(IsOpen(software));
    CHECK(OpenRegistryKey(software, "Missing") == nullptr);
    CHECK_FALSE(IsOpen(software));

    software = OpenRegistryKey(HKEY_CURRENT_USER, "Software");
    HKEY key = OpenRegistryKey(software, "Quenmark\\Test");
    CHECK_FALSE(IsOpen(software));
    CHECK(QueryRegistryString(key, "Name", buffer, sizeof buffer) == 0);
    CHECK(buffer == std::string("text"));
    CHECK_FALSE(IsOpen(key));
}

TEST_CASE("a file is searched in the current directory, along PATH and along ZK_PATH")
{
    const Texts places = {"C:\\Current\\", "C:\\Path one\\", "C:\\Path two\\", "C:\\Extra\\"};
    for (const std::string& place : places)
        WriteFile(place + "c.bmp");
    fs::current_path(places[0]);
    SetEnvironmentVariableA("PATH", "C:\\Missing;C:\\Path one;;C:\\Path two\\");
    SetEnvironmentVariableA("ZK_PATH", "C:\\Extra");

    for (const std::string& place : places) {
        CHECK(FindOnSearchPath("c.bmp") == place + "c.bmp");
        fs::remove(place + "c.bmp");
    }

    // Windows' own search would find this one in the system folder.
    SetEnvironmentVariableA("ZK_PATH", nullptr);
    const std::string tooLong(400, 'n');
    for (const char* name : {"c.bmp", "kernel32.dll", "", tooLong.c_str()})
        CHECK((FindOnSearchPath(name) == name));
}
