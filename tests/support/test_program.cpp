/*
 * Supplies the filter program that the linked framework calls, and passes its events on to the
 * current test. The table holds plain functions, which find the test through a global pointer, so
 * that pointer must be set before an event arrives. An event is recorded first and then handed to
 * the test's handler if there is one; the query methods read these records.
 */
#include "tests/support/test_program.h"

#include <doctest/doctest.h>

#include "engine/program.h"

TestProgram* gTestProgram;

namespace {

// With the member pointer as a template argument, each slot gets a function of its own that needs
// no captures.
template <FilterEvent Event, std::function<void()> TestProgram::*Handler>
int Handle(RuntimeRecord*)
{
    gTestProgram->events.push_back(Event);
    if (gTestProgram->*Handler)
        (gTestProgram->*Handler)();
    return 1;
}

int HandleControl(RuntimeRecord*, int control, int code, int argument)
{
    const ControlEvent event = CurrentEvent();
    // The same event arrives by two ways, as arguments and in the record, and they must agree.
    if (control != event.control || code != event.code || argument != event.argument)
        FAIL_CHECK("the control handler's arguments differ from the record's event");
    gTestProgram->controlEvents.push_back(event);
    return gTestProgram->control ? gTestProgram->control(event) : 0;
}

} // namespace

// The entries are matched by position, so their order must follow the members of FilterProgram.
const FilterProgram gFilterProgram = {
    Handle<FilterEventStart, &TestProgram::start>,
    HandleControl,
    Handle<FilterEventDialogCreated, &TestProgram::dialogCreated>,
    Handle<FilterEventBeforeRun, &TestProgram::beforeRun>,
    Handle<FilterEventRect, &TestProgram::filterRect>,
    Handle<FilterEventAfterRun, &TestProgram::afterRun>,
    [] { return TestAboutText; },
};

int TestProgram::Count(FilterEvent event) const
{
    return int(std::ranges::count(events, event));
}

std::vector<ControlEvent> TestProgram::EventsWith(ControlEventCode code) const
{
    std::vector<ControlEvent> found;
    std::ranges::copy_if(controlEvents, std::back_inserter(found),
                         [code](const ControlEvent& event) { return event.code == code; });
    return found;
}
