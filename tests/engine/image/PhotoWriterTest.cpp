#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "engine/image/PhotoWriter.h"
#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

using namespace Engine;

namespace {

std::shared_ptr<const Image> Photo(uint8_t shade, int w = 24, int h = 40) {
    auto img = std::make_shared<Image>(w, h, 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img->At(x, y);
            p[0] = shade;
            p[1] = static_cast<uint8_t>(x * 9);
            p[2] = static_cast<uint8_t>(y * 5 + shade);
        }
    }
    return img;
}

// A one-shot gate: the worker parks in a callback until the test opens it, so the test can look
// at the queue while a later photo is certainly not written yet.
class Gate {
public:
    void ArriveAndWait() {
        std::unique_lock lock(_mutex);
        _arrived = true;
        _changed.notify_all();
        _changed.wait(lock, [this] { return _open; });
    }
    void WaitArrived() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [this] { return _arrived; });
    }
    void Open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _arrived = false;
    bool _open = false;
};

struct Written {
    std::string path;
    bool ok = false;
    bool fileDecodes = false;                 // at callback time
    std::shared_ptr<const Image> stillPending = {};// Pending(path) at callback time
};

class PhotoWriterTest : public testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return _dir.File(name); }

    // The writer's callback: records what the world looked like when each photo finished.
    PhotoWriterDef Recording(PhotoWriter** self) {
        return {.retryDelay = 0.0, .onWritten = [this, self](const std::string& path, bool ok) {
            Written w{path, ok};
            Image img;
            std::string bytes;
            w.fileDecodes = FileSystem::Exists(path) && FileSystem::ReadFile(path, bytes) &&
                            DecodePng(bytes, img, nullptr);
            w.stillPending = (*self)->Pending(path);
            {
                std::lock_guard lock(_mutex);
                _written.push_back(w);
            }
            if (path == _gatePath) _gate.ArriveAndWait();
        }};
    }

    std::vector<Written> TakeWritten() {
        std::lock_guard lock(_mutex);
        return _written;
    }

    static std::vector<uint8_t> Decoded(const std::string& path) {
        Image img;
        EXPECT_TRUE(LoadPngFile(path, img)) << path;
        return img.pixels;
    }

    TempFolder _dir;
    std::string _gatePath;
    Gate _gate;
    std::mutex _mutex;
    std::vector<Written> _written;
};

}  // namespace

TEST_F(PhotoWriterTest, WritesCompleteFilesInQueueOrder) {
    PhotoWriter* self = nullptr;
    PhotoWriter writer(Recording(&self));
    self = &writer;
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(PathOf(std::to_string(i) + ".png"));
        writer.Enqueue(paths.back(), Photo(static_cast<uint8_t>(i * 40)));
    }
    writer.WaitIdle();
    EXPECT_EQ(writer.PendingCount(), 0u);

    const auto written = TakeWritten();
    ASSERT_EQ(written.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(written[i].path, paths[i]);  // first in, first out
        EXPECT_TRUE(written[i].ok);
        EXPECT_TRUE(written[i].fileDecodes);    // complete when the callback says so
        EXPECT_EQ(written[i].stillPending, nullptr);
        EXPECT_EQ(Decoded(paths[i]), Photo(static_cast<uint8_t>(i * 40))->pixels);
    }
    // Nothing but the photos: no temporary files left behind.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, paths.size());
}

TEST_F(PhotoWriterTest, PendingServesTheNewestPixelsUntilTheFileIsWritten) {
    PhotoWriter* self = nullptr;
    _gatePath = PathOf("gate.png");
    PhotoWriter writer(Recording(&self));
    self = &writer;
    const std::string path = PathOf("7.png");
    const auto first = Photo(10);
    const auto second = Photo(200);

    writer.Enqueue(_gatePath, Photo(1));
    writer.Enqueue(path, first);
    _gate.WaitArrived();  // the worker is parked after the gate photo: `path` is not written yet

    EXPECT_FALSE(writer.IsPending(_gatePath));
    EXPECT_TRUE(writer.IsPending(path));
    EXPECT_EQ(writer.Pending(path), first);  // the captured pixels themselves, not a copy
    EXPECT_FALSE(FileSystem::Exists(path));
    EXPECT_EQ(writer.Pending(PathOf("8.png")), nullptr);

    writer.Enqueue(path, second);  // the same photo number taken again
    EXPECT_EQ(writer.Pending(path), second);
    EXPECT_EQ(writer.PendingCount(), 3u);  // gate (in its callback), first, second

    _gate.Open();
    writer.WaitIdle();
    EXPECT_FALSE(writer.IsPending(path));
    EXPECT_EQ(writer.Pending(path), nullptr);
    EXPECT_EQ(Decoded(path), second->pixels);  // the newest write landed last

    const auto written = TakeWritten();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1].stillPending, second);  // the first write done, the newer still queued
    EXPECT_TRUE(written[1].fileDecodes);
    EXPECT_EQ(written[2].stillPending, nullptr);
}

TEST_F(PhotoWriterTest, ReadersNeverSeeAHalfWrittenPhoto) {
    // A reader on another thread follows the callers' rule (Pending first, else the disk) while
    // the photos are being written: every read must give the photo's pixels, whole.
    PhotoWriter* self = nullptr;
    _gatePath = PathOf("gate.png");
    PhotoWriter writer(Recording(&self));
    self = &writer;
    writer.Enqueue(_gatePath, Photo(1));
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        paths.push_back(PathOf(std::to_string(i) + ".png"));
        writer.Enqueue(paths.back(), Photo(static_cast<uint8_t>(i), 500, 400));
    }
    _gate.WaitArrived();
    size_t fromMemory = 0;
    size_t fromDisk = 0;
    for (int pass = 0; fromDisk < paths.size() * 3; ++pass) {
        if (pass == 1) _gate.Open();  // the first pass reads everything from memory
        for (size_t i = 0; i < paths.size(); ++i) {
            const auto expected = Photo(static_cast<uint8_t>(i), 500, 400);
            if (auto pixels = writer.Pending(paths[i])) {
                EXPECT_EQ(pixels->pixels, expected->pixels);
                ++fromMemory;
                continue;
            }
            Image img;
            std::string bytes, error;
            ASSERT_TRUE(FileSystem::ReadFile(paths[i], bytes)) << paths[i];
            ASSERT_TRUE(DecodePng(bytes, img, &error)) << paths[i] << ": " << error;
            EXPECT_EQ(img.pixels, expected->pixels);
            ++fromDisk;
        }
    }
    EXPECT_GE(fromMemory, paths.size());
}

TEST_F(PhotoWriterTest, JoinAndDestructorDrainTheQueue) {
    const std::vector<std::string> paths = {PathOf("a.png"), PathOf("b.png"), PathOf("c.png")};
    {
        PhotoWriter writer;
        for (const auto& p : paths) writer.Enqueue(p, Photo(50, 600, 400));
    }  // destroyed with the queue still full
    for (const auto& p : paths) EXPECT_EQ(Decoded(p), Photo(50, 600, 400)->pixels) << p;

    PhotoWriter* self = nullptr;
    PhotoWriter writer(Recording(&self));
    self = &writer;
    writer.Enqueue(PathOf("d.png"), Photo(60));
    writer.Join();
    EXPECT_TRUE(FileSystem::Exists(PathOf("d.png")));
    writer.Join();  // a second Join is harmless

    // Taken after the worker stopped: written before Enqueue returns.
    writer.Enqueue(PathOf("e.png"), Photo(70));
    EXPECT_FALSE(writer.IsPending(PathOf("e.png")));
    EXPECT_EQ(Decoded(PathOf("e.png")), Photo(70)->pixels);
    EXPECT_EQ(TakeWritten().size(), 2u);
}

TEST_F(PhotoWriterTest, FailedWritesAreLoggedAndTheWorkerCarriesOn) {
    PhotoWriter* self = nullptr;
    PhotoWriter writer(Recording(&self));
    self = &writer;
    Log::SetCapture(true);
    Log::ClearCaptured();
    const std::string noFolder = PathOf("missing/1.png");
    const std::string good = PathOf("2.png");
    writer.Enqueue(noFolder, Photo(5));
    writer.Enqueue(PathOf("null.png"), nullptr);
    writer.Enqueue(PathOf("broken.png"), std::make_shared<const Image>());
    writer.Enqueue(good, Photo(6));
    writer.WaitIdle();
    const std::string log = Log::Captured();
    Log::SetCapture(false);
    Log::ClearCaptured();

    const auto written = TakeWritten();
    ASSERT_EQ(written.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(written[i].path);
        EXPECT_FALSE(written[i].ok);
        EXPECT_FALSE(writer.IsPending(written[i].path));  // readers go to disk and see no file
        EXPECT_NE(log.find(written[i].path), std::string::npos) << log;
    }
    EXPECT_FALSE(FileSystem::Exists(PathOf("broken.png")));
    EXPECT_TRUE(written[3].ok);
    EXPECT_EQ(Decoded(good), Photo(6)->pixels);
}

// A failed write waits its pause and is tried once more, on the worker, with the photo still
// served from memory; a second failure is reported once.
TEST_F(PhotoWriterTest, AFailedWriteIsTriedOnceMoreAndMayStillLand) {
    PhotoWriter* self = nullptr;
    PhotoWriterDef def = Recording(&self);
    const std::string clears = PathOf("3.png"), stays = PathOf("4.png");
    // A folder in the photo's place refuses the rename, whoever runs the test.
    for (const std::string& blocked : {clears, stays}) {
        std::filesystem::create_directories(blocked + "/in-the-way");
    }
    std::vector<std::string> retried;
    def.onRetry = [&](const std::string& path) {
        EXPECT_TRUE(self->IsPending(path));  // readers still get the pixels
        retried.push_back(path);
        if (path == clears) std::filesystem::remove_all(path);  // the disk has room again
    };
    PhotoWriter writer(def);
    self = &writer;
    writer.Enqueue(clears, Photo(30));
    writer.Enqueue(stays, Photo(40));
    writer.WaitIdle();

    EXPECT_EQ(retried, (std::vector<std::string>{clears, stays}));
    const auto written = TakeWritten();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_TRUE(written[0].ok);
    EXPECT_TRUE(written[0].fileDecodes);
    EXPECT_EQ(Decoded(clears), Photo(30)->pixels);
    EXPECT_FALSE(written[1].ok);
    EXPECT_TRUE(std::filesystem::is_directory(stays));
}
