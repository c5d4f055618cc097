// Local time under test control: a pinned wall clock, a time zone set for one scope, and a plain
// calendar reference for "YYYY-MM-DDTHH:MM:SS+HH:MM" that shares no code with the C library.
//   ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
//   PinnedWallClock clock(Moment("2026-03-28T20:00:00+01:00"));
#pragma once
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "engine/device/NotificationScheduler.h"
#include "engine/time/WallClock.h"

// Days from 1970-01-01 to a proleptic Gregorian date.
constexpr long long DaysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The moment a local time with its offset names.
inline Engine::WallClock::TimePoint Moment(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, oh = 0, om = 0;
    char sign = '+';
    if (std::sscanf(text.c_str(), "%d-%d-%dT%d:%d:%d%c%d:%d", &y, &mo, &d, &h, &mi, &s, &sign, &oh, &om) != 9) {
        std::abort();  // a typo in a test table
    }
    const long long offset = (sign == '-' ? -1 : 1) * (oh * 3600LL + om * 60LL);
    const long long seconds = DaysFromCivil(y, mo, d) * 86400LL + h * 3600LL + mi * 60LL + s - offset;
    return Engine::WallClock::TimePoint(std::chrono::seconds(seconds));
}

// TZ (a POSIX rule, so no time-zone database is needed) for the scope; the old value after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (_old) ::setenv("TZ", _old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> _old;
};

// The wall clock stands at `now` (movable) for the scope; the system clock after.
class PinnedWallClock {
public:
    explicit PinnedWallClock(Engine::WallClock::TimePoint t) : now(t) {
        Engine::WallClock::Set([this] { return now; });
    }
    ~PinnedWallClock() { Engine::WallClock::Set({}); }
    PinnedWallClock(const PinnedWallClock&) = delete;
    PinnedWallClock& operator=(const PinnedWallClock&) = delete;

    Engine::WallClock::TimePoint now;
};

namespace Engine {
// Failed comparisons of reminders print their fields.
inline void PrintTo(const LocalNotification& n, std::ostream* os) {
    *os << "{" << n.title << " | " << n.body << " | " << n.due << " | " << n.smallIcon << " " << n.largeIcon << " | "
        << n.customData << "}";
}
}  // namespace Engine
