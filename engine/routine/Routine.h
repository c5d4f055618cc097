// Frame-stepped routines as C++20 coroutines, owned by a component.
//   Routine Blink(Image* img) {
//       co_await WaitSeconds(0.5f);            // counted from the frame that yields
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await WaitEndOfFrame();             // after this frame is drawn
//       co_await Other();                      // a sub-routine, run to its end
//   }
//   auto h = component->StartRoutine(Blink(img));   // runs at once up to its first wait
// Every wait except WaitEndOfFrame resumes in a later frame's routine step (WaitSeconds(0) is
// the next frame). A routine stops when its component's object is disabled or destroyed.
#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"

namespace Engine {

class Routine;

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Until, EndOfFrame, Child };

struct RoutinePromise;
using RoutineCoro = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
    WaitKind wait = WaitKind::None;
    int64_t yieldFrame = 0;
    double deadline = 0.0;
    std::function<bool()> predicate;
    RoutineCoro child;  // owned while waiting for it

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// The coroutine object returned by a routine function; move it into StartRoutine (or co_await it
// from another routine).
class Routine {
public:
    using promise_type = RoutinePromise;
    explicit Routine(RoutineCoro h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a child: the parent resumes when the child ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro parent);
    void await_resume() const noexcept {}

    RoutineCoro Release() {
        RoutineCoro h = _h;
        _h = {};
        return h;
    }

private:
    RoutineCoro _h;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro h);
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoro h) const;
    void await_resume() const noexcept {}
};

// One started routine, shared by the scheduler and any handles.
struct RoutineState {
    RoutineCoro coro;
    LifeToken owner;  // the owning component's life
    const void* ownerKey = nullptr;
    bool running = false;       // inside a resume right now
    bool stopRequested = false;
    bool done = false;
    int64_t endOfFrameServed = -1;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : _state(std::move(s)) {}
    [[nodiscard]] bool IsRunning() const { return _state && !_state->done; }
    [[nodiscard]] const std::shared_ptr<RoutineState>& State() const { return _state; }
    explicit operator bool() const { return IsRunning(); }

private:
    std::shared_ptr<RoutineState> _state;
};

// Runs the routines of one world. The frame loop calls Step in the routine phase and
// StepEndOfFrame after drawing.
class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Routine routine, const void* ownerKey, LifeToken owner);
    void Stop(const RoutineHandle& handle);
    void StopAllOf(const void* ownerKey);
    void Step();
    void StepEndOfFrame();
    void Clear();

private:
    // Resumes the innermost waiting coroutine of s; returns after it suspends again or ends.
    void Resume(RoutineState& s);
    bool Ready(RoutineState& s, bool endOfFrame);
    void Finish(RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> _routines;
};

}  // namespace Engine
