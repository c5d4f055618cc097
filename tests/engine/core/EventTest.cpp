/*
 * Checks what happens to handlers that are removed or added while an event is being raised: a
 * removal takes effect within that same raise, an addition only from the next one.
 */
#include <gtest/gtest.h>

#include "engine/event/Event.h"

using Engine::Event;

TEST(Event, HandlerRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<int> e;
    std::vector<std::string> calls;
    Engine::ListenerId second = 0;
    e.Add([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Captured by reference, since the id is assigned only after this handler is added; on the
        // second raise it names a handler already gone, which does no harm.
        e.Remove(second);
    });
    second = e.Add([&](int) { calls.push_back("second"); });
    e.Add([&](int) { calls.push_back("third"); });
    e.Invoke(7);
    e.Invoke(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "third", "first 8", "third"}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, NoHandlersIsANoOpAndAddedDuringRaiseWaitsForTheNext) {
    Event<> e;
    e.Invoke();
    int n = 0;
    e.Add([&] {
        ++n;
        if (n == 1) e.Add([&] { n += 10; });
    });
    e.Invoke();
    EXPECT_EQ(n, 1);
    e.Invoke();
    // The second raise makes n 2, which adds no further handler, and the one added earlier then
    // brings it to 12.
    EXPECT_EQ(n, 12);
}
