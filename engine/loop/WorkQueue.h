// Runs tasks off the frame loop on worker threads, first in first out (where there are no
// threads, on the main thread between frames: see Background). A task that has results
// for the game hands them to the main thread with World::Post.
//   WorkQueue decoder({.threads = 2});
//   decoder.Post([world] { Image img = Decode(); world->Post([img] { Use(img); }); });
//   decoder.WaitIdle();   // tests and benchmarks: everything posted so far has run
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

struct WorkQueueDef {
    int threads = 1;  // >= 1; with one thread, tasks also finish in the order they were posted
};

class WorkQueue {
public:
    explicit WorkQueue(WorkQueueDef def = {});
    ~WorkQueue();  // Join()
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Queues `task`. After Join it runs at once on the calling thread. A task that throws is
    // logged and the worker goes on.
    void Post(std::function<void()> task);
    // Blocks until every task posted so far has run (not from a task).
    void WaitIdle();
    // Runs what is still queued, then stops the workers. Idempotent; not from a task.
    void Join();
    [[nodiscard]] size_t PendingCount() const;  // queued or running

private:
    void Run();
    void RunQueued(size_t count);  // up to `count` queued tasks on the calling thread (no threads)
    static void RunTask(const std::function<void()>& task);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _queue;
    size_t _inFlight = 0;
    bool _stopping = false;
    std::mutex _joinMutex;
    std::vector<std::thread> _workers;  // last: they start once everything above exists
};

}  // namespace Engine
