#include "host/guard.h"

#include <cstdint>
#include <malloc.h>
#include <xmmintrin.h>

#include "host/finally.h"

namespace {

// A fault leaves these as the faulting code had them, or as Windows sets them for a handler.
struct FloatModes {
    uint16_t x87;
    unsigned sse;
};

FloatModes CurrentFloatModes()
{
    FloatModes modes = {0, _mm_getcsr()};
    asm volatile("fnstcw %0" : "=m"(modes.x87));
    return modes;
}

// Also empties the x87 stack, and drops an exception that is pending there.
void RestoreFloatModes(const FloatModes& modes)
{
    asm volatile("fninit\n\tfldcw %0" : : "m"(modes.x87));
    _mm_setcsr(modes.sse);
}

// Starts with the two fields that Windows expects of a record on the FS:[0] chain.
struct GuardFrame {
    DWORD outer;
    EXCEPTION_DISPOSITION (*handler)(EXCEPTION_RECORD*, GuardFrame*, CONTEXT*, void*);
    ExceptionFilter filter;
    FloatModes floatModes;
    volatile DWORD code;
    void* landing[5];
};

// RtlUnwind pops the inner records and comes back with no register preserved.
void UnwindTo(GuardFrame* frame, EXCEPTION_RECORD* exception)
{
    auto unwind = &RtlUnwind;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%ebx\n\t"
                 "pushl $0\n\t"
                 "pushl %[exception]\n\t"
                 "pushl $1f\n\t"
                 "pushl %[frame]\n\t"
                 "call *%[unwind]\n"
                 "1:\n\t"
                 "popl %%ebx\n\t"
                 "popl %%ebp"
                 : [frame] "+c"(frame), [exception] "+d"(exception), [unwind] "+a"(unwind)
                 :
                 : "esi", "edi", "memory", "cc");
}

EXCEPTION_DISPOSITION OnException(EXCEPTION_RECORD* exception, GuardFrame* frame, CONTEXT* context, void*)
{
    if (exception->ExceptionFlags & EXCEPTION_UNWIND)
        return ExceptionContinueSearch;

    // The filter may show a box, whose first x87 instruction would raise a pending exception again.
    RestoreFloatModes(frame->floatModes);

    EXCEPTION_POINTERS fault = {exception, context};
    if (frame->filter(&fault) != EXCEPTION_EXECUTE_HANDLER)
        return ExceptionContinueSearch;

    frame->code = exception->ExceptionCode;
    UnwindTo(frame, exception);
    __builtin_longjmp(frame->landing, 1);
}

// Never inlined: Windows wants the records of nested guards in stack order.
[[gnu::noinline]] std::optional<DWORD> RunInFrame(ExceptionFilter filter, void (*body)(void*), void* context)
{
    GuardFrame frame = {__readfsdword(0), OnException, filter, CurrentFloatModes(), 0, {}};
    if (__builtin_setjmp(frame.landing)) {
        __writefsdword(0, frame.outer);
        RestoreFloatModes(frame.floatModes);
        return DWORD(frame.code);
    }
    __writefsdword(0, reinterpret_cast<DWORD>(&frame));
    body(context);
    __writefsdword(0, frame.outer);
    return std::nullopt;
}

} // namespace

std::optional<DWORD> RunGuarded(ExceptionFilter filter, void (*body)(void*), void* context)
{
    int mark = PendingActionCount();
    const std::optional<DWORD> code = RunInFrame(filter, body, context);
    if (!code)
        return code;

    // Without its guard page, the next overflow would end the editor without a word.
    if (*code == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();

    // An action that faults in its turn is dropped, and the others still run.
    const auto runActions = [](void* downTo) { RunPendingActions(*static_cast<int*>(downTo)); };
    while (RunInFrame(HandleEveryException, runActions, &mark))
        continue;
    return code;
}
