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
#ifdef __EMSCRIPTEN__
#include "engine/platform/Web.h"
#endif

namespace Engine {
namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "lumetta: %s\n", message.c_str());
    return 1;
}

// One run of the program: what the frame loop needs between frames, and its end.
struct Session {
    Options options;
    AppDef def;
    std::unique_ptr<ScriptRecorder> recorder;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<Runtime> runtime;
    FrameStats stats;
    bool scripted = false;
    int code = 0;

    // One frame; false once the run is over (quit, the end of a headless script, a failure).
    bool Frame() {
        World& world = runtime->GetWorld();
        if (world.QuitRequested()) return false;
        if (scripted && !player->BeforeFrame(world)) {
#ifdef __EMSCRIPTEN__
            Web::ScriptEnded(player->Error());
#endif
            if (player->Failed()) {
                std::fprintf(stderr, "lumetta: %s\n", player->Error().c_str());
                code = 1;
                return false;
            }
            // The end of the script: headless runs stop; a window goes on by hand.
            if (options.headless || player->Quit()) return false;
            scripted = false;
        }
        world.Step();
        return !(options.headless && !scripted);  // nothing drives a headless run without a script
    }

    // After the last frame: the recording, the stats, the world's quit hooks, the game's stores.
    int Finish() {
        World& world = runtime->GetWorld();
        if (recorder) {
            world.RemoveSystem(recorder.get());
            recorder->Finish();
            if (recorder->Failed()) {
                std::fprintf(stderr, "lumetta: could not write the recording %s: %s\n", options.record.c_str(),
                             recorder->Error().c_str());
                if (code == 0) code = 1;
            }
        }
        world.SetFrameStats(nullptr);
        if (!options.stats.empty() && !stats.Write(options.stats) && code == 0) code = 1;
        // The world's quit hooks still find the game's stores open; the game closes them after.
        runtime->ShutdownWorld();
        if (def.stop) def.stop(world);
        return code;
    }
};

}  // namespace

int RunApp(const Options& options, const AppDef& def) {
    auto session = std::make_unique<Session>();
    session->options = options;
    session->def = def;
    std::unique_ptr<ScriptRecorder>& recorder = session->recorder;
    std::unique_ptr<ScriptPlayer>& player = session->player;
    if (!options.script.empty()) {
        std::string text, error;
        const FileSystem::ReadResult read = FileSystem::Exists(options.script)
                                                ? FileSystem::ReadFileAtMost(options.script, text, kScriptMaxBytes)
                                                : FileSystem::ReadResult::Failed;
        if (read == FileSystem::ReadResult::TooLarge) {
            return Fail("the script " + options.script + " is larger than " + std::to_string(kScriptMaxBytes >> 20) +
                        " MB, the most a script may be");
        }
        if (read != FileSystem::ReadResult::Read) return Fail("cannot read the script " + options.script);
        std::vector<ScriptCommand> commands;
        if (!ParseScript(text, options.script, commands, error)) return Fail(error);
        player = std::make_unique<ScriptPlayer>(
            std::move(commands), options.script,
            ScriptPlayerDef{.screenshots = options.screenshots, .onInstant = [&recorder](const ScriptCommand& c) {
                                if (recorder) recorder->Instant(c);
                            }});
    }

    std::string error;
    session->runtime = Runtime::Create({.headless = options.headless,
                                        .width = options.width,
                                        .height = options.height,
                                        .dataDir = options.dataDir,
                                        .assetsDir = options.assetsDir,
                                        .seed = options.seedGiven ? std::optional<uint64_t>(options.seed) : std::nullopt,
                                        .logLevel = options.logLevel,
                                        .language = options.language,
#ifdef __EMSCRIPTEN__
                                        // A page that plays a script is a test: on the fixed step.
                                        .replayable = !options.record.empty() || player != nullptr,
#else
                                        .replayable = !options.record.empty(),
#endif
                                        .fullScreen = options.fullScreen,
                                        .windowStateFile = def.windowStateFile,
                                        .sizeGiven = options.sizeGiven},
                                       error);
    if (!session->runtime) return Fail(error);
    Runtime& runtime = *session->runtime;
    World& world = runtime.GetWorld();
    if (!options.record.empty()) {
        recorder = std::make_unique<ScriptRecorder>(options.record, runtime.Seed());
        if (!recorder->IsOpen()) return Fail("cannot write the recording " + options.record);
        world.AddSystem(recorder.get());  // after the platform, which fills the frame's input
    }

    if (!options.stats.empty()) {
        world.SetFrameStats(&session->stats);
        runtime.Render().SetDrawEveryFrame(true);  // headless too: every frame's draw is measured
    }
    if (def.start && !def.start(world)) {
        session->code = 1;
        return session->Finish();
    }
    session->scripted = player != nullptr;
#ifdef __EMSCRIPTEN__
    // The browser runs the frames: one per animation frame (a script: one after the other, as
    // fast as the page lets it). RunApp returns at once; the session ends with the run.
    Web::RunFrames([s = session.release()] {
        if (s->Frame()) return true;
        s->Finish();
        delete s;
        return false;
    }, options.script.empty() ? Web::Pace::AnimationFrames : Web::Pace::AsFastAsPossible);
    return 0;
#else
    using WallClock = std::chrono::steady_clock;
    auto next = WallClock::now();
    while (session->Frame()) {
        if (options.headless) continue;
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
    return session->Finish();
#endif
}

}  // namespace Engine
