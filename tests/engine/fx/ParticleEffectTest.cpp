/*
 * Runs ParticleEffect in a stepped World and checks particle counts, the emitting and playing
 * states, motion, repeatability and the quads that reach the renderer. Each test configures an
 * effect through Make, steps to chosen frames and compares with values worked out at 60 steps per
 * second. Random numbers come from one shared generator, which the fixture seeds before an effect
 * exists. The drawing test swaps the real backend for one that records quads.
 */
#include <gtest/gtest.h>

#include "engine/fx/ParticleEffect.h"
#include "engine/loop/World.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

// Keeps the quads of the last frame instead of drawing them.
struct RecordingBackend : RenderBackend {
    std::vector<std::array<Vertex, 4>> quads;
    // Clearing here means a frame that draws nothing leaves the list empty, which the end of the
    // drawing test relies on.
    void BeginFrame(Color) override { quads.clear(); }
    void DrawQuad(const Texture*, const std::array<Vertex, 4>& q) override { quads.push_back(q); }
    void SetClip(RectInt) override {}
    bool ReadPixels(Image&, RectInt) override { return false; }
    void Present() override {}
    [[nodiscard]] int Width() const override { return 100; }
    [[nodiscard]] int Height() const override { return 100; }
};

struct ParticleEffectTest : ::testing::Test {
    World world;
    // Points to the effect of the latest Make; once its object is destroyed it must not be used
    // until Make runs again.
    ParticleEffect* fx = nullptr;

    ParticleEffectTest() { Random::Seed(1234); }

    // The component starts playing when it is added (playOnAwake), so settings go in first.
    ParticleEffect* Make(std::function<void(ParticleEffect&)> setup, GameObject* parent = nullptr) {
        GameObject* o = world.CreateObject("Fx", parent);
        // While the object is inactive, adding the component does not start it. SetActive(true)
        // below then plays it with the finished settings, so a burst is there before the first
        // step.
        o->SetActive(false);
        fx = o->AddComponent<ParticleEffect>();
        setup(*fx);
        o->SetActive(true);
        return fx;
    }
    // Steps until frame `frame` has run.
    void RunThrough(int64_t frame) {
        while (world.FrameIndex() <= frame) world.Step();
    }
};

struct CountRow {
    int64_t frame;
    int alive;
    bool emitting;
    bool playing;
};

// Rows continue one run without a reset, so their frames must rise, and Make must have set `fx`
// first.
void ExpectRows(ParticleEffectTest& t, std::initializer_list<CountRow> rows) {
    for (const CountRow& r : rows) {
        t.RunThrough(r.frame);
        EXPECT_EQ(t.fx->ParticleCount(), r.alive) << "frame " << r.frame;
        EXPECT_EQ(t.fx->IsEmitting(), r.emitting) << "frame " << r.frame;
        EXPECT_EQ(t.fx->IsPlaying(), r.playing) << "frame " << r.frame;
    }
}

}  // namespace

TEST_F(ParticleEffectTest, RateEmissionReachesASteadyCountOnTheFixedStep) {
    // 10 per second living 1 s: one every 6 frames, each gone 60 frames after its birth.
    Make([](ParticleEffect& p) {
        p.rate = 10.0f;
        p.lifetime = {1.0f, 1.0f};
    });
    // At frame 60 the tenth particle is born. At 66 the eleventh arrives just as the first, born
    // at 6, dies, so the count stays at 10.
    ExpectRows(*this, {{5, 0, true, true}, {6, 1, true, true}, {59, 9, true, true}, {60, 10, true, true},
                       {66, 10, true, true}, {600, 10, true, true}});
}

TEST_F(ParticleEffectTest, OneShotBurstEndsWhenItsParticlesDie) {
    Make([](ParticleEffect& p) {
        p.rate = 0.0f;
        p.burstCount = 5;
        p.looping = false;
        p.duration = 0.5f;
        p.lifetime = {1.0f, 1.0f};
    });
    EXPECT_EQ(fx->ParticleCount(), 5) << "the burst fires on Play";
    // Emission ends after 0.5 s (frame 30), but the effect counts as playing until its last
    // particle dies at frame 60.
    ExpectRows(*this, {{29, 5, true, true}, {30, 5, false, true}, {59, 5, false, true}, {60, 0, false, false},
                       {90, 0, false, false}});
    fx->Play();  // plays again from the start
    EXPECT_EQ(fx->ParticleCount(), 5);
    EXPECT_TRUE(fx->IsEmitting());
}

TEST_F(ParticleEffectTest, LoopingBurstRepeatsEveryCycle) {
    Make([](ParticleEffect& p) {
        p.rate = 0.0f;
        p.burstCount = 3;
        p.duration = 0.5f;
        p.lifetime = {0.25f, 0.25f};
    });
    // A cycle is 30 frames and a life 15, so bursts at 0, 30 and 60 each leave an empty gap before
    // the next.
    ExpectRows(*this, {{14, 3, true, true}, {15, 0, true, true}, {30, 3, true, true}, {45, 0, true, true},
                       {60, 3, true, true}});
}

TEST_F(ParticleEffectTest, StopLetsParticlesFinishClearRemovesThem) {
    Make([](ParticleEffect& p) {
        p.rate = 10.0f;
        p.burstCount = 2;
        p.lifetime = {1.0f, 1.0f};
    });
    RunThrough(30);  // the burst of 2, plus one every 6 frames
    EXPECT_EQ(fx->ParticleCount(), 7);
    fx->Play();  // already emitting: no second burst
    EXPECT_EQ(fx->ParticleCount(), 7);
    fx->Stop();
    // Nothing is born after frame 30. The burst of 2 dies at 60, leaving 5; the last of those,
    // born at 30, dies at 90.
    ExpectRows(*this, {{40, 7, false, true}, {60, 5, false, true}, {90, 0, false, false}});

    fx->Play();
    RunThrough(100);
    EXPECT_GT(fx->ParticleCount(), 2);
    fx->Clear();
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_TRUE(fx->IsPlaying()) << "clearing does not stop the emission";
    fx->GetGameObject().SetActive(false);
    EXPECT_FALSE(fx->IsPlaying()) << "disabling stops and clears";
    fx->GetGameObject().SetActive(true);
    // Exactly the burst of 2: no particle from before the disabling survives.
    EXPECT_EQ(fx->ParticleCount(), 2) << "enabled again it plays on awake";
}

TEST_F(ParticleEffectTest, MaxParticlesCapsTheEmission) {
    Make([](ParticleEffect& p) {
        p.rate = 600.0f;
        p.maxParticles = 25;
        p.lifetime = {5.0f, 5.0f};
    });
    // At 10 births per step the cap is reached on the third step, and with a 5 s life no particle
    // dies to make room.
    RunThrough(60);
    EXPECT_EQ(fx->ParticleCount(), 25);
    // A direct Emit obeys the same cap.
    fx->Emit(10);
    EXPECT_EQ(fx->ParticleCount(), 25);
}

TEST_F(ParticleEffectTest, MotionFollowsSpeedDirectionGravityAndScale) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});  // 100 local units per world unit
    canvas->GetTransform().SetPosition({1.0f, 1.0f, 0.0f});
    Make([](ParticleEffect& p) {
        p.rate = 0.0f;
        p.burstCount = 4;
        p.looping = false;
        p.startSpeed = {200.0f, 200.0f};  // 2 world units per second
        p.direction = 0.0f;
        // No spread and equal range ends give all four particles one path, so the loop can expect
        // the same numbers of each.
        p.spreadAngle = 0.0f;
        p.gravity = {0.0f, -100.0f};      // 1 world unit per second squared
        p.startSize = {50.0f, 50.0f};
        p.lifetime = {2.0f, 2.0f};
    }, canvas);
    RunThrough(60);  // 1 s of motion after frame 0
    ASSERT_EQ(fx->ParticleCount(), 4);
    for (const auto& p : fx->Particles()) {
        // Particles are kept in world units: start 1 plus 2 units per second for 1 s is 3. The
        // size is likewise 50 * 0.01 = 0.5.
        EXPECT_NEAR(p.position.x, 3.0f, 1e-3);
        EXPECT_NEAR(p.position.y, 1.0f - 0.5f, 0.02f);  // s = g t^2 / 2, stepped
        EXPECT_NEAR(p.velocity.y, -1.0f, 1e-3);
        EXPECT_NEAR(p.size, 0.5f, 1e-5);
    }
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
    world.Step();  // every run below starts on a frame with a full step
    auto run = [this](uint64_t seed) {
        // Seeded before Make, because the burst already draws random numbers while Make activates
        // the object.
        Random::Seed(seed);
        Make([](ParticleEffect& p) {
            p.rate = 30.0f;
            p.burstCount = 3;
            p.startSpeed = {1.0f, 3.0f};
            p.lifetime = {0.5f, 1.5f};
            p.radius = 0.5f;
        });
        const int64_t start = world.FrameIndex();
        // Counted from the current frame, so each run has the same number of steps although the
        // world's frame index keeps growing.
        RunThrough(start + 45);
        std::vector<float> out;
        for (const auto& p : fx->Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.lifetime});
        // Removed at once, so an old effect cannot go on drawing from the shared generator during
        // the next run.
        world.DestroyImmediate(&fx->GetGameObject());
        return out;
    };
    const auto a = run(42), b = run(42), c = run(43);
    // Two empty results would compare equal and prove nothing.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(ParticleEffectTest, DrawsOneFadingQuadPerParticle) {
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move: the render system owns the backend from then on, and this pointer is
    // valid only while `render` lives.
    RecordingBackend* rec = backend.get();
    RenderSystem render(std::move(backend), /*drawEveryFrame=*/true);
    world.AddSystem(&render);
    world.CreateObject("Cam")->AddComponent<Camera>()->orthographicSize = 5.0f;  // 10 px per unit
    Make([](ParticleEffect& p) {
        p.rate = 0.0f;
        p.burstCount = 1;
        p.looping = false;
        p.startSpeed = {0.0f, 0.0f};
        p.startSize = {1.0f, 1.0f};
        p.endSizeFactor = 3.0f;
        p.lifetime = {1.0f, 1.0f};
        p.startColor = Color::Hex(0xFF8000);
    });
    struct Row {
        int64_t frame;
        float alpha;
        float widthPx;
    };
    // Alpha falls as 1 - t while the size grows from 1 to 3 units: at frame 45, t = 0.75 gives
    // alpha 0.25 and 1 + 2 * 0.75 = 2.5 units, or 25 px.
    for (const Row& r : {Row{0, 1.0f, 10.0f}, Row{30, 0.5f, 20.0f}, Row{45, 0.25f, 25.0f}}) {
        RunThrough(r.frame);
        // An ASSERT, since quads[0] is read next.
        ASSERT_EQ(rec->quads.size(), 1u) << "frame " << r.frame;
        const auto& q = rec->quads[0];
        EXPECT_NEAR(q[0].color.a, r.alpha, 1e-3) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(q[0].color.r, 1.0f);
        EXPECT_NEAR(q[1].screen.x - q[0].screen.x, r.widthPx, 1e-3) << "frame " << r.frame;
    }
    RunThrough(60);
    EXPECT_TRUE(rec->quads.empty());
    // The world outlives the local `render`, so it must let go of the address before this scope
    // ends.
    world.RemoveSystem(&render);
}
