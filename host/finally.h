// Clean-up that also happens when a guard catches a fault.
#pragma once

// Runs an action at the end of the scope or, after a fault, when a guard has unwound the scope. By
// then the stack frame is gone, which is why the action can capture nothing.
class Finally {
public:
    explicit Finally(void (*action)());
    ~Finally();
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    void (*action_)();
    int mark_;
};

// Keeps a re-entry counter raised for the scope.
template <int& Depth>
[[nodiscard]] Finally Nesting()
{
    ++Depth;
    return Finally([] { --Depth; });
}

int PendingActionCount();
void RunPendingActions(int downTo);
