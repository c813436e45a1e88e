// Files and surroundings that the tests of the controls make for themselves.
#pragma once

#include <fstream>

#include "controls/colors.h"
#include "controls/themes.h"
#include "dialog/window.h"
#include "tests/support/looks.h"

inline std::string TempPath(const std::string& name = "")
{
    char folder[MAX_PATH] = "";
    GetTempPathA(sizeof folder, folder);
    return folder + name;
}

inline void WriteTempFile(const std::string& name, const std::string& bytes)
{
    std::ofstream file(TempPath(name), std::ios::binary);
    CHECK(file.write(bytes.data(), std::ssize(bytes)).flush().good());
}

// While it exists, this program is like an editor whose manifest asks for themed controls.
class CommonControls6 {
public:
    CommonControls6()
    {
        WriteTempFile("editor.manifest", R"(
            <assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
              <dependency><dependentAssembly>
                <assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0"
                    processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/>
              </dependentAssembly></dependency>
            </assembly>)");
        const std::string path = TempPath("editor.manifest");
        ACTCTXA description = {};
        description.cbSize = sizeof description;
        description.lpSource = path.c_str();
        context_ = CreateActCtxA(&description);
        REQUIRE(context_ != INVALID_HANDLE_VALUE);
        ActivateActCtx(context_, &cookie_);

        // Stays loaded, as it would in such an editor.
        LoadLibraryA("comctl32.dll");
    }

    ~CommonControls6()
    {
        DeactivateActCtx(0, cookie_);
        ReleaseActCtx(context_);
    }

    CommonControls6(const CommonControls6&) = delete;
    CommonControls6& operator=(const CommonControls6&) = delete;

private:
    HANDLE context_;
    ULONG_PTR cookie_ = 0;
};

// What a theme mode does to a check box's background.
struct CheckBoxCase {
    bool dialogThemed;
    int32_t mode;
    COLORREF before, after;

    void Check(int id) const
    {
        INFO("dialog ", dialogThemed, ", mode ", mode);
        SetDialogThemed(dialogThemed);
        SetControlBackColor(id, before);
        SetControlTheme(id, mode);
        CHECK(GetControlBackColor(id) == after);
    }
};
