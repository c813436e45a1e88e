#include "engine/dispatch.h"

#include "dialog/messages.h"
#include "engine/program.h"
#include "host/globals.h"
#include "host/guard.h"

namespace {

struct KnownException {
    DWORD code;
    const char* text;
};

constexpr KnownException KnownExceptions[] = {
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "Integer (zero-)divide error!"},
    {EXCEPTION_INT_OVERFLOW, "Integer overflow!"},
    {EXCEPTION_ACCESS_VIOLATION, "Memory access violation!"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "Illegal instruction!"},
    {EXCEPTION_ARRAY_BOUNDS_EXCEEDED, "Array bounds exceeded!"},
    {EXCEPTION_PRIV_INSTRUCTION, "Privileged instruction!"},
    {EXCEPTION_STACK_OVERFLOW, "Stack overflow!"},
    {EXCEPTION_FLT_INVALID_OPERATION, "Floating-point invalid operation!"},
    {EXCEPTION_FLT_DENORMAL_OPERAND, "Floating-point denormal operand!"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "Floating-point divide by zero!"},
    {EXCEPTION_FLT_INEXACT_RESULT, "Floating-point inexact result!"},
    {EXCEPTION_FLT_STACK_CHECK, "Floating-point stack overflow!"},
    {EXCEPTION_FLT_UNDERFLOW, "Floating-point underflow!"},
    {EXCEPTION_FLT_OVERFLOW, "Floating-point overflow!"},
};

bool ShowException(DWORD code)
{
    for (const KnownException& known : KnownExceptions) {
        if (known.code == code) {
            ShowMessage(MB_ICONERROR, "Error Message", "%s\n\n", known.text);
            return true;
        }
    }
    return false;
}

int ReportException(EXCEPTION_POINTERS* fault)
{
    // An exhausted stack has no room for a message box: that one is shown after unwinding.
    const DWORD code = fault->ExceptionRecord->ExceptionCode;
    const bool ours = code == EXCEPTION_STACK_OVERFLOW || code == CONTROL_C_EXIT || ShowException(code);
    return ours ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

int CallHandler(uint32_t event, RuntimeRecord* record)
{
    switch (event) {
    case FilterEventStart: return gFilterProgram.start(record);
    case FilterEventControl:
        return gFilterProgram.control(record, gRuntime->eventControl, gRuntime->eventCode,
                                      gRuntime->eventArg);
    case FilterEventDialogCreated: return gFilterProgram.dialogCreated(record);
    case FilterEventBeforeRun: return gFilterProgram.beforeRun(record);
    case FilterEventRect: return gFilterProgram.filterRect(record);
    case FilterEventAfterRun: return gFilterProgram.afterRun(record);
    default: return 1;
    }
}

} // namespace

int DispatchFilterEvent(uint32_t event, RuntimeRecord* record)
{
    int result = 0;
    const auto fault = Guarded(ReportException, [&] { result = CallHandler(event, record); });
    if (!fault)
        return result;

    if (*fault == EXCEPTION_STACK_OVERFLOW)
        ShowException(*fault);
    if (!record->previewPhase)
        gGlobals->result = ResultCancelled;
    return ResultCancelled;
}
