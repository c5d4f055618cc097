#include "engine/storage/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/Persist.h"

namespace Engine::FileSystem {
namespace {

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
    Persist::Note();
    return ok;
}

}  // namespace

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

bool WriteFile(const std::string& path, std::string_view bytes) {
    return WriteWithFlags(path, bytes, O_CREAT | O_TRUNC);
}

bool AppendFile(const std::string& path, std::string_view bytes) {
    return WriteWithFlags(path, bytes, O_CREAT | O_APPEND);
}

bool AtomicReplace(const std::string& path, std::string_view bytes) {
    std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("fs", "cannot create ", tmp, ": ", std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    ::close(fd);
    if (!ok || ::rename(tmp.c_str(), path.c_str()) != 0) {
        if (ok) err = errno;
        Log::Error("fs", "cannot replace ", path, ": ", std::strerror(err));
        ::unlink(tmp.c_str());
        return false;
    }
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
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("fs", "cannot create folder ", path, ": ", ec.message());
        return false;
    }
    return true;
}

bool RemoveFile(const std::string& path) {
    std::error_code ec;
    const bool removed = std::filesystem::remove(path, ec);
    if (removed) Persist::Note();
    return removed;
}

bool Rename(const std::string& from, const std::string& to) {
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

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace Engine::FileSystem
