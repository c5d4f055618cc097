/*
 * Wraps POSIX and std::filesystem calls so that failures come back as return values. Reads run to
 * the end of the file and writes until every byte is out, both resuming after a signal.
 * AtomicReplace fills a temporary file beside the target, syncs it and renames it over the target,
 * so a reader finds the old content or the new. A process that dies midway leaves its temporary
 * file behind; LeftoverTemps finds such files and WriteAbandoned decides whether their writer is
 * gone.
 */
#include "engine/storage/FileSystem.h"

#include <chrono>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Persist.h"

namespace Engine::FileSystem {
namespace {

// Taken while the program loads, before any file of this run is written, less a margin: the
// times the kernel stamps on files come from a coarse clock that lags this precise one by a few
// milliseconds, so a file written just after start could otherwise look older than the start.
// (Two seconds also spare a write another copy of the game began a moment before this one.)
const std::filesystem::file_time_type g_processStart =
    std::filesystem::file_time_type::clock::now() - std::chrono::seconds(2);

// The process id keeps two running copies off each other's temporary files and tells LeftoverTemps
// whose file it sees. That function parses this exact form, so the two must change together.
std::string TempSuffix() { return ".tmp-" + std::to_string(::getpid()); }

// A temporary file of a live process written this long before this one started is abandoned.
constexpr std::chrono::minutes kLiveWriteAge{1};

// write may take fewer bytes than asked, so each round goes on from the count done. On false, some
// bytes may already be out and errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteWithFlags(const std::string& path, std::string_view bytes, int flags) {
    int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("fs", "cannot open ", path, ": ", std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (!ok) Log::Error("fs", "cannot write ", path, ": ", std::strerror(errno));
    ::close(fd);
    // Reached after a failed write too, since part of the bytes may have changed the file.
    Persist::Note();
    return ok;
}

}  // namespace

// If the open fails, `out` keeps its old content; if a later read fails, it holds the part read so
// far. Use it only on true.
bool ReadFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("fs", "cannot open ", path, ": ", std::strerror(errno));
        return false;
    }
    out.clear();
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("fs", "cannot read ", path, ": ", std::strerror(errno));
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

ReadResult ReadFileAtMost(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::Warning("fs", "cannot open ", path, ": ", std::strerror(errno));
        return ReadResult::Failed;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Error("fs", "cannot read ", path, ": ", std::strerror(errno));
            ::close(fd);
            out.clear();
            return ReadResult::Failed;
        }
        if (n == 0) break;
        // Tested before appending, so `out` never exceeds the limit, and a file of exactly
        // maxBytes passes. With a limit of 100000, chunks of 65536 and 34464 fit; one byte more
        // gives TooLarge.
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return ReadResult::TooLarge;
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

// The old content is gone as soon as the file opens, so a failure midway leaves a short file.
// AtomicReplace keeps the old one until the new is complete.
bool WriteFile(const std::string& path, std::string_view bytes) {
    return WriteWithFlags(path, bytes, O_CREAT | O_TRUNC);
}

bool AppendFile(const std::string& path, std::string_view bytes) {
    return WriteWithFlags(path, bytes, O_CREAT | O_APPEND);
}

bool AtomicReplace(const std::string& path, std::string_view bytes) {
    std::string tmp = path + TempSuffix();
    // O_TRUNC also empties a leftover from an earlier process that had the same id.
    int fd = ::open(tmp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("fs", "cannot create ", tmp, ": ", std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close may overwrite errno.
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        Log::Error("fs", "cannot replace ", path, ": ", std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is a change to the folder, so the folder is synced as well to make it last.
    std::string dir = std::filesystem::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Persist::Note();
    return true;
}

bool Exists(const std::string& path) {
    // A path that cannot be examined counts as missing, and nothing is thrown.
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Tests ec rather than the returned bool, which is also false when the folder already exists.
    if (ec) {
        Log::Error("fs", "cannot create folder ", path, ": ", ec.message());
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    // False covers both a file that was not there and one that could not be removed.
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) Persist::Note();
    return removed;
}

bool Rename(const std::string& from, const std::string& to) {
    // Replaces an existing file at `to`. SyncFolder on the folder makes the new name durable.
    if (::rename(from.c_str(), to.c_str()) != 0) {
        Log::Error("fs", "cannot rename ", from, " to ", to, ": ", std::strerror(errno));
        return false;
    }
    Persist::Note();
    return true;
}

bool SyncFolder(const std::string& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        Log::Error("fs", "cannot open folder ", dir, ": ", std::strerror(errno));
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok) Log::Error("fs", "cannot sync folder ", dir, ": ", std::strerror(errno));
    ::close(fd);
    Persist::Note();
    return ok;
}

std::vector<LeftoverTemp> LeftoverTemps(const std::string& dir) {
    std::vector<LeftoverTemp> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end;
    const std::string own = TempSuffix();
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "settings.db.tmp-4321" the mark is at 11, the digits start at 16 and the target is
        // "settings.db". Names with nothing before the mark or no digits after it are passed over.
        const size_t mark = name.rfind(".tmp-");
        if (mark == std::string::npos || mark == 0 || mark + 5 == name.size()) continue;
        if (name.find_first_not_of("0123456789", mark + 5) != std::string::npos) continue;
        if (name.compare(mark, std::string::npos, own) == 0) continue;  // a write of this process
        // Separate from ec, so a file that vanishes during the scan is skipped without ending the
        // loop.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const auto written = it->last_write_time(fileEc);
        if (fileEc) continue;
        // An id too long for a long comes back as the largest long, which WriteAbandoned treats as
        // no live process.
        if (!WriteAbandoned(std::strtol(name.c_str() + mark + 5, nullptr, 10), written)) continue;
        found.push_back({it->path().string(), Join(dir, name.substr(0, mark)), written});
    }
    return found;
}

std::filesystem::file_time_type ProcessStart() { return g_processStart; }

bool WriteAbandoned(long pid, std::filesystem::file_time_type written) {
    if (pid == static_cast<long>(::getpid())) return false;
    // Another game may be writing it now: its process is alive and it was written lately. (A
    // live process of that id may be another program that got the id again: an old file is
    // abandoned all the same.)
    const bool alive = pid > 0 && pid <= std::numeric_limits<pid_t>::max() &&
                       (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    // Ids of 0 or below never reach kill, where they would mean process groups. EPERM still proves
    // that the process exists. If the program loads at 12:00:00, g_processStart is 11:59:58 and
    // the limit 11:58:58: a live process's file from 11:58:30 is abandoned, one from 11:59:30 is
    // not.
    return !alive || written < g_processStart - kLiveWriteAge;
}

std::string Join(const std::string& dir, const std::string& name) {
    // An empty folder means the current one, so the name stays relative instead of gaining a
    // leading slash.
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace Engine::FileSystem
