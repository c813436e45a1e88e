/*
 * Shows message boxes by two routes. The error, info and general messages start an argument list
 * and hand it to ShowFormatted, which formats and expands the text and picks the owner by the
 * preview phase. Resource errors and traces bypass it, name gDialogWindow as owner and show their
 * text as it stands.
 */
#include "dialog/messages.h"

#include "controls/expander.h"
#include "dialog/lifecycle.h"
#include "host/parameter_block.h"
#include "host/text.h"
#include "resources/ids.h"

namespace {

constexpr int TextSize = 1024;

// Reads gRuntime without a test, so it must be set by then. The caller starts and ends the
// argument list.
int ShowFormatted(UINT type, const char* caption, const char* format, va_list arguments)
{
    char text[TextSize];
    FormatTextList(text, sizeof text, format, arguments);
    HWND owner = gRuntime->previewPhase ? gRuntime->dialogWindow : nullptr;
    return MessageBoxA(owner, ExpandText(text), caption, type | MB_TASKMODAL);
}

} // namespace

int ShowResourceError(int16_t stringId)
{
    // Both start out empty, so a string that fails to load shows as blank and not as stray memory.
    char text[256] = "", caption[128] = "";
    LoadStringA(gModuleInstance, stringId, text, sizeof text);
    LoadStringA(gModuleInstance, CaptionString, caption, sizeof caption);
    return MessageBoxA(gDialogWindow, text, caption, MB_TASKMODAL | MB_ICONERROR);
}

void ShowTraceMessage(FilterGlobals*, const char* format, ...)
{
    // Without parameters there is no trace, and a box in the middle of a drag would interrupt it.
    if (!gParams || !HasFlag(FlagTrace) || HasFlag(FlagPreviewDragging))
        return;

    // wvsprintfA writes at most 1024 bytes, which fit here.
    char text[TextSize + 1];
    va_list arguments;
    va_start(arguments, format);
    wvsprintfA(text, format, arguments);
    va_end(arguments);
    MessageBoxA(gDialogWindow, text, "Filter trace", MB_TASKMODAL);
}

int ShowError(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int answer = ShowFormatted(MB_ICONERROR, "Error", format, arguments);
    va_end(arguments);
    return answer;
}

int ShowErrorRetry(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int answer = ShowFormatted(MB_ICONERROR | MB_ABORTRETRYIGNORE, "Error", format, arguments);
    va_end(arguments);
    return answer;
}

void ShowInfo(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    ShowFormatted(MB_ICONINFORMATION, gRuntime->filterTitle, format, arguments);
    va_end(arguments);
}

int ShowMessage(UINT type, const char* caption, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int answer = ShowFormatted(type, caption, format, arguments);
    va_end(arguments);
    return answer;
}
