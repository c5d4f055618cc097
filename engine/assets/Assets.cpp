/*
 * Works out the folder the game's assets are read from and builds paths inside it. The answer sits
 * in one process-wide State behind a mutex: Set stores it, or the first Folder call fills it
 * through Resolve. File asks Folder each time, and the art paths go through File, so a later Set
 * changes the next path asked for.
 */
#include "engine/assets/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/log/Log.h"

// The build bakes in where the asset folder lies from the program's own folder (cmake/Install.cmake).
#if !defined(LUMETTA_ASSETS_FROM_BINDIR) || !defined(LUMETTA_ASSETS_IN_BUILD)
#error "LUMETTA_ASSETS_FROM_BINDIR and LUMETTA_ASSETS_IN_BUILD come from the build"
#endif

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex mutex;  // textures and photos may be looked up from worker threads
    // No value means not looked up yet; an empty string means the search found nothing, so neither
    // the search nor its error line is repeated.
    std::optional<std::string> folder;
};

State& Current() {
    static State state;
    return state;
}

// The running program's own file, from the kernel's link (no SDL here: the core stands alone).
fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::string Join(const std::string& dir, std::string_view relative) {
    // Without a folder the path stays relative and is opened against the working directory.
    if (dir.empty()) return std::string(relative);
    return (fs::path(dir) / fs::path(relative)).lexically_normal().string();
}

}  // namespace

bool Assets::IsFolder(const std::string& folder) {
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder, ec);
}

std::string Assets::Resolve(const std::string& overrideDir) {
    // An explicit choice is returned without checking that it exists; only the candidates beside
    // the program go through IsFolder.
    if (!overrideDir.empty()) return fs::absolute(overrideDir).lexically_normal().string();
    if (const char* env = std::getenv("LUMETTA_ASSETS"); env && *env) {
        return fs::absolute(env).lexically_normal().string();
    }
    const fs::path exe = ExecutableFolder();
    if (!exe.empty()) {
        for (const char* relative : {LUMETTA_ASSETS_FROM_BINDIR, LUMETTA_ASSETS_IN_BUILD}) {
            // From /opt/game/bin, "../share/lumetta" becomes /opt/game/share/lumetta.
            const fs::path beside = (exe / relative).lexically_normal();
            if (IsFolder(beside.string())) return beside.string();
        }
    }
    return "";
}

std::string_view Assets::InstalledFromProgram() { return LUMETTA_ASSETS_FROM_BINDIR; }

void Assets::Set(const std::string& folder) {
    std::lock_guard lock(Current().mutex);
    Current().folder = folder;
}

std::string Assets::Folder() {
    State& s = Current();
    // Held through Resolve so threads racing on the first query share one search. Resolve must not
    // call Folder or Set: this mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (!s.folder) {
        s.folder = Resolve("");
        if (s.folder->empty()) Log::Error("assets", "no asset folder found: pass --assets DIR or set LUMETTA_ASSETS");
    }
    return *s.folder;
}

std::string Assets::File(std::string_view relative) { return Join(Folder(), relative); }

std::string Assets::ArtFolder() { return File("art"); }

std::string Assets::ArtFile(std::string_view name) { return Join(ArtFolder(), std::string(name) + ".png"); }

}  // namespace Engine
