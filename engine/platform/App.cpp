#include "engine/platform/App.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/loop/FrameStats.h"
#include "engine/platform/Runtime.h"
#include "engine/platform/ScriptPlayer.h"
#include "engine/platform/ScriptRecorder.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/FileSystem.h"

namespace Engine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "lumetta: %s\n", message.c_str());
    return 1;
}

}  // namespace

int RunApp(const Options& options, const AppDef& def) {
    std::unique_ptr<ScriptRecorder> recorder;
    std::unique_ptr<ScriptPlayer> player;
    if (!options.script.empty()) {
        std::string text, error;
        if (!FileSystem::Exists(options.script) || !FileSystem::ReadFile(options.script, text)) {
            return Fail("cannot read the script " + options.script);
        }
        std::vector<ScriptCommand> commands;
        if (!ParseScript(text, options.script, commands, error)) return Fail(error);
        player = std::make_unique<ScriptPlayer>(
            std::move(commands), options.script,
            ScriptPlayerDef{.screenshots = options.screenshots, .onInstant = [&recorder](const ScriptCommand& c) {
                                if (recorder) recorder->Instant(c);
                            }});
    }

    std::string error;
    auto runtime = Runtime::Create({.headless = options.headless,
                                    .width = options.width,
                                    .height = options.height,
                                    .dataDir = options.dataDir,
                                    .assetsDir = options.assetsDir,
                                    .seed = options.seedGiven ? std::optional<uint64_t>(options.seed) : std::nullopt,
                                    .logLevel = options.logLevel,
                                    .language = options.language,
                                    .replayable = !options.record.empty(),
                                    .fullScreen = options.fullScreen,
                                    .windowStateFile = def.windowStateFile,
                                    .sizeGiven = options.sizeGiven},
                                   error);
    if (!runtime) return Fail(error);
    World& world = runtime->GetWorld();
    if (!options.record.empty()) {
        recorder = std::make_unique<ScriptRecorder>(options.record, runtime->Seed());
        if (!recorder->IsOpen()) return Fail("cannot write the recording " + options.record);
        world.AddSystem(recorder.get());  // after the platform, which fills the frame's input
    }

    FrameStats stats;
    if (!options.stats.empty()) {
        world.SetFrameStats(&stats);
        runtime->Render().SetDrawEveryFrame(true);  // headless too: every frame's draw is measured
    }
    int code = 0;
    if (def.start && !def.start(world)) {
        code = 1;
    } else {
        using WallClock = std::chrono::steady_clock;
        auto next = WallClock::now();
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
                // Away, the window is only watched for the return: a few looks a second.
                int fps = world.IsPaused() ? 20 : Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
                next += std::chrono::nanoseconds(1'000'000'000 / fps);
                auto now = WallClock::now();
                if (next > now) {
                    std::this_thread::sleep_until(next);
                } else if (now - next > std::chrono::milliseconds(100)) {
                    next = now;  // fell far behind (a stall): do not rush to catch up
                }
            }
            if (options.headless && !scripted) break;  // nothing drives a headless run without a script
        }
    }
    if (recorder) {
        world.RemoveSystem(recorder.get());
        recorder->Finish();
    }
    world.SetFrameStats(nullptr);
    if (!options.stats.empty() && !stats.Write(options.stats) && code == 0) code = 1;
    // The world's quit hooks still find the game's stores open; the game closes them after.
    runtime->ShutdownWorld();
    if (def.stop) def.stop(world);
    return code;
}

}  // namespace Engine
