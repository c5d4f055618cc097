// The app away and back (World::SetPaused): no game time passes and nothing of the game runs
// while away; the platform alone keeps looking; every woken component and every system hears of
// both, in their order; a frame the platform interrupts is played whole after the return.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Recorder.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

using namespace Engine;

namespace {

// Counts the frames it played and remembers the last one's time.
class Ticker : public Component {
public:
    int updates = 0;
    double lastNow = -1.0;
    float lastDelta = -1.0f;
    void Update() override {
        ++updates;
        lastNow = Time::Now();
        lastDelta = Time::DeltaTime();
    }
};

// A frame system that logs its hooks; `platform` ones run while paused and may act in Input.
struct LoggingSystem : FrameSystem {
    HookLog* log = nullptr;
    std::string id;
    bool platform = false;
    int inputs = 0;
    std::function<void()> onInput;
    [[nodiscard]] bool RunsWhilePaused() const override { return platform; }
    void Pause(bool paused) override { log->lines.push_back(id + (paused ? ".Pause" : ".Resume")); }
    void Input() override {
        ++inputs;
        if (onInput) onInput();
    }
};

Routine FireAfter(float seconds, std::optional<int64_t>& firedAt, World& world) {
    co_await WaitSeconds(seconds);
    firedAt = world.FrameIndex();
}

}  // namespace

TEST(Pause, AwayNoGameTimePassesNothingOfTheGameRunsAndItGoesOnFromTheSameFrame) {
    World world;
    HookLog log;
    LoggingSystem platform, other;
    platform.log = other.log = &log;
    platform.platform = true;
    world.AddSystem(&platform);
    world.AddSystem(&other);
    auto* ticker = world.CreateObject("T")->AddComponent<Ticker>();
    std::optional<int64_t> firedAt;
    ticker->StartRoutine(FireAfter(1.0f, firedAt, world));
    float value = 0.0f;
    Tween::To<float>(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, {.duration = 2.0f, .ease = Ease::Linear});

    world.StepFrames(30);
    const float before = value;
    world.SetPaused(true);
    bool posted = false;
    world.Post([&] { posted = true; });
    world.StepFrames(600);  // ten seconds away
    EXPECT_EQ(world.FrameIndex(), 30);
    EXPECT_EQ(ticker->updates, 30);
    EXPECT_DOUBLE_EQ(Time::Now(), 29.0 / 60.0);
    EXPECT_FLOAT_EQ(value, before);
    EXPECT_FALSE(firedAt);
    EXPECT_FALSE(posted) << "work posted while away waits for the return";
    EXPECT_EQ(platform.inputs, 630) << "the platform looks for the return";
    EXPECT_EQ(other.inputs, 30);

    world.SetPaused(false);
    world.Step();
    EXPECT_TRUE(posted);
    EXPECT_DOUBLE_EQ(ticker->lastNow, 30.0 / 60.0);
    EXPECT_FLOAT_EQ(ticker->lastDelta, 1.0f / 60.0f);
    world.StepFrames(29);
    EXPECT_FALSE(firedAt);
    world.Step();
    EXPECT_EQ(firedAt, std::optional<int64_t>(60)) << "one second of game time, the time away not counted";
    EXPECT_NEAR(value, 0.5f, 1e-5f) << "the tween too went on from where it was";
    world.RemoveSystem(&platform);
    world.RemoveSystem(&other);
}

TEST(Pause, AwayAndBackReachEveryWokenComponentOnceWithTheSystemsAroundThem) {
    HookLog log;
    World world;
    LoggingSystem first, second;
    first.log = second.log = &log;
    first.id = "S1";
    second.id = "S2";
    world.AddSystem(&first);
    world.AddSystem(&second);
    world.CreateObject("A")->AddComponent<Recorder>(log, "A");
    GameObject* b = world.CreateObject("B");
    b->AddComponent<Recorder>(log, "B");
    b->SetActive(false);  // woken, then put away: still told
    GameObject* c = world.CreateObject("C");
    c->SetActive(false);
    c->AddComponent<Recorder>(log, "C");  // never woken: not told
    world.Step();
    log.Clear();

    world.SetPaused(true);
    world.SetPaused(true);  // already away: nothing
    EXPECT_TRUE(world.IsPaused());
    EXPECT_EQ(log.Joined(), "A.Pause B.Pause S1.Pause S2.Pause");
    log.Clear();
    world.StepFrames(3);
    EXPECT_EQ(log.Joined(), "");
    world.SetPaused(false);
    world.SetPaused(false);
    EXPECT_EQ(log.Joined(), "S2.Resume S1.Resume A.Resume B.Resume");
    world.RemoveSystem(&first);
    world.RemoveSystem(&second);
}

TEST(Pause, AFrameThePlatformInterruptsIsPlayedWholeAfterTheReturn) {
    World world;
    HookLog log;
    LoggingSystem platform, later;
    platform.log = later.log = &log;
    platform.platform = true;
    world.AddSystem(&platform);
    world.AddSystem(&later);
    auto* ticker = world.CreateObject("T")->AddComponent<Ticker>();
    world.StepFrames(10);
    // The window is minimised: seen in the platform's input of frame 10.
    platform.onInput = [&] { world.SetPaused(true); };
    world.Step();
    EXPECT_EQ(world.FrameIndex(), 10);
    EXPECT_EQ(ticker->updates, 10);
    EXPECT_EQ(later.inputs, 10) << "the rest of the frame is not played";
    EXPECT_DOUBLE_EQ(Time::Now(), 9.0 / 60.0) << "the frame's time is put back";
    int looks = 0;
    platform.onInput = [&] {
        if (++looks == 5) world.SetPaused(false);  // restored, seen in a step taken while away
    };
    world.StepFrames(5);
    EXPECT_FALSE(world.IsPaused());
    EXPECT_EQ(ticker->updates, 10);
    platform.onInput = nullptr;
    world.Step();
    EXPECT_EQ(world.FrameIndex(), 11);
    EXPECT_EQ(ticker->updates, 11);
    EXPECT_DOUBLE_EQ(ticker->lastNow, 10.0 / 60.0);
    EXPECT_FLOAT_EQ(ticker->lastDelta, 1.0f / 60.0f);
    world.RemoveSystem(&platform);
    world.RemoveSystem(&later);
}
