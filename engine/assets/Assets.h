// Where the game's assets are read from: the authored tables, rigs, sounds, fonts and the art
// rasterised at build time, in one folder laid out as after install:
//   <folder>/data/catalogue.json, <folder>/rigs/..., <folder>/sounds/<name>.wav,
//   <folder>/fonts/..., <folder>/art/<name>.png (and the art tables beside them).
//   Assets::Set(Assets::Resolve(options.assetsDir));      // once, at start-up (Runtime does it)
//   std::string rig = Assets::File("rigs/doll.json");
//   std::string png = Assets::ArtFile("ui/button");       // <folder>/art/ui/button.png
// Every loader asks here; no absolute path to the assets is compiled in, only where they lie from the
// program.
#pragma once
#include <string>
#include <string_view>

namespace Engine {

class Assets {
public:
    // The folder to use: `overrideDir` when it is not empty (--assets), else $LUMETTA_ASSETS when
    // set and not empty, else the first folder found from the executable's own folder: where the
    // install puts it (InstalledFromProgram: <prefix>/share/lumetta for <prefix>/bin/lumetta, or
    // /usr/share/games/lumetta for /usr/games/lumetta when the build chose those folders), then
    // the build tree's staged assets (build/share/lumetta for build/app/lumetta, build/tests/*).
    // Relative to the program, so a staged install (DESTDIR) runs as well. Empty when none is found.
    [[nodiscard]] static std::string Resolve(const std::string& overrideDir);
    // The installed asset folder relative to the program's folder, from the install's bin and data
    // folders ("../share/lumetta" by default).
    [[nodiscard]] static std::string_view InstalledFromProgram();
    // True when `folder` is a readable directory.
    [[nodiscard]] static bool IsFolder(const std::string& folder);

    // The process-wide folder. Until Set, the first query resolves it as Resolve("") does (so
    // tests and tools find the build tree's assets). Safe to read from any thread.
    static void Set(const std::string& folder);
    [[nodiscard]] static std::string Folder();
    // `relative` (forward slashes) inside the folder.
    [[nodiscard]] static std::string File(std::string_view relative);
    // The rasterised art: <folder>/art, and <folder>/art/<name>.png for an art name ("ui/button").
    [[nodiscard]] static std::string ArtFolder();
    [[nodiscard]] static std::string ArtFile(std::string_view name);
};

}  // namespace Engine
