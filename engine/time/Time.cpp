/*
 * Builds frame time from a steady clock by adding capped steps, so a long stall moves the world by
 * at most 0.1 s.
 */
#include "engine/time/Time.h"

#include <chrono>

namespace Engine {

namespace {

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

double RealClock::Advance(int64_t frame) {
    double wall = WallSeconds();
    // A repeated frame leaves _last alone, so the time since it still counts in the next frame.
    if (frame == _lastFrame && _start >= 0.0) return _time;
    _lastFrame = frame;
    if (frame == 0 || _start < 0.0) {
        _start = wall;
        _last = wall;
        _time = 0.0;
        return 0.0;
    }
    double dt = wall - _last;
    if (dt > 0.1) dt = 0.1;
    _last = wall;
    _time += dt;
    return _time;
}

void RealClock::Skip() { _last = WallSeconds(); }

}  // namespace Engine
