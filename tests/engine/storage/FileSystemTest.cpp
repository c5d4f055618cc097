// Whole-file reading with a size limit, and finding what cut-off atomic writes left behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "engine/storage/FileSystem.h"

using namespace Engine;
namespace fs = std::filesystem;

TEST(FileSystem, ReadingAtMostALimitRefusesLongerAndEndlessFiles) {
    TempFolder dir;
    std::ofstream(dir.File("small.txt")) << "wait 1\n";
    std::ofstream(dir.File("large.txt")) << std::string(5000, 'x');
    struct Case {
        std::string path;
        size_t limit;
        FileSystem::ReadResult result;
        std::string content;
    };
    const Case cases[] = {
        {dir.File("small.txt"), 7, FileSystem::ReadResult::Read, "wait 1\n"},
        {dir.File("large.txt"), 4999, FileSystem::ReadResult::TooLarge, ""},
        {dir.File("large.txt"), 5000, FileSystem::ReadResult::Read, std::string(5000, 'x')},
        {"/dev/zero", 1 << 20, FileSystem::ReadResult::TooLarge, ""},
        {dir.File("missing.txt"), 100, FileSystem::ReadResult::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " at most " + std::to_string(c.limit));
        std::string out = "stale";
        EXPECT_EQ(FileSystem::ReadFileAtMost(c.path, out, c.limit), c.result);
        EXPECT_EQ(out, c.content);
    }
}

TEST(FileSystem, LeftoversAreTemporaryFilesWhoseWritesCanNoLongerFinish) {
    TempFolder dir;
    const auto old = FileSystem::ProcessStart() - std::chrono::hours(1);
    const auto lately = FileSystem::ProcessStart() + std::chrono::seconds(1);
    const std::string live = std::to_string(::getppid());  // a process that runs while the test does
    const std::string gone = "2147483000";                  // no process has this id
    struct File {
        std::string name;
        std::filesystem::file_time_type written;
        bool leftover;  // expected among the leftovers
    };
    const File files[] = {
        {"3.png.tmp-" + gone, old, true},
        {"4.png.tmp-" + gone, lately, true},                  // its process is gone: it never finishes
        {"notifications.json.tmp-" + live, old, true},        // an old file of a live id: abandoned
        {"5.png.tmp-" + live, lately, false},                 // a live process writing it now
        {"notifications.json.tmp-" + std::to_string(::getpid()), old, false},  // this process's own
        {"3.png", old, false},
        {"3.png.tmp-", old, false},
        {"3.png.tmp-12x", old, false},
        {".tmp-12", old, false},
        {"a.tmp-9-1", old, false},                            // the photo library's pattern, not this one's
    };
    for (const File& f : files) {
        std::ofstream(dir.File(f.name)) << "x";
        fs::last_write_time(dir.File(f.name), f.written);
    }
    fs::create_directories(dir.File("sub.tmp-5"));  // a folder is never a leftover
    fs::last_write_time(dir.File("sub.tmp-5"), old);

    std::vector<std::string> found;
    for (const auto& left : FileSystem::LeftoverTemps(dir.Path())) {
        found.push_back(fs::path(left.path).filename().string());
        const std::string target = fs::path(left.target).filename().string();
        EXPECT_EQ(found.back().substr(0, target.size() + 5), target + ".tmp-");
        EXPECT_EQ(fs::path(left.target).parent_path(), fs::path(dir.Path()));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected;
    for (const File& f : files) {
        if (f.leftover) expected.push_back(f.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(FileSystem::LeftoverTemps(dir.File("no-such-folder")).empty());
}
