// The program's frame loop around a game: a Runtime made from the command line (see Runtime.h for
// the systems and global state it sets up), the script player and the real-time pacing of a window.
//   return Engine::RunApp(options, {.start = [](World& w) { RegisterGame(w); w.Scenes().LoadScene("Startup"); }});
#pragma once
#include <functional>
#include <string>

#include "engine/loop/World.h"
#include "engine/platform/Options.h"

namespace Engine {

struct AppDef {
    // Called once the platform is up: opens the game's stores and loads its first scene.
    // False stops the program with exit code 1 (the game has logged why).
    std::function<bool(World&)> start;
    // Called after the last frame, once the world's quit hooks have run (close the game's stores).
    std::function<void(World&)> stop;
    // The settings store file (in the data folder) that keeps the window's size and full-screen
    // state between runs; empty = not kept (see RuntimeDef::windowStateFile).
    std::string windowStateFile{};
};

// Exit code: 0 after a clean quit or the end of the script, 1 when a script, an asset or the
// platform failed (with a one-line message on stderr).
int RunApp(const Options& options, const AppDef& def);

}  // namespace Engine
