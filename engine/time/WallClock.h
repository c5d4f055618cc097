// The calendar clock: what time it is in the world outside (reminders, dates), apart from the
// frame clock. Tests pin it so nothing depends on when they run:
//   WallClock::Set([] { return pinned; });   // until Set({}) puts the system clock back
//   auto now = WallClock::Now();
#pragma once
#include <chrono>
#include <functional>

namespace Engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Source = std::function<TimePoint()>;

    // The system clock, or the source given to Set. Main thread only.
    [[nodiscard]] static TimePoint Now() { return _source ? _source() : std::chrono::system_clock::now(); }
    // An empty source restores the system clock.
    static void Set(Source source) { _source = std::move(source); }

private:
    static inline Source _source;
};

}  // namespace Engine
