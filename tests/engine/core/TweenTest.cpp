/*
 * Checks tween timing, values and states against exact frames at 60 steps per second. Tweens read
 * and write a plain variable through a getter and a setter, while their callbacks log the frame
 * they fire on. A tween made between steps counts from the last frame run, and one made during a
 * step counts from that frame, so each duration converts straight into a frame number.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"

using namespace Engine;

namespace {

struct TweenTest : ::testing::Test {
    float value = 0.0f;
    std::vector<std::string> events;
    World world;

    // Tweens the fixture's value from whatever it holds to end. The null target ties the tween to
    // no object's life, so it runs until it completes or is killed.
    TweenPtr MakeFloat(float end, TweenDef def) {
        auto t = Tween::To<float>(nullptr, [this] { return value; }, [this](float v) { value = v; }, end, def);
        t->OnStart([this] { events.push_back("start@" + std::to_string(Time::FrameCount())); });
        t->OnComplete([this] { events.push_back("complete@" + std::to_string(Time::FrameCount())); });
        return t;
    }
};

struct Row {
    int frame;
    float value;
    Tween::State state;
};

}  // namespace

TEST_F(TweenTest, DelayThenLinearRunHitsExactFrames) {
    world.Step();  // frame 0
    auto t = MakeFloat(1.0f, {.duration = 2.0f, .delay = 1.0f, .ease = Ease::Linear});
    // Made after frame 0's step, it counts its time from frame 0.
    const Row rows[] = {
        {1, 0.0f, Tween::State::Waiting},  {59, 0.0f, Tween::State::Waiting}, {60, 0.0f, Tween::State::Running},
        {120, 0.5f, Tween::State::Running}, {179, 0.99166f, Tween::State::Running},
        {180, 1.0f, Tween::State::Completed}, {240, 1.0f, Tween::State::Completed},
    };
    // The delay ends on frame 60, where the tween is running but has not moved yet. After that the
    // value is (frame - 60) / 120: 0.5 on frame 120, 119 / 120 on frame 179, and 1 on frame 180.
    for (const Row& r : rows) {
        while (world.FrameIndex() <= r.frame) world.Step();
        EXPECT_NEAR(value, r.value, 1e-4) << "frame " << r.frame;
        EXPECT_EQ(t->GetState(), r.state) << "frame " << r.frame;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"start@60", "complete@180"}));
}

TEST_F(TweenTest, ChainMadeInCallbacksKeepsExactFrames) {
    // The loading timetable: 1 s delay + 2 s, then 2 s, then 0.5 s, each made in the previous
    // one's completion, starting from a first-run step in frame 0.
    std::vector<int64_t> done;
    struct Starter : Component {
        std::function<void()> run;
        void Start() override { run(); }
    };
    auto* s = world.CreateObject("S")->AddComponent<Starter>();
    // Set after the component is added but before the first step, which calls Start; an empty
    // function would throw there.
    s->run = [&] {
        MakeFloat(0.6f, {.duration = 2.0f, .delay = 1.0f})->OnComplete([&] {
            done.push_back(Time::FrameCount());
            MakeFloat(0.8f, {.duration = 2.0f})->OnComplete([&] {
                done.push_back(Time::FrameCount());
                MakeFloat(1.0f, {.duration = 0.5f})->OnComplete([&] { done.push_back(Time::FrameCount()); });
            });
        });
    };
    world.StepFrames(400);
    // Each follow-up counts from the frame of the completion that made it, so no frame is lost
    // between links: (1 + 2) * 60 = 180, then + 120 = 300, then + 30 = 330.
    EXPECT_EQ(done, (std::vector<int64_t>{180, 300, 330}));
}

TEST_F(TweenTest, MadeDuringAFrameStartsInThatFrame) {
    world.Step();
    struct Maker : Component {
        TweenTest* t;
        void Update() override {
            // Made in the middle of frame 5, the tween already starts in it and completes 60
            // frames later, on 65.
            if (Time::FrameCount() == 5) t->MakeFloat(1.0f, {.duration = 1.0f});
        }
    };
    world.CreateObject("M")->AddComponent<Maker>()->t = this;
    world.StepFrames(70);
    EXPECT_EQ(events, (std::vector<std::string>{"start@5", "complete@65"}));
}

TEST_F(TweenTest, LoopsAndYoyo) {
    world.Step();
    auto t = MakeFloat(1.0f, {.duration = 1.0f, .ease = Ease::Linear, .loops = 3, .loopType = LoopType::Yoyo});
    world.StepFrames(90);  // 1.5 s in: halfway back down
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // After 90 of the 180 frames one loop is complete and the second, running backwards, is half
    // done.
    EXPECT_EQ(t->CompletedLoops(), 1);
    world.StepFrames(150);
    EXPECT_EQ(t->GetState(), Tween::State::Completed);
    EXPECT_NEAR(value, 1.0f, 1e-4);  // three loops end on the way up
    EXPECT_EQ(events.size(), 2u);    // complete fired once, after the last loop
}

TEST_F(TweenTest, KillNeverCompletesAndIsANoOpOnFinishedTweens) {
    world.Step();
    auto t = MakeFloat(1.0f, {.duration = 1.0f});
    world.StepFrames(30);
    t->Kill();
    // Compared exactly below: a killed tween stays where it was, neither jumping to its end nor
    // going back to its start.
    float held = value;
    world.StepFrames(60);
    EXPECT_EQ(value, held);
    EXPECT_EQ(t->GetState(), Tween::State::Killed);

    auto u = MakeFloat(2.0f, {.duration = 0.1f});
    // A tenth of a second is six frames, so the tween is finished well before the Kill that
    // follows.
    world.StepFrames(10);
    EXPECT_EQ(u->GetState(), Tween::State::Completed);
    u->Kill();
    EXPECT_EQ(u->GetState(), Tween::State::Completed);
    // The one completion belongs to u; the killed tween must not have added its own.
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("complete", 0) == 0; }), 1);
}

TEST_F(TweenTest, KillInsideItsOwnCallbacks) {
    world.Step();
    TweenPtr t;
    int updates = 0;
    t = MakeFloat(1.0f, {.duration = 1.0f});
    t->OnUpdate([&] {
        if (++updates == 3) t->Kill();
    });
    world.StepFrames(120);
    // Killing from within an update takes effect at once: of 120 frames, none after the third
    // calls back.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(t->GetState(), Tween::State::Killed);

    TweenPtr c = MakeFloat(1.0f, {.duration = 0.1f});
    // By the time this callback runs the tween counts as completed, so the Kill changes nothing
    // and the rest of the callback still runs.
    c->OnComplete([&] { c->Kill(); events.push_back("inner"); });
    world.StepFrames(10);
    EXPECT_EQ(c->GetState(), Tween::State::Completed);
    EXPECT_EQ(events.back(), "inner");
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    world.Step();
    auto t = MakeFloat(1.0f, {.duration = 1.0f, .ease = Ease::Linear});
    world.StepFrames(30);  // 0.5 s
    t->Pause();
    world.StepFrames(100);
    EXPECT_NEAR(value, 0.5f, 1e-4);
    t->Play();
    // Paused frames do not count: 30 before and 30 after make up the full 60, although 160 have
    // passed.
    world.StepFrames(30);
    EXPECT_EQ(t->GetState(), Tween::State::Completed);
}

TEST_F(TweenTest, TweenOfADeadTargetIsKilled) {
    GameObject* o = world.CreateObject("Target");
    // Built directly because MakeFloat passes no target, and here the tween must follow the
    // object's life.
    auto t = Tween::To<float>(o->GetLife(), [this] { return value; }, [this](float v) { value = v; }, 1.0f, {.duration = 1.0f});
    world.StepFrames(10);
    world.Destroy(o);
    // The destroy takes effect at the end of this step, so the held value is read only afterwards.
    world.Step();
    float held = value;
    world.StepFrames(10);
    EXPECT_EQ(t->GetState(), Tween::State::Killed);
    EXPECT_EQ(value, held);
}

TEST_F(TweenTest, IntCounterAndDefaultEaseIsOutQuad) {
    int coins = 0;
    world.Step();
    // The returned handle is dropped, and the tween runs on without it.
    Tween::To<int>(nullptr, [&] { return coins; }, [&](int v) { coins = v; }, 100, {.duration = 1.0f});
    world.StepFrames(30);  // t = 0.5 -> OutQuad 0.75
    // 1 - (1 - 0.5)^2 = 0.75, so the counter stands at 75 of 100 halfway through.
    EXPECT_EQ(coins, 75);
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(Evaluate(Ease::Default, t), 1 - (1 - t) * (1 - t));
}

TEST_F(TweenTest, PathPassesThroughItsPointsAndPunchReturnsHome) {
    Vector3 p{};
    world.Step();
    // The path begins at the getter's current value, the origin, so the two listed points are the
    // middle and the end.
    Tween::Path(nullptr, [&] { return p; }, [&](Vector3 v) { p = v; }, {{1, 1, 0}, {2, 0, 0}},
                {.duration = 1.0f, .ease = Ease::Linear});
    float angle = 10.0f;
    float maxSwing = 0.0f;
    // The setter also records the furthest swing above the resting 10, as the final value alone
    // would not show that the punch moved at all.
    auto punch = Tween::Punch(nullptr, [&] { return angle; }, [&](float v) { angle = v; maxSwing = std::max(maxSwing, v - 10.0f); },
                              20.0f, {.duration = 0.5f});
    bool nearMiddle = false;
    for (int i = 0; i < 61; ++i) {
        world.Step();
        // Looked at on every frame, because the path is near its middle point only briefly.
        if (Distance(p, {1, 1, 0}) < 0.05f) nearMiddle = true;
    }
    EXPECT_TRUE(nearMiddle);
    EXPECT_NEAR(p.x, 2.0f, 1e-4);
    EXPECT_NEAR(p.y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(angle, 10.0f);
    EXPECT_GT(maxSwing, 10.0f);
    EXPECT_LE(maxSwing, 20.0f);
}
