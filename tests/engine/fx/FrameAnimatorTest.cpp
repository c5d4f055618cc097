/*
 * Steps a World frame by frame and checks which sprite the animator puts into the SpriteRenderer
 * and how its wobble moves the transform. The expected numbers rest on 60 steps per second. Time
 * only moves forward within a test, so rows are listed by rising frame.
 */
#include <gtest/gtest.h>

#include "engine/fx/FrameAnimator.h"
#include "engine/loop/World.h"

using namespace Engine;

namespace {

struct FrameAnimatorTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("Hands");
    // Members initialise in declaration order: the world must exist before the object, and the
    // object before its renderer.
    SpriteRenderer* renderer = obj->AddComponent<SpriteRenderer>();
    std::vector<SpritePtr> sprites;

    FrameAnimatorTest() {
        for (int i = 0; i < 3; ++i) {
            Image img(2, 2, 4, "wash_" + std::to_string(i));
            sprites.push_back(Sprite::Create(std::make_shared<Texture>(std::move(img))));
        }
    }
    // Includes `frame` itself, leaving FrameIndex() at frame + 1; a frame already passed steps
    // nothing.
    void RunThrough(int64_t frame) {
        while (world.FrameIndex() <= frame) world.Step();
    }
    // Gives -1 when the renderer holds none of the three sprites.
    [[nodiscard]] int Shown() const {
        for (size_t i = 0; i < sprites.size(); ++i) {
            if (renderer->sprite == sprites[i]) return int(i);
        }
        return -1;
    }
};

}  // namespace

TEST_F(FrameAnimatorTest, FramesAdvanceAtTheRateAndLoop) {
    auto* a = obj->AddComponent<FrameAnimator>();
    a->frames = sprites;
    a->frameRate = 10.0f;  // a new frame every 6 steps
    struct Row {
        int64_t frame;
        int shown;
    };
    // Frame 43 is in interval 43 / 6 = 7, and 7 mod 3 gives sprite 1.
    for (const Row& r : {Row{0, 0}, Row{5, 0}, Row{6, 1}, Row{12, 2}, Row{17, 2}, Row{18, 0}, Row{36, 0}, Row{43, 1}}) {
        RunThrough(r.frame);
        EXPECT_EQ(Shown(), r.shown) << "frame " << r.frame;
    }
    a->loop = false;
    // Looping would show sprite 1 here (100 / 6 = 16, 16 mod 3 = 1), so a 2 proves the hold.
    RunThrough(100);
    EXPECT_EQ(Shown(), 2) << "a sequence that does not loop holds its last frame";
}

TEST_F(FrameAnimatorTest, RestartAndReEnableBeginAtTheFirstFrame) {
    auto* a = obj->AddComponent<FrameAnimator>();
    a->frames = sprites;
    a->frameRate = 10.0f;
    RunThrough(8);
    ASSERT_EQ(Shown(), 1);
    a->Restart();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(a->PlayTime(), 0.0);
    // Without the restart, frame 14 would show sprite 2.
    RunThrough(14);  // 6 steps after the restart
    EXPECT_EQ(Shown(), 1);

    a->SetEnabled(false);
    RunThrough(40);
    EXPECT_EQ(Shown(), 1) << "a disabled animator holds still";
    a->SetEnabled(true);
    // No step runs in between: enabling itself sets the first sprite.
    EXPECT_EQ(Shown(), 0);
}

TEST_F(FrameAnimatorTest, WobbleSwingsAroundTheRestPoseAndPutsItBack) {
    obj->GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    obj->GetTransform().SetLocalRotation(10.0f);
    auto* a = obj->AddComponent<FrameAnimator>();
    a->wobble = {.offset = {0.5f, 0.0f}, .scale = 0.1f, .rotation = 20.0f, .frequency = 1.0f};
    struct Row {
        int64_t frame;
        float x, scale, rotation;
    };
    // sin(2 pi t): 1 at t = 0.25 s (frame 15), 0 at 0.5 s, -1 at 0.75 s.
    for (const Row& r : {Row{15, 1.5f, 1.1f, 30.0f}, Row{30, 1.0f, 1.0f, 10.0f}, Row{45, 0.5f, 0.9f, -10.0f}}) {
        RunThrough(r.frame);
        const Transform& t = obj->GetTransform();
        EXPECT_NEAR(t.LocalPosition().x, r.x, 1e-4) << "frame " << r.frame;
        EXPECT_FLOAT_EQ(t.LocalPosition().y, 2.0f);
        EXPECT_NEAR(t.LocalScale().x, r.scale, 1e-4) << "frame " << r.frame;
        EXPECT_NEAR(t.LocalRotation(), r.rotation, 1e-3) << "frame " << r.frame;
    }
    // At frame 50 the sine is about -0.87, so the pose is well away from rest when the animator is
    // disabled.
    RunThrough(50);
    a->SetEnabled(false);
    EXPECT_EQ(obj->GetTransform().LocalPosition(), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(obj->GetTransform().LocalScale(), Vector3::One());
    EXPECT_FLOAT_EQ(obj->GetTransform().LocalRotation(), 10.0f);
}
