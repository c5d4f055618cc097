/*
 * Accumulates steady-clock steps, each capped, into a world time starting at 0.
 */
#include "engine/time/Time.h"

#include <chrono>

namespace Engine {

double RealClock::Advance(int64_t frame) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (frame == 0 || _start < 0.0) {
        _start = wall;
        _last = wall;
        _time = 0.0;
        return 0.0;
    }
    double dt = wall - _last;
    if (dt > 0.1) dt = 0.1;
    // Stores the uncapped time, so a 3 s stall adds 0.1 s once.
    _last = wall;
    _time += dt;
    return _time;
}

}  // namespace Engine
