#include "engine/platform/App.h"

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileSystem.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "lumetta: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RunApp(const Options& options, const AppDef& def) {
    LogLevel level = LogLevel::Info;
    Log::ParseLevel(options.logLevel, level);
    Log::SetLevel(level);

    std::unique_ptr<ScriptPlayer> player;
    if (!options.script.empty()) {
        std::string text, error;
        if (!FileSystem::Exists(options.script) || !FileSystem::ReadFile(options.script, text)) {
            return Fail("cannot read the script " + options.script);
        }
        std::vector<ScriptCommand> commands;
        if (!ParseScript(text, options.script, commands, error)) return Fail(error);
        player = std::make_unique<ScriptPlayer>(std::move(commands), options.script,
                                                ScriptPlayerDef{.screenshots = options.screenshots});
    }

    const std::string data = DataFolder::Resolve(options.dataDir);
    DataFolder::Set(data);
    Log::SetFile(DataFolder::File("lumetta.log"));
    Device::Load(data);
    Random::Seed(options.seedGiven ? options.seed
                                   : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    Log::Info("app", "lumetta ", Device::Version(), options.headless ? " headless" : "", ", data in ", data);

    int code = 0;
    {
        World world(options.headless ? std::unique_ptr<Clock>(std::make_unique<FixedClock>(60))
                                     : std::unique_ptr<Clock>(std::make_unique<RealClock>()));
        std::unique_ptr<Window> window;
        std::unique_ptr<HeadlessPlatform> headless;
        std::unique_ptr<RenderBackend> backend;
        Screen::SetSize(options.width, options.height);
        if (options.headless) {
            Device::SetHardwareVibration(false);
            headless = std::make_unique<HeadlessPlatform>(options.width, options.height);
            backend = MakeSoftwareBackend(options.width, options.height);
            world.AddSystem(headless.get());
        } else {
            // Without a display SDL would quietly pick its invisible offscreen driver.
            if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
                return Fail("no display found (DISPLAY is not set); try --headless");
            }
            window = std::make_unique<Window>(world, WindowDef{.width = options.width, .height = options.height});
            if (!window->IsOpen()) return Fail("cannot open a window (no display?); try --headless");
            backend = window->MakeBackend();
            world.AddSystem(window.get());
        }
        if (!backend) return Fail("cannot start the renderer");
        AudioSystem::Init({.output = options.headless ? AudioOutput::Silent : AudioOutput::Auto});

        EventSystem events;
        if (!options.headless) events.pointerKind = EventSystem::PointerKind::Mouse;
        Physics2DSystem physics(world);
        AudioFrameSystem audio;
        RenderSystem render(std::move(backend), /*drawEveryFrame=*/!options.headless);
        world.AddSystem(&events);
        world.AddSystem(&physics);
        world.AddSystem(&audio);
        world.AddSystem(&render);

        if (def.start && !def.start(world)) {
            code = 1;
        } else {
            using Clock = std::chrono::steady_clock;
            auto next = Clock::now();
            bool scripted = player != nullptr;
            while (!world.QuitRequested()) {
                if (scripted && !player->BeforeFrame(world)) {
                    if (player->Failed()) {
                        std::fprintf(stderr, "lumetta: %s\n", player->Error().c_str());
                        code = 1;
                        break;
                    }
                    // The end of the script: headless runs stop; a window goes on by hand.
                    if (options.headless || player->Quit()) break;
                    scripted = false;
                }
                world.Step();
                if (!options.headless) {
                    int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
                    next += std::chrono::nanoseconds(1'000'000'000 / fps);
                    auto now = Clock::now();
                    if (next > now) {
                        std::this_thread::sleep_until(next);
                    } else if (now - next > std::chrono::milliseconds(100)) {
                        next = now;  // fell far behind (a stall): do not rush to catch up
                    }
                }
                if (options.headless && !scripted) break;  // nothing drives a headless run without a script
            }
        }
        if (def.stop) def.stop(world);
        world.Shutdown();
        AudioSystem::Shutdown();
    }
    Log::Info("app", "bye");
    Log::SetFile("");
    return code;
}

}  // namespace Engine
