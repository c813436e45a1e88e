#include "dialog/registry.h"

#include "controls/expander.h"
#include "host/parameter_block.h"
#include "host/text.h"

namespace {

constexpr LONG NoKey = ERROR_INVALID_FUNCTION;
constexpr LONG CannotOpenKey = ERROR_INVALID_ACCESS;

LONG CloseUnlessPredefined(HKEY key)
{
    const bool predefined = reinterpret_cast<intptr_t>(key) < 0;
    return predefined ? ERROR_SUCCESS : RegCloseKey(key);
}

} // namespace

LONG SetRegistryRoot(HKEY root)
{
    gParams->dialog.registryRoot = root;
    return ERROR_SUCCESS;
}

LONG SetRegistryKeyPath(const char* format, ...)
{
    auto& path = gParams->dialog.registryKeyPath;
    va_list arguments;
    va_start(arguments, format);
    const int length = FormatTextList(path, sizeof path, format, arguments);
    va_end(arguments);
    return length > int(sizeof path) ? ERROR_INVALID_DATA : ERROR_SUCCESS;
}

LONG ReadRegistryValue(char* buffer, int size, const char* nameFormat, ...)
{
    char name[1024];
    va_list arguments;
    va_start(arguments, nameFormat);
    const int length = FormatTextList(name, sizeof name, nameFormat, arguments);
    va_end(arguments);
    if (length > int(sizeof name))
        return ERROR_INVALID_DATA;

    HKEY key = OpenRegistryKey(gParams->dialog.registryRoot, ExpandText(gParams->dialog.registryKeyPath));
    return key ? QueryRegistryString(key, ExpandText(name), buffer, size) : CannotOpenKey;
}

HKEY OpenRegistryKey(HKEY root, const char* subkey)
{
    if (!root)
        return nullptr;

    HKEY key = nullptr;
    const bool opened = RegOpenKeyExA(root, subkey, 0, KEY_READ, &key) == ERROR_SUCCESS;
    CloseUnlessPredefined(root);
    return opened ? key : nullptr;
}

LONG QueryRegistryString(HKEY key, const char* valueName, char* buffer, int size)
{
    DWORD bytes = std::max(size, 0);
    memset(buffer, 0, bytes);
    if (!key)
        return NoKey;

    DWORD type = REG_NONE;
    LONG code = RegQueryValueExA(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &bytes);
    if (code == ERROR_SUCCESS && type != REG_SZ)
        code = ERROR_INVALID_DATA;
    if (const LONG closeCode = CloseUnlessPredefined(key))
        code = closeCode;

    if (size > 0)
        buffer[size - 1] = '\0';
    return code;
}
