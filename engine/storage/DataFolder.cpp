/*
 * Works out where the game keeps its private files and holds that path in one mutex-guarded string
 * for the process. Resolve only computes the path and creates the folder; Set has to store the
 * result before Path and File can use it.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

struct Current {
    std::mutex mutex;  // the photo writer asks for file names from its worker thread
    std::string path;
};

Current& State() {
    static Current current;
    return current;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset: Join would otherwise return the relative path
    // .local/share/lumetta.
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string DataFolder::Resolve(const std::string& overrideDir) {
    std::string dir = overrideDir;
    if (dir.empty()) {
        // Relative values of XDG_DATA_HOME are invalid by the XDG rules and ignored.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        if (xdg && xdg[0] == '/') dir = FileSystem::Join(xdg, "lumetta");
        else dir = FileSystem::Join(HomeFolder(), ".local/share/lumetta");
    }
    FileSystem::CreateDirectories(dir);
    return dir;
}

void DataFolder::Set(const std::string& path) {
    std::lock_guard lock(State().mutex);
    State().path = path;
    Log::Info("storage", "data folder ", path);
}

std::string DataFolder::Path() {
    std::lock_guard lock(State().mutex);
    return State().path;
}

std::string DataFolder::File(const std::string& name) {
    // Path returns a copy and releases the lock, so the logging and joining below run without it.
    std::string dir = Path();
    if (dir.empty()) Log::Warning("storage", "no data folder set: ", name, " is relative to the current folder");
    return FileSystem::Join(dir, name);
}

}  // namespace Engine
