#include "engine/routine/Routine.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace Engine {

Routine RoutinePromise::get_return_object() { return Routine(RoutineCoro::from_promise(*this)); }

void RoutinePromise::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine", "exception escaped a routine: ", e.what());
    } catch (...) {
        Log::Error("routine", "exception escaped a routine");
    }
    std::terminate();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h) _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h) _h.destroy();
}

void Routine::await_suspend(RoutineCoro parent) {
    auto& p = parent.promise();
    p.wait = WaitKind::Child;
    p.child = Release();
    p.yieldFrame = Time::FrameCount();
}

void NextFrame::await_suspend(RoutineCoro h) const {
    h.promise().wait = WaitKind::NextFrame;
    h.promise().yieldFrame = Time::FrameCount();
}

void WaitSeconds::await_suspend(RoutineCoro h) const {
    auto& p = h.promise();
    p.wait = WaitKind::Seconds;
    p.yieldFrame = Time::FrameCount();
    p.deadline = Time::Now() + seconds;
}

void SuspendUntil(RoutineCoro h, std::function<bool()> predicate) {
    auto& p = h.promise();
    p.wait = WaitKind::Until;
    p.yieldFrame = Time::FrameCount();
    p.predicate = std::move(predicate);
}

void WaitEndOfFrame::await_suspend(RoutineCoro h) const {
    h.promise().wait = WaitKind::EndOfFrame;
    h.promise().yieldFrame = Time::FrameCount();
}

namespace {

// Destroys a coroutine and every child it is waiting on.
void DestroyChain(RoutineCoro h) {
    while (h) {
        RoutineCoro child = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = child;
    }
}

RoutineCoro Leaf(RoutineCoro h) {
    while (h.promise().wait == WaitKind::Child && h.promise().child) h = h.promise().child;
    return h;
}

}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* ownerKey, LifeToken owner) {
    auto s = std::make_shared<RoutineState>();
    s->coro = routine.Release();
    s->owner = std::move(owner);
    s->ownerKey = ownerKey;
    if (!s->coro) {
        s->done = true;
        return RoutineHandle(s);
    }
    _routines.push_back(s);
    // A fresh coroutine is suspended at its start: run it up to its first wait.
    s->coro.promise().wait = WaitKind::None;
    Resume(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.coro) DestroyChain(s.coro);
    s.coro = {};
    s.done = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto& s = handle.State();
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true;  // destroyed once it suspends
        return;
    }
    Finish(*s);
}

void RoutineScheduler::StopAllOf(const void* ownerKey) {
    for (auto& s : _routines) {
        if (s->ownerKey == ownerKey && !s->done) Stop(RoutineHandle(s));
    }
}

void RoutineScheduler::Resume(RoutineState& s) {
    // Run the innermost coroutine; when a child ends, its parent continues in the same step.
    for (;;) {
        if (s.done) return;
        RoutineCoro leaf = Leaf(s.coro);
        leaf.promise().wait = WaitKind::None;
        s.running = true;
        leaf.resume();
        s.running = false;
        if (s.stopRequested) {
            Finish(s);
            return;
        }
        if (!leaf.done()) {
            if (leaf.promise().wait == WaitKind::Child) continue;  // start the child right away
            return;                                                // waiting again
        }
        if (leaf == s.coro) {
            Finish(s);
            return;
        }
        // The child ended: detach it and let the parent continue.
        RoutineCoro parent = s.coro;
        while (parent.promise().child != leaf) parent = parent.promise().child;
        leaf.destroy();
        parent.promise().child = {};
    }
}

bool RoutineScheduler::Ready(RoutineState& s, bool endOfFrame) {
    auto& p = Leaf(s.coro).promise();
    if (endOfFrame) return p.wait == WaitKind::EndOfFrame;
    if (Time::FrameCount() <= p.yieldFrame) return false;
    switch (p.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return Time::Now() + Time::kEpsilon >= p.deadline;
        case WaitKind::Until: return !p.predicate || p.predicate();
        case WaitKind::EndOfFrame: return true;  // a frame whose end-of-frame step was missed
        case WaitKind::None:
        case WaitKind::Child: return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    // Routines started during the step already ran to their first wait; the index loop picks
    // them up without invalidating anything.
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->done) continue;
        if (s->owner && !s->owner->alive) {
            Finish(*s);
            continue;
        }
        if (Ready(*s, false)) Resume(*s);
    }
    std::erase_if(_routines, [](const auto& s) { return s->done; });
}

void RoutineScheduler::StepEndOfFrame() {
    // Each routine is resumed at most once per end of frame, so one that waits for the end of
    // frame again in a loop goes on at the next frame's end.
    const int64_t frame = Time::FrameCount();
    for (size_t i = 0; i < _routines.size(); ++i) {
        auto s = _routines[i];
        if (s->done || s->endOfFrameServed == frame || !Ready(*s, true)) continue;
        s->endOfFrameServed = frame;
        Resume(*s);
    }
    std::erase_if(_routines, [](const auto& s) { return s->done; });
}

void RoutineScheduler::Clear() {
    for (auto& s : _routines) {
        if (!s->done) Finish(*s);
    }
    _routines.clear();
}

}  // namespace Engine
