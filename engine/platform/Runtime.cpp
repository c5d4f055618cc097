/*
 * Brings up the engine's systems for one run, lends them to a World, and takes them down again.
 * Create builds the object and runs Start; if a step fails, the half-built Runtime is destroyed,
 * so the destructor must cope with a setup that stopped anywhere. Runtime owns the systems while
 * the World is handed plain pointers to them, which is why they are removed from the World before
 * they are deleted. The window's size and full-screen state travel through a settings store, read
 * before the window opens and written by the window's callback and once more at the end.
 */
#include "engine/platform/Runtime.h"

#include <chrono>
#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SafeAreaFitter.h"

namespace Engine {

// Copies the definition and starts nothing. The copy is needed because later steps, the destructor
// among them, still read it.
Runtime::Runtime(const RuntimeDef& def) : _def(def) {}

std::unique_ptr<Runtime> Runtime::Create(const RuntimeDef& def, std::string& error) {
    std::unique_ptr<Runtime> rt(new Runtime(def));
    // On failure `rt` goes out of scope here, and the destructor undoes whatever Start had
    // reached.
    if (!rt->Start(error)) return nullptr;
    return rt;
}

// The order matters: the data folder comes before the log file and device settings kept in it, the
// seed before the World, and the backend before the RenderSystem that takes it over. Each early
// return leaves later members null.
bool Runtime::Start(std::string& error) {
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(_def.logLevel, level);
    Log::SetLevel(level);

    _dataDir = DataFolder::Resolve(_def.dataDir);
    DataFolder::Set(_dataDir);
    if (_def.logFile) Log::SetFile(DataFolder::File("lumetta.log"));

    _assetsDir = Assets::Resolve(_def.assetsDir);
    if (_assetsDir.empty()) {
        error = "no asset folder found next to the program; pass --assets DIR or set LUMETTA_ASSETS";
        return false;
    }
    if (!Assets::IsFolder(_assetsDir)) {
        error = "the asset folder " + _assetsDir + " does not exist";
        return false;
    }
    Assets::Set(_assetsDir);

    Device::Load(_dataDir);
    // After Load, so that the definition's language wins over the one Load brought in.
    if (!_def.language.empty()) Device::SetLanguage(_def.language);
    if (_def.headless) Device::SetHardwareVibration(false);
    // The seed is an optional, so a given seed of 0 counts as given and does not fall back to the
    // clock.
    _seed = _def.seed ? *_def.seed
                      : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(_seed);
    Input::Reset();
    Input::SetOneEdgePerFrame(_def.replayable);
    Log::Info("app", "lumetta ", Device::Version(), _def.headless ? " headless" : "", ", data in ", _dataDir,
              ", assets in ", _assetsDir);

    // A recorded window session runs on the same fixed 1/60 s step as a headless run, so both
    // advance game time equally each frame. Only an ordinary window follows real time.
    const bool fixedStep = _def.headless || _def.replayable;
    _world = std::make_unique<World>(fixedStep ? std::unique_ptr<Clock>(std::make_unique<FixedClock>(60))
                                                   : std::unique_ptr<Clock>(std::make_unique<RealClock>()));
    Screen::SetWindowSize(_def.width, _def.height);
    // The device's cut-outs keep the game's controls clear of them; no phone is simulated at first.
    SafeAreaFitter::SetSimulatedDevice(0);
    SafeAreaFitter::SetPlatformSafeArea({});
    // A device that reports no safe area counts as one without cut-outs: all four insets are 0.
    const SafeAreaInsets insets = Device::SafeArea().value_or(SafeAreaInsets{});
    SafeAreaFitter::SetPlatformInsets({.top = static_cast<float>(insets.top), .bottom = static_cast<float>(insets.bottom),
                                       .left = static_cast<float>(insets.left), .right = static_cast<float>(insets.right)});
    std::unique_ptr<RenderBackend> backend;
    if (_def.headless) {
        _headless = std::make_unique<HeadlessPlatform>(_def.width, _def.height);
        backend = MakeSoftwareBackend(_def.width, _def.height);
        _world->AddSystem(_headless.get());
    } else {
#ifndef __EMSCRIPTEN__  // a page has its canvas
        // Without a display SDL would quietly pick its invisible offscreen driver.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
            error = "no display found (DISPLAY is not set); try --headless";
            return false;
        }
#endif
        const WindowState start = StartWindowState();
        // The callback holds `this`. That works because Runtime cannot be copied or moved and the
        // destructor deletes the window before the other members go.
        _window = std::make_unique<Window>(*_world, WindowDef{.width = start.width,
                                                              .height = start.height,
                                                              .fullScreen = start.fullScreen,
                                                              .onKeep = [this](const WindowState& s) { KeepWindowState(s); }});
        if (!_window->IsOpen()) {
            error = "cannot open a window (no display?); try --headless";
            return false;
        }
        backend = _window->MakeBackend();
        _world->AddSystem(_window.get());
    }
    if (!backend) {
        error = "cannot start the renderer";
        return false;
    }
    AudioSystem::Init({.output = _def.headless ? AudioOutput::Silent : AudioOutput::Auto});
    // Set only once Init has run, so that the destructor does not shut down audio after a start
    // that failed earlier.
    _audioStarted = true;

    _events = std::make_unique<EventSystem>();
    // A recorded session keeps the default pointer kind, like a headless run, so that its replay
    // meets the same pointer behaviour.
    if (!_def.headless && !_def.replayable) _events->pointerKind = EventSystem::PointerKind::Mouse;
    _physics = std::make_unique<Physics2DSystem>(*_world);
    _audio = std::make_unique<AudioFrameSystem>();
    _render = std::make_unique<RenderSystem>(std::move(backend), /*drawEveryFrame=*/!_def.headless, FrameFit::Portrait);
    // The window or headless platform was added further up, so it stands before these four in the
    // World's list.
    _world->AddSystem(_events.get());
    _world->AddSystem(_physics.get());
    _world->AddSystem(_audio.get());
    _world->AddSystem(_render.get());
    return true;
}

// A given size skips the store altogether, its full-screen flag included. Otherwise the
// definition's values are the fallback handed to Load, and they also stand when the store cannot
// be opened.
WindowState Runtime::StartWindowState() const {
    WindowState start{.width = _def.width, .height = _def.height, .fullScreen = false};
    if (!_def.windowStateFile.empty() && !_def.sizeGiven) {
        if (auto store = SettingsStore::Open(DataFolder::File(_def.windowStateFile))) {
            start = WindowState::Load(*store, start);
        }
    }
    // Either side can switch full screen on, but neither can switch it off: a kept full-screen
    // state opens full screen even without --fullscreen.
    start.fullScreen = start.fullScreen || _def.fullScreen;
    return start;
}

// Opens the store anew for each write and releases it on return. A failure is only logged, because
// losing the window's size should not disturb the run.
void Runtime::KeepWindowState(const WindowState& state) const {
    if (_def.windowStateFile.empty() || _def.headless) return;
    auto store = SettingsStore::Open(DataFolder::File(_def.windowStateFile));
    if (!store || !state.Save(*store)) Log::Warning("platform", "the window's size and full-screen state were not kept");
}

void Runtime::ShutdownWorld() {
    // There is no world when Start failed before making one.
    if (_world) _world->Shutdown();
}

Runtime::~Runtime() {
    ShutdownWorld();
    if (_world) {
        // The reverse of the order in which they were added. After a failed start some pointers
        // are null, and those are skipped.
        for (FrameSystem* s : {static_cast<FrameSystem*>(_render.get()), static_cast<FrameSystem*>(_audio.get()),
                               static_cast<FrameSystem*>(_physics.get()), static_cast<FrameSystem*>(_events.get()),
                               static_cast<FrameSystem*>(_headless.get()), static_cast<FrameSystem*>(_window.get())}) {
            if (s) _world->RemoveSystem(s);
        }
    }
    // The state must be read while the window still exists, so this stands before the resets.
    // Writing it also needs the data folder, which is still set.
    if (_window && _window->IsOpen()) KeepWindowState(_window->State());
    // The renderer before the window it draws into; the world after every system that points at it.
    _render.reset();
    _audio.reset();
    _physics.reset();
    _events.reset();
    _headless.reset();
    _window.reset();
    _world.reset();
    if (_audioStarted) AudioSystem::Shutdown();
    Input::Reset();
    Screen::SetSize(540, 960);
    // Before the log file is closed, so that this last line still reaches it.
    Log::Info("app", "bye");
    if (_def.logFile) Log::SetFile("");
}

}  // namespace Engine
