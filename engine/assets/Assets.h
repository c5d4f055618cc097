// Where the game's assets are read from: the authored tables, rigs, sounds, fonts and the art
// rasterised at build time, in one folder laid out as after install:
//   <folder>/data/catalogue.json, <folder>/rigs/..., <folder>/sounds/<name>.wav,
//   <folder>/fonts/..., <folder>/art/<name>.png (and the art tables beside them).
//   Assets::Set(Assets::Resolve(options.assetsDir));      // once, at start-up (Runtime does it)
//   std::string rig = Assets::File("rigs/doll.json");
//   std::string png = Assets::ArtFile("ui/button");       // <folder>/art/ui/button.png
// Every loader asks here; no path to the assets is compiled in.
#pragma once
#include <string>
#include <string_view>

namespace Engine {

class Assets {
public:
    // The folder to use: `overrideDir` when it is not empty (--assets), else $LUMETTA_ASSETS when
    // set and not empty, else the folder found next to the executable: <exe folder>/../share/lumetta
    // (the build tree's staged assets for build/app/lumetta and build/tests/*, or
    // <prefix>/share/lumetta for <prefix>/bin/lumetta after install). Empty when none is found.
    [[nodiscard]] static std::string Resolve(const std::string& overrideDir);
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
