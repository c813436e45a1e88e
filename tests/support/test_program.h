// The filter program of the framework that is linked into the tests. A test gives it its handlers.
#pragma once

#include <functional>
#include <vector>

#include "dialog/control_event.h"
#include "engine/dispatch.h"

struct TestProgram {
    // One that is not set does nothing. Handlers must not throw: use CHECK in them, not REQUIRE.
    std::function<void()> start, dialogCreated, beforeRun, filterRect, afterRun;
    std::function<int(const ControlEvent&)> control;

    // What it was sent: the control events, and all the others.
    std::vector<ControlEvent> controlEvents;
    std::vector<FilterEvent> events;

    int Count(FilterEvent event) const;
    std::vector<ControlEvent> EventsWith(ControlEventCode code) const;
};

extern TestProgram* gTestProgram;

inline constexpr char TestAboutText[] = "Test filter\nSecond line";
