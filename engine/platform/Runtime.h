// The engine's systems for one run, set up in order from a definition and torn down in reverse:
// the program and every whole-game test stand on one of these.
//   std::string error;
//   auto rt = Runtime::Create({.headless = true, .dataDir = dir, .seed = 7}, error);
//   if (!rt) { fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   Scenes::RegisterAll(rt->GetWorld());
//   rt->GetWorld().StepFrames(60);
//   rt.reset();                       // world quit hooks, systems, audio, global state reset
//
// Global engine state it owns (process-wide, one runtime at a time):
//   set up in order:  Log (level; file <data>/lumetta.log), DataFolder, Assets, Device (device.json
//                     of the data folder, then the def's language; no hardware vibration headless), Random (seed), Input
//                     (cleared), the World (becomes World::Current), Screen (window and frame),
//                     the safe area (device.json's cut-outs, no simulated phone),
//                     the window or the headless platform, AudioSystem (silent headless),
//                     EventSystem::Current, RenderSystem::Current;
//   frame systems:    platform, UI events, 2D triggers, audio, drawing, in that order;
//   torn down:        the world's quit hooks and objects, the frame systems, the window (its
//                     state kept first, see RuntimeDef::windowStateFile), the
//                     world, AudioSystem, Input (cleared), Screen (back to 540 x 960), the log file.
//                     DataFolder, Assets, Device and Random keep their values.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/loop/World.h"
#include "engine/platform/WindowState.h"

namespace Engine {

class EventSystem;
class HeadlessPlatform;
class Physics2DSystem;
class RenderSystem;
class Window;
class AudioFrameSystem;

struct RuntimeDef {
    bool headless = true;    // false: a desktop window with sound, real time
    int width = 540;         // window or headless target, pixels; wider than 9:16 keeps a portrait frame
    int height = 960;
    std::string dataDir{};   // empty = the default data folder (DataFolder::Resolve)
    std::string assetsDir{}; // empty = $LUMETTA_ASSETS, else found next to the executable
    std::optional<uint64_t> seed{};  // the seed of all randomness; none = from the clock
    std::string logLevel = "info";
    bool logFile = true;     // also log into <data folder>/lumetta.log
    // The system language to pretend ("Vietnamese", as Device::SystemLanguage names them) over
    // device.json's and the platform's; empty = theirs.
    std::string language{};
    // A window run that a headless one can replay exactly (a recorded session): the fixed 1/60 s
    // step instead of the real clock, at most one press, release or key a frame, the pointer as a
    // finger (no hover). Headless runs are like this anyway.
    bool replayable = false;
    // A window only: opens full screen (also when the kept state says windowed).
    bool fullScreen = false;
    // A window only: a settings store file in the data folder that keeps the window's size and
    // full-screen state between runs (WindowState's keys): read at start unless `sizeGiven`,
    // written when full screen is switched, when the app is sent away and at the end. Empty =
    // nothing kept. Headless runs neither read nor write it.
    std::string windowStateFile{};
    // width x height were asked for (--size): they win over the kept state, which is not read.
    bool sizeGiven = false;
};

class Runtime {
public:
    // Null with a one-line `error` when the asset folder, the window or the renderer is missing.
    [[nodiscard]] static std::unique_ptr<Runtime> Create(const RuntimeDef& def, std::string& error);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] World& GetWorld() { return *_world; }
    [[nodiscard]] RenderSystem& Render() { return *_render; }
    [[nodiscard]] EventSystem& Events() { return *_events; }
    [[nodiscard]] const RuntimeDef& Def() const { return _def; }
    // The asset folder in use after resolving the def's.
    [[nodiscard]] const std::string& AssetsDir() const { return _assetsDir; }
    // The seed of all randomness in use (the def's, else the one taken from the clock).
    [[nodiscard]] uint64_t Seed() const { return _seed; }

    // The world's quit hooks (OnApplicationQuit) and objects, once; the destructor runs it if
    // nobody did. Game stores can be closed after it.
    void ShutdownWorld();

    // The window, null when headless.
    [[nodiscard]] Window* GetWindow() { return _window.get(); }

private:
    explicit Runtime(const RuntimeDef& def);
    bool Start(std::string& error);
    // The window's start state: the def's, or the kept one (see RuntimeDef::windowStateFile).
    [[nodiscard]] WindowState StartWindowState() const;
    // Writes `state` into the def's store file; logged when it cannot.
    void KeepWindowState(const WindowState& state) const;

    RuntimeDef _def;
    std::string _dataDir, _assetsDir;
    uint64_t _seed = 0;
    std::unique_ptr<World> _world;
    std::unique_ptr<Window> _window;
    std::unique_ptr<HeadlessPlatform> _headless;
    std::unique_ptr<EventSystem> _events;
    std::unique_ptr<Physics2DSystem> _physics;
    std::unique_ptr<AudioFrameSystem> _audio;
    std::unique_ptr<RenderSystem> _render;
    bool _audioStarted = false;
};

}  // namespace Engine
