/*
 * Runs tweens on a real World and reads the results back from transforms, a sprite colour and a
 * camera. The fixture gives each test a fresh world with one object. A test starts its tweens
 * first, and nothing moves until StepFrames advances the world. Checks come part-way, after the
 * end, or after the targets are destroyed.
 */
#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/RenderTweens.h"

using namespace Engine;

namespace {

struct RenderTweensTest : ::testing::Test {
    World world;
    GameObject* obj = world.CreateObject("Target");
};

}  // namespace

TEST_F(RenderTweensTest, ShortcutsDriveTheirTargetsToTheEnd) {
    GameObject* parent = world.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent->GetTransform().SetLocalRotation(30.0f);
    obj->GetTransform().SetParent(&parent->GetTransform());
    auto* sr = obj->AddComponent<SpriteRenderer>();
    auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
    GameObject* local = world.CreateObject("Local", parent);

    // Linear easing makes the half-way values plain means of start and end.
    const TweenDef def{.duration = 1.0f, .ease = Ease::Linear};
    TweenMove(obj, {1.0f, 2.0f, 0.0f}, def);
    TweenMoveLocal(local, {0.0f, 3.0f, 0.0f}, def);
    TweenScale(local, 2.0f, def);
    TweenRotate(obj, 90.0f, def);
    TweenFade(sr, 0.25f, def);
    TweenCameraSize(cam, 8.0f, def);
    world.StepFrames(31);  // half way (the tweens start in frame 0)
    // Alpha goes from 1 to 0.25, mean 0.625. Size 6.5 is the mean of 5 and 8, so this also relies
    // on the camera starting at 5.
    EXPECT_NEAR(sr->color.a, 0.625f, 1e-4);
    EXPECT_NEAR(cam->orthographicSize, 6.5f, 1e-4);
    world.StepFrames(40);

    const Vector3 p = obj->GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4);
    EXPECT_NEAR(p.y, 2.0f, 1e-4);
    EXPECT_NEAR(obj->GetTransform().Rotation(), 90.0f, 1e-4) << "world rotation, the parent's 30 included";
    // 90 in the world less the parent's 30 leaves 60.
    EXPECT_NEAR(obj->GetTransform().LocalRotation(), 60.0f, 1e-4);
    EXPECT_EQ(local->GetTransform().LocalPosition(), (Vector3{0.0f, 3.0f, 0.0f}));
    EXPECT_EQ(local->GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(sr->color, (Color{1.0f, 1.0f, 1.0f, 0.25f}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 8.0f);

    TweenColor(sr, Color::Hex(0xFF0000, 1.0f), def);
    world.StepFrames(61);
    EXPECT_EQ(sr->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(RenderTweensTest, PathAndPunchEndWhereTheyShould) {
    TweenPath(obj, {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}}, {.duration = 1.0f});
    // Set before the punch starts, so 5 is the rest angle that the swing is measured from.
    obj->GetTransform().SetLocalRotation(5.0f);
    float maxSwing = 0.0f;
    TweenPunchRotation(obj, 20.0f, {.duration = 0.5f})->OnUpdate([&] {
        maxSwing = std::max(maxSwing, std::abs(obj->GetTransform().LocalRotation() - 5.0f));
    });
    world.StepFrames(70);
    EXPECT_NEAR(obj->GetTransform().Position().x, 0.0f, 1e-4);
    EXPECT_NEAR(obj->GetTransform().Position().y, 1.0f, 1e-4);
    EXPECT_NEAR(obj->GetTransform().LocalRotation(), 5.0f, 1e-4) << "a punch settles back";
    EXPECT_GT(maxSwing, 5.0f);
    EXPECT_LE(maxSwing, 20.0f + 1e-3f);
}

TEST_F(RenderTweensTest, DestroyedTargetKillsTheTween) {
    auto* sr = world.CreateObject("Fading")->AddComponent<SpriteRenderer>();
    // The handles are kept so that the state can still be read once the targets are gone.
    TweenPtr move = TweenMove(obj, {5.0f, 0.0f, 0.0f}, {.duration = 1.0f});
    TweenPtr fade = TweenFade(sr, 0.0f, {.duration = 1.0f});
    bool completed = false;
    move->OnComplete([&] { completed = true; });
    world.StepFrames(10);
    world.Destroy(obj);
    world.Destroy(&sr->GetGameObject());
    // Ten frames plus these 80 outlast the one-second duration, so a tween left running would have
    // completed.
    world.StepFrames(80);
    EXPECT_EQ(move->GetState(), Tween::State::Killed);
    EXPECT_EQ(fade->GetState(), Tween::State::Killed);
    EXPECT_FALSE(completed);
}
