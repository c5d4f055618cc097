/*
 * Holds one process-wide, mutex-guarded list of callbacks tagged by owner, which Defer appends to,
 * Forget filters and RunDeferred drains from the front until its time is spent.
 */
#include "engine/loop/Background.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <utility>

namespace Engine::Background {
namespace {

struct Queued {
    const void* owner;
    std::function<void()> work;
};

// Created on the first call, so Defer works even from another file's static initialisers.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::deque<Queued>& Queue() {
    static std::deque<Queued> q;
    return q;
}

}  // namespace

void Defer(const void* owner, std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Queue().push_back({owner, std::move(work)});
}

void Forget(const void* owner) {
    std::lock_guard lock(Mutex());
    std::erase_if(Queue(), [owner](const Queued& q) { return q.owner == owner; });
}

bool RunDeferred(double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    bool ran = false;
    // The clock is read after each piece, so a budget of 0 still runs one, and a long piece can
    // overrun the budget because nothing interrupts it.
    do {
        std::function<void()> work;
        {
            std::lock_guard lock(Mutex());
            if (Queue().empty()) break;
            work = std::move(Queue().front().work);
            Queue().pop_front();
        }
        // The work may queue more, or forget its owner's: the lock is not held meanwhile.
        if (work) work();
        ran = true;
    } while (Clock::now() < end);
    return ran;
}

}  // namespace Engine::Background
