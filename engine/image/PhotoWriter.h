// Encodes and writes photos off the frame loop: one worker thread (where there are no threads,
// the main thread between frames: see Background), first in first out, each file replaced
// atomically. Until a photo's file is completely written its pixels stay available.
//   PhotoWriter writer({.onWritten = [](const std::string& path, bool ok) { ... }});
//   writer.Enqueue(path, std::make_shared<const Image>(std::move(rgb)));
//   if (auto img = writer.Pending(path)) use(*img); else LoadPngFile(path, img);
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/image/Image.h"
#include "engine/image/Png.h"

namespace Engine {

struct PhotoWriterDef {
    PngOptions png = {};  // photos: level 1, SUB filter, run-length matcher
    // Called ON THE WORKER THREAD after each photo, in queue order, once its file is complete
    // (ok) or its write has failed (ok = false, already logged). By then Pending(path) no longer
    // serves that job's pixels. Hand it to the main thread's queue before touching game state.
    // It may call Enqueue, Pending and IsPending, but not Join or WaitIdle.
    std::function<void(const std::string& path, bool ok)> onWritten = {};
};

class PhotoWriter {
public:
    explicit PhotoWriter(PhotoWriterDef def = {});
    ~PhotoWriter();  // Join()
    PhotoWriter(const PhotoWriter&) = delete;
    PhotoWriter& operator=(const PhotoWriter&) = delete;

    // Queues `image` (RGB or RGBA) to be encoded and atomically written to `path`. The image is
    // shared, never copied or changed. A path queued again before its earlier write lands is
    // served with the newest pixels, and the newest write lands last. After Join the photo is
    // written at once on the calling thread (onWritten too), so one taken during quit is kept.
    void Enqueue(std::string path, std::shared_ptr<const Image> image);

    // Blocks until every queued photo is written (the worker keeps running).
    void WaitIdle();
    // Writes everything still queued, then stops the worker. Called at quit; idempotent.
    void Join();

    // The pixels of the newest photo queued for `path` while its file is not yet complete, else
    // null: load from Pending first, then from disk, and nobody ever reads a half-written file.
    [[nodiscard]] std::shared_ptr<const Image> Pending(const std::string& path) const;
    [[nodiscard]] bool IsPending(const std::string& path) const;
    [[nodiscard]] size_t PendingCount() const;  // photos queued or being written

private:
    struct Job {
        std::string path;
        std::shared_ptr<const Image> image;
        uint64_t id = 0;
    };
    struct Waiting {
        std::shared_ptr<const Image> image;
        uint64_t id = 0;  // the newest job for the path
    };

    void Run();
    void WriteQueued(size_t count);  // up to `count` queued photos on the calling thread (no threads)
    bool Write(const Job& job) const;
    void Finish(const Job& job, bool ok);

    PhotoWriterDef _def;
    mutable std::mutex _mutex;
    std::condition_variable _wake;  // a job arrived, or Join asked to stop
    std::condition_variable _idle;  // a job finished
    std::deque<Job> _queue;
    std::unordered_map<std::string, Waiting> _pending;
    uint64_t _nextId = 1;
    size_t _inFlight = 0;  // queued + being written
    bool _stopping = false;    // Join asked the worker to finish the queue and stop
    bool _workerDone = false;  // the worker has left; Enqueue writes on the caller's thread
    std::mutex _joinMutex;     // a second Join waits for the first
    std::thread _worker;  // last: starts once everything above exists
};

}  // namespace Engine
