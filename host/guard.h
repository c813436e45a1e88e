// Structured exception handling, for which this compiler has no keywords.
#pragma once

#include <optional>
#include <windows.h>

// Runs while the faulting frames still exist. Answers EXCEPTION_EXECUTE_HANDLER or
// EXCEPTION_CONTINUE_SEARCH.
using ExceptionFilter = int (*)(EXCEPTION_POINTERS* fault);

inline int HandleEveryException(EXCEPTION_POINTERS*)
{
    return EXCEPTION_EXECUTE_HANDLER;
}

std::optional<DWORD> RunGuarded(ExceptionFilter filter, void (*body)(void*), void* context);

// Runs the body and answers the code of the exception that ended it, if one did. No destructor runs
// on that way out: what must be undone even then belongs in a Finally.
template <class Body>
std::optional<DWORD> Guarded(ExceptionFilter filter, Body body)
{
    return RunGuarded(
        filter, [](void* context) { (*static_cast<Body*>(context))(); }, &body);
}
