/*
 * Encodes queued photos to PNG and replaces their files. Enqueue records a job twice, in _queue
 * for the writer and in _pending for readers. Run on the worker, or WriteQueued where there are no
 * threads, takes jobs from the front and passes them through Write and Finish. _mutex guards the
 * queue, the pending map, the counter and the stop flags, but is released for encoding, disk work
 * and the callback.
 */
#include "engine/image/PhotoWriter.h"

#include <cassert>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/log/Log.h"
#include "engine/loop/Background.h"
#include "engine/storage/FileSystem.h"

namespace Engine {

PhotoWriter::PhotoWriter(PhotoWriterDef def)
    : _def(std::move(def)), _worker(Background::kThreads ? std::thread([this] { Run(); }) : std::thread()) {}

PhotoWriter::~PhotoWriter() { Join(); }

void PhotoWriter::Enqueue(std::string path, std::shared_ptr<const Image> image) {
    std::unique_lock lock(_mutex);
    Job job{std::move(path), std::move(image), _nextId++};
    // Overwrites any entry for the same path while the older job stays in the queue. With ids 1
    // and 2 on one path the entry holds 2, so Finish for job 1 leaves it alone and readers keep
    // getting the newest pixels.
    _pending[job.path] = Waiting{job.image, job.id};
    ++_inFlight;
    // Once the worker has left, nothing would take the job from the queue. The lock must go first,
    // because Finish locks the same non-recursive mutex.
    if (_workerDone) {
        lock.unlock();
        Finish(job, Write(job));
        return;
    }
    _queue.push_back(std::move(job));
    lock.unlock();
    if constexpr (!Background::kThreads) Background::Defer(this, [this] { WriteQueued(1); });
    _wake.notify_one();
}

void PhotoWriter::WriteQueued(size_t count) {
    for (size_t i = 0; i < count; ++i) {
        std::unique_lock lock(_mutex);
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        Finish(job, Write(job));
    }
}

void PhotoWriter::WaitIdle() {
    assert(std::this_thread::get_id() != _worker.get_id() && "PhotoWriter::WaitIdle from its own callback");
    if constexpr (!Background::kThreads) WriteQueued(SIZE_MAX);  // nobody else would write them
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _inFlight == 0; });
}

void PhotoWriter::Join() {
    assert(std::this_thread::get_id() != _worker.get_id() && "PhotoWriter::Join from its own callback");
    std::lock_guard joinLock(_joinMutex);
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    // Not joinable when no thread was started or an earlier Join already collected it, which is
    // what makes a repeated call harmless.
    if (_worker.joinable()) _worker.join();
    if constexpr (!Background::kThreads) {
        WriteQueued(SIZE_MAX);
        Background::Forget(this);
        std::lock_guard lock(_mutex);
        _workerDone = true;
    }
}

std::shared_ptr<const Image> PhotoWriter::Pending(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto it = _pending.find(path);
    return it == _pending.end() ? nullptr : it->second.image;
}

bool PhotoWriter::IsPending(const std::string& path) const {
    std::lock_guard lock(_mutex);
    return _pending.count(path) != 0;
}

size_t PhotoWriter::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _inFlight;
}

void PhotoWriter::Run() {
    for (;;) {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return !_queue.empty() || _stopping; });
        // Tests the queue, not _stopping, so jobs still waiting when Join is called are written
        // before the loop ends.
        if (_queue.empty()) {
            _workerDone = true;  // stopping, and nothing left to write
            return;
        }
        Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        Finish(job, Write(job));
    }
}

bool PhotoWriter::Write(const Job& job) const {
    try {
        if (!job.image) {
            Log::Error("image", "photo ", job.path, " not written: no pixels");
            return false;
        }
        std::string bytes;
        if (!EncodePng(*job.image, bytes, _def.png)) {
            Log::Error("image", "photo ", job.path, " not written: cannot encode");
            return false;
        }
        if (!FileSystem::AtomicReplace(job.path, bytes)) {
            Log::Error("image", "photo ", job.path, " not written");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        Log::Error("image", "photo ", job.path, " not written: ", e.what());
        return false;
    }
}

void PhotoWriter::Finish(const Job& job, bool ok) {
    {
        // The file is complete (or given up): from now on readers go to the disk. A newer job for
        // the same path keeps its entry.
        std::lock_guard lock(_mutex);
        auto it = _pending.find(job.path);
        if (it != _pending.end() && it->second.id == job.id) _pending.erase(it);
    }
    // Runs without _mutex held, so the callback can call Enqueue or Pending without deadlock. The
    // job still counts in _inFlight here, so WaitIdle also waits for the callback to return.
    if (_def.onWritten) {
        try {
            _def.onWritten(job.path, ok);
        } catch (const std::exception& e) {
            Log::Error("image", "photo callback for ", job.path, " threw: ", e.what());
        }
    }
    {
        std::lock_guard lock(_mutex);
        --_inFlight;
    }
    _idle.notify_all();
}

}  // namespace Engine
