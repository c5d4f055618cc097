/*
 * Passes tasks from Post to worker threads through one locked queue, or to Background::Defer where
 * there are no threads. _inFlight goes up when a task is queued and down after it has run, which
 * is what WaitIdle waits on and PendingCount returns. Join sets _stopping, lets the queue drain
 * and joins the workers.
 */
#include "engine/loop/WorkQueue.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Background.h"

namespace Engine {

WorkQueue::WorkQueue(WorkQueueDef def) {
    const int threads = Background::kThreads ? std::max(def.threads, 1) : 0;
    _workers.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) _workers.emplace_back([this] { Run(); });
}

WorkQueue::~WorkQueue() { Join(); }

void WorkQueue::Post(std::function<void()> task) {
    std::unique_lock lock(_mutex);
    if (_stopping) {
        // Unlocked first, because the task may itself call Post and the mutex is not recursive.
        lock.unlock();
        RunTask(task);
        return;
    }
    _queue.push_back(std::move(task));
    ++_inFlight;
    lock.unlock();
    // One deferred call per task; if WaitIdle has already emptied the queue, the call finds
    // nothing and returns.
    if constexpr (!Background::kThreads) Background::Defer(this, [this] { RunQueued(1); });
    _wake.notify_one();
}

void WorkQueue::RunQueued(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(_mutex);
        if (_queue.empty()) return;
        std::function<void()> task = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        RunTask(task);
        lock.lock();
        --_inFlight;
    }
}

void WorkQueue::WaitIdle() {
    if constexpr (!Background::kThreads) RunQueued(SIZE_MAX);  // nobody else would run them
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _inFlight == 0; });
}

void WorkQueue::Join() {
    // A second caller waits here until the first has finished, then finds no thread left to join.
    std::lock_guard joinLock(_joinMutex);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& t : _workers) {
        if (t.joinable()) t.join();
    }
    if constexpr (!Background::kThreads) {
        RunQueued(SIZE_MAX);
        // The deferred calls left over capture `this`, so they must go before the queue does.
        Background::Forget(this);
    }
}

size_t WorkQueue::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _inFlight;
}

void WorkQueue::Run() {
    for (;;) {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) return;  // stopping, and nothing left
        std::function<void()> task = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        RunTask(task);
        lock.lock();
        --_inFlight;
        lock.unlock();
        _idle.notify_all();
    }
}

void WorkQueue::RunTask(const std::function<void()>& task) {
    // A caught exception ends here, so the caller still lowers _inFlight and WaitIdle can finish.
    try {
        if (task) task();
    } catch (const std::exception& e) {
        Log::Error("work", "a background task threw: ", e.what());
    }
}

}  // namespace Engine
