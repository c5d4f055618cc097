/*
 * Saves images as PNG files in the user's pictures folder through a work queue. SaveImage checks
 * the permission and settles the file and album names, then hands _saver a job that encodes the
 * pixels, writes them with WriteUnique (a browser build offers a download instead) and reports the
 * result through the World. WriteUnique fills a hidden temporary file before giving it the final
 * name, and RemoveLeftovers recognises such files by that name pattern, so the two must change
 * together.
 */
#include "engine/device/PhotoLibrary.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <utility>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/loop/World.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

// Tries HOME, then the user's entry in the password database, then the current folder, so the
// result is never empty unless that entry's folder is.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

// Reads line by line, and the last valid entry wins; an invalid one leaves an earlier find in
// place. With home "/home/u", the value "$HOME/Bilder" in quotes gives "/home/u/Bilder".
std::string PhotoLibrary::PicturesFromUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        line.erase(0, start);
        static const std::string kKey = "XDG_PICTURES_DIR=";
        if (line.rfind(kKey, 0) != 0) continue;
        std::string value = line.substr(kKey.size());
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
        // The size check keeps a single quote character from passing as both the opening and the
        // closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // "$HOME" must end the value or be followed by a slash, so "$HOMEWORK/x" is not taken for
        // the home folder.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
            found = home + value.substr(5);
        } else if (!value.empty() && value.front() == '/') {
            found = value;
        }  // anything else is not a valid entry
    }
    return found;
}

namespace {

// Two saves in the same second get the same name here; WriteUnique then tells them apart by
// number.
std::string NameFromTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "photo_%Y%m%d_%H%M%S", &local);
    return text;
}

// Moves `from` to `to` unless `to` exists: EEXIST then. Falls back to a hard link where the file
// system has no no-replace rename.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These errors mean that the call or its flag is not supported, so the link below gets its
    // turn; another error, EEXIST included, is the final answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // link also fails with EEXIST when the target is there, so both ways refuse to replace a file.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

#ifdef __EMSCRIPTEN__
// A page has no pictures folder: the browser offers the PNG as a download named `fileName`
// (on the page's thread). The name it is offered under.
std::string OfferDownload(const std::string& fileName, const std::string& bytes) {
    // The call returns only after the script has run, so the pointers stay valid, and slice copies
    // the bytes out of the heap for the blob to keep.
    MAIN_THREAD_EM_ASM(
        {
            var name = UTF8ToString($2);
            var blob = new Blob([HEAPU8.slice($0, $0 + $1)], {type : 'image/png'});
            var url = URL.createObjectURL(blob);
            var a = document.createElement('a');
            a.href = url;
            a.download = name;
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
            (Module.lumettaDownloads = Module.lumettaDownloads || []).push(name);
        },
        bytes.data(), bytes.size(), fileName.c_str());
    return fileName;
}
#endif

}  // namespace

PhotoLibrary::PhotoLibrary() = default;
PhotoLibrary::~PhotoLibrary() { _saver.Join(); }

PhotoPermission PhotoLibrary::CheckPermission() { return Device::PhotoLibraryPermission(); }

void PhotoLibrary::RequestPermission(std::function<void(PhotoPermission)> answered) {
    auto answer = [answered = std::move(answered)] {
        const PhotoPermission given = Device::PhotoPermissionAnswer();
        // Stored before the callback runs, so a SaveImage called from inside it already sees the
        // new permission.
        Device::SetPhotoLibraryPermission(given);
        if (answered) answered(given);
    };
    // Without a world there is no next frame to wait for, and the answer is given before this
    // method returns.
    if (World* world = World::Current()) world->Post(std::move(answer));
    else answer();
}

PhotoPermission PhotoLibrary::SaveImage(std::shared_ptr<const Image> image, const std::string& album,
                                        const std::string& fileName, SaveDone done) {
    const PhotoPermission permission = CheckPermission();
    if (permission != PhotoPermission::Granted) return permission;
    // Looked up here and not in the job, so the report goes to the world that was current when the
    // save was asked for.
    World* world = World::Current();
    std::string base = fileName;
    // The folder part has to go before SafeName, which would turn its slashes into underscores:
    // "trips/beach.png" becomes "beach.png", then "beach". An album is not cut this way, so
    // "Trips/2026" becomes "Trips_2026".
    if (const size_t slash = base.find_last_of("/\\"); slash != std::string::npos) base.erase(0, slash + 1);
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    base = SafeName(base);
    if (base.empty()) base = NameFromTime();
    const std::string safeAlbum = SafeName(album);
    _saver.Post([world, image = std::move(image), safeAlbum, base, done = std::move(done)]() mutable {
        // Stays empty on every failure below, and that is what the report turns into ok = false.
        std::string path;
        std::string bytes;
        if (!image || !image->IsValid()) {
            Log::Error("device", "photo not saved to the library: no pixels");
        } else if (!EncodePng(*image, bytes)) {
            Log::Error("device", "photo not saved to the library: cannot encode");
        } else {
#ifdef __EMSCRIPTEN__
            path = OfferDownload(base + ".png", bytes);
#else
            const std::string folder =
                safeAlbum.empty() ? PicturesFolder() : FileSystem::Join(PicturesFolder(), safeAlbum);
            if (FileSystem::CreateDirectories(folder)) path = WriteUnique(folder, base, bytes);
#endif
        }
        if (!path.empty()) Log::Info("device", "photo saved to ", path);
        // The image goes back with the report, so that its last owner (a texture, perhaps) lets
        // go of it on the main thread.
        auto report = [done = std::move(done), image = std::move(image), ok = !path.empty(), path] {
            if (done) done(ok, path);
        };
        if (world) world->Post(report);
        else report();
    });
    // Granted here says only that the save was queued; whether it worked is known when `done`
    // runs.
    return permission;
}

std::string PhotoLibrary::PicturesFolder() {
    const std::string home = HomeFolder();
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of ~/.config.
    const std::string configDir = config && config[0] == '/' ? std::string(config) : FileSystem::Join(home, ".config");
    const std::string userDirs = FileSystem::Join(configDir, "user-dirs.dirs");
    std::string text;
    if (FileSystem::Exists(userDirs) && FileSystem::ReadFile(userDirs, text)) {
        std::string dir = PicturesFromUserDirs(text, home);
        if (!dir.empty()) return dir;
    }
    return FileSystem::Join(home, "Pictures");
}

void PhotoLibrary::RemoveLeftovers(const std::string& album) {
    const std::string safeAlbum = SafeName(album);
    const std::string folder = safeAlbum.empty() ? PicturesFolder() : FileSystem::Join(PicturesFolder(), safeAlbum);
    std::error_code ec;
    // With an error code a missing folder does not throw: the loop just never starts.
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // WriteUnique's temporary names: "." + base + ".tmp-" + pid + "-" + counter.
        const std::string name = it->path().filename().string();
        // Searched from the end, as the base name may itself contain ".tmp-". In
        // ".beach.tmp-4321-7" the mark is at 6, the process id starts at 11 and the dash is at 15.
        const size_t mark = name.rfind(".tmp-");
        if (name.size() < 2 || name[0] != '.' || mark == std::string::npos || mark == 0) continue;
        const size_t dash = name.find('-', mark + 5);
        if (dash == std::string::npos || dash == mark + 5 || dash + 1 == name.size()) continue;
        // Digits must fill the space between the mark and the dash, and all that follows the dash,
        // so a user's own hidden file with a similar name is kept.
        if (name.find_first_not_of("0123456789", mark + 5) != dash ||
            name.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
            continue;
        }
        // Kept apart from `ec`, which the loop tests: an entry that cannot be examined is skipped
        // without ending the walk.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc)) continue;
        const auto written = it->last_write_time(fileEc);
        // strtol stops at the dash, so it yields the process id alone.
        if (fileEc || !FileSystem::WriteAbandoned(std::strtol(name.c_str() + mark + 5, nullptr, 10), written)) continue;
        if (FileSystem::RemoveFile(it->path().string())) {
            Log::Info("device", "removed ", it->path().string(), ", left by a save that did not finish");
        }
    }
}

std::string PhotoLibrary::SafeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        // A plain char may be signed; without the cast the bytes of UTF-8 letters would be
        // negative, fall below 0x20 and turn into underscores.
        const auto u = static_cast<unsigned char>(c);
        out += (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) ? '_' : c;
    }
    // Trimmed after the replacement: "../x" becomes ".._x" and then "_x", while ".." leaves
    // nothing.
    const size_t start = out.find_first_not_of(". ");
    return start == std::string::npos ? std::string() : out.substr(start);
}

std::string PhotoLibrary::WriteUnique(const std::string& folder, const std::string& base, const std::string& bytes) {
    // Shared by all libraries in the process; together with the process id it gives each call its
    // own temporary name.
    static std::atomic<unsigned> counter{0};
    const std::string tmp =
        FileSystem::Join(folder, "." + base + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // O_EXCL makes the open fail if the name is already there, so another save's file is not
    // written into.
    const int fd = ::open(tmp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("device", "cannot write into ", folder, ": ", std::strerror(errno));
        return {};
    }
    size_t written = 0;
    bool ok = true;
    while (ok && written < bytes.size()) {
        // One write may take only part of the bytes, so the loop goes on from `written`; an
        // interrupted call is repeated, and a result of 0 counts as failure.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) written += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete picture.
    ok = ok && ::fsync(fd) == 0;
    // Kept before close, which may overwrite errno.
    const int writeErr = errno;
    ::close(fd);
    if (!ok) {
        Log::Error("device", "cannot write ", tmp, ": ", std::strerror(writeErr));
        ::unlink(tmp.c_str());
        return {};
    }
    // Tries "beach.png", "beach_2.png" and so on up to "beach_9999.png". The rename itself finds
    // out whether a name is free, so another program cannot take it between a check and the move.
    for (int n = 1; n < 10000; ++n) {
        const std::string path = FileSystem::Join(folder, base + (n == 1 ? "" : "_" + std::to_string(n)) + ".png");
        const int err = RenameNoReplace(tmp, path);
        if (err == 0) {
            // fsync on the file does not cover its new name, which is recorded in the folder.
            FileSystem::SyncFolder(folder);
            return path;
        }
        // Only a taken name is worth another number; other errors end the loop, and the temporary
        // file is removed below.
        if (err != EEXIST) {
            Log::Error("device", "cannot save ", path, ": ", std::strerror(err));
            break;
        }
    }
    ::unlink(tmp.c_str());
    return {};
}

}  // namespace Engine
