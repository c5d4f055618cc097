#include <gtest/gtest.h>

#include <cmath>

#include "RigFixture.h"

using namespace Engine;
using namespace SkeletonTest;

namespace {

constexpr float kStep = 1.0f / 60.0f;

struct AnimationStateTest : ::testing::Test {
    std::shared_ptr<const SkeletonData> data = LoadRig();
    Skeleton skeleton{data};
    AnimationState state{data};
    int frame = 0;
    std::vector<std::string> completions;  // "<frame> <animation>"

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            state.Update(kStep);
            state.Apply(skeleton);
        }
    }
    void Record(const std::shared_ptr<TrackEntry>& e) {
        e->Complete.Add([this](TrackEntry& t) { completions.push_back(std::to_string(frame) + " " + t.AnimationName()); });
    }
    // Local rotation relative to the setup pose.
    float Rotation(const char* bone) {
        const Bone& b = *skeleton.FindBone(bone);
        return b.rotation - b.data->rotation;
    }
};

}  // namespace

TEST_F(AnimationStateTest, EmptyTrackHasNoName) {
    EXPECT_EQ(state.CurrentAnimationName(), "");
    EXPECT_EQ(state.Current(), nullptr);
    state.Update(kStep);  // nothing to do, nothing breaks
    state.Apply(skeleton);
    state.SetAnimation("wave", false);
    EXPECT_EQ(state.CurrentAnimationName(), "wave");
    state.ClearTrack();
    EXPECT_EQ(state.CurrentAnimationName(), "");
    state.ClearTrack();
    EXPECT_EQ(state.CurrentAnimationName(), "");
}

TEST_F(AnimationStateTest, PlaysCompleteAtTheirEnds) {
    struct Row {
        const char* animation;
        bool loop;
        float step;
        int frames;
        std::vector<int> completedOn;
    };
    const Row rows[] = {
        {"one_second", false, kStep, 150, {60}},
        {"half_second", true, kStep, 100, {30, 60, 90}},
        // Three 0.1 s steps add up to a hair less than 0.3 s: still the end.
        {"three_tenths", false, 0.1f, 5, {3}},
        {"three_tenths", true, 0.1f, 7, {3, 6}},
    };
    for (const Row& r : rows) {
        auto e = state.SetAnimation(r.animation, r.loop);
        std::vector<int> completedOn;
        int n = 0;
        e->Complete.Add([&](TrackEntry&) { completedOn.push_back(n); });
        for (n = 1; n <= r.frames; ++n) state.Update(r.step);
        EXPECT_EQ(completedOn, r.completedOn) << r.animation << (r.loop ? " looping" : "");
    }
    state.SetAnimation("one_second", false);
    Frames(90);
    EXPECT_FLOAT_EQ(Rotation("arm"), 10.0f);  // held at the last key
    EXPECT_EQ(state.CurrentAnimationName(), "one_second");
}

TEST_F(AnimationStateTest, CompletionsRaiseTheEntryThenTheState) {
    auto e = state.SetAnimation("half_second", true);
    // The entry's handlers first, then the state's.
    e->Complete.Add([&](TrackEntry&) { completions.push_back(std::to_string(frame) + " entry"); });
    state.Complete.Add([&](TrackEntry& t) {
        EXPECT_EQ(&t, e.get());
        completions.push_back(std::to_string(frame) + " state");
    });
    Frames(61);
    EXPECT_EQ(completions, (std::vector<std::string>{"30 entry", "30 state", "60 entry", "60 state"}));

    // A step over two and a half loops completes twice.
    completions.clear();
    frame = 0;
    state.Update(1.25f);
    EXPECT_EQ(completions, (std::vector<std::string>{"0 entry", "0 state", "0 entry", "0 state"}));
}

TEST_F(AnimationStateTest, CompletionCallbacksChainPoses) {
    // The makeover's pose chain: into a pose, back out, then idle for good.
    bool canRunRandomAnim = false;
    auto start = state.SetAnimation("idle_to_pose1", false);
    Record(start);
    start->Complete.Add([&](TrackEntry&) {
        auto back = state.SetAnimation("pose1_to_idle", false);
        Record(back);
        back->Complete.Add([&](TrackEntry&) {
            Record(state.SetAnimation("idle", true));
            canRunRandomAnim = true;
        });
    });
    Frames(29);
    EXPECT_EQ(state.CurrentAnimationName(), "idle_to_pose1");
    EXPECT_FLOAT_EQ(Rotation("arm"), 40.0f);
    Frames(1);
    EXPECT_EQ(state.CurrentAnimationName(), "pose1_to_idle");
    EXPECT_FALSE(canRunRandomAnim);
    Frames(15);
    EXPECT_TRUE(canRunRandomAnim);
    EXPECT_EQ(state.CurrentAnimationName(), "idle");
    Frames(60);
    EXPECT_EQ(completions, (std::vector<std::string>{"30 idle_to_pose1", "45 pose1_to_idle", "105 idle"}));
    EXPECT_FLOAT_EQ(Rotation("arm"), 0.0f);  // idle does not key the arm: back to setup
}

TEST_F(AnimationStateTest, ReplacedPlaysNeverComplete) {
    auto first = state.SetAnimation("half_second", true);
    Record(first);
    // A handler that replaces its own looping entry stops the remaining loops of the step.
    first->Complete.Add([&](TrackEntry&) { state.SetAnimation("one_second", false); });
    state.Update(1.25f);
    EXPECT_EQ(completions, (std::vector<std::string>{"0 half_second"}));
    Record(state.Current());
    Frames(59);
    EXPECT_EQ(completions.size(), 1u);  // the new entry started at 0 and has 59 frames
    Frames(1);
    EXPECT_EQ(completions.back(), "60 one_second");

    auto held = state.SetAnimation("one_second", false);
    Record(held);
    Frames(30);
    state.SetAnimation("wave", false);
    Frames(60);
    EXPECT_EQ(completions.size(), 2u);
    EXPECT_EQ(held->AnimationName(), "one_second");  // still readable after being replaced
}

TEST_F(AnimationStateTest, KeysInterpolateLinearlyOrStep) {
    struct Row {
        float time;
        float rotation;
    };
    // wave: 0 -> 90 linear over the first second, holds 90 (stepped) until 2 s, then 0.
    const Row rows[] = {{0, 0}, {0.25f, 22.5f}, {0.5f, 45}, {1, 90}, {1.5f, 90}, {1.99f, 90}, {2, 0}, {3, 0}};
    for (const Row& r : rows) {
        state.SetAnimation("wave", false);
        state.Update(r.time);
        state.Apply(skeleton);
        EXPECT_NEAR(Rotation("arm"), r.rotation, 1e-3) << "t=" << r.time;
    }
    auto loop = state.SetAnimation("wave", true);
    state.Update(2.5f);  // wraps to 0.5 s
    state.Apply(skeleton);
    EXPECT_NEAR(Rotation("arm"), 45.0f, 1e-3);
    EXPECT_NEAR(loop->TrackTime(), 2.5, 1e-6);
}

TEST_F(AnimationStateTest, CrossfadeBlendsBoneAndSlotValues) {
    state.SetAnimation("pose1", true);
    Frames(1);
    EXPECT_FLOAT_EQ(Rotation("arm"), 30.0f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->scaleX, 1.5f * 2.0f);

    auto e = state.SetAnimation("pose2", false);
    e->mixDuration = 0.2f;
    Frames(6);  // 0.1 s: halfway
    const BoneData& torso = *skeleton.FindBone("torso")->data;
    EXPECT_NEAR(Rotation("arm"), 60.0f, 1e-3);                       // 30 -> 90
    EXPECT_NEAR(skeleton.FindBone("torso")->x, torso.x + 0.5f, 1e-4);  // setup -> +1
    EXPECT_NEAR(skeleton.FindBone("torso")->y, torso.y - 1.0f, 1e-4);
    EXPECT_NEAR(skeleton.FindBone("head")->scaleX, 1.5f * 1.5f, 1e-4);  // x2 -> setup
    const Color setupFace = data->Slots()[size_t(data->FindSlotIndex("face"))].color;
    EXPECT_NEAR(skeleton.FindSlot("face")->color.r, setupFace.r * 0.5f, 1e-4);  // black -> setup
    EXPECT_EQ(skeleton.FindSlot("eyes")->AttachmentKey(), "eyes_closed");    // the new play's switch
    EXPECT_NE(e->MixingFrom(), nullptr);

    Frames(6);  // the fade is over
    EXPECT_EQ(e->MixingFrom(), nullptr);
    EXPECT_NEAR(Rotation("arm"), 90.0f, 1e-4);
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->scaleX, 1.5f);  // only the old play keyed it
    EXPECT_EQ(skeleton.FindSlot("face")->color, setupFace);
}

TEST_F(AnimationStateTest, CrossfadeTurnsTheShortWay) {
    state.SetDefaultMix(0.2f);
    state.SetAnimation("turn_left", false);  // nothing to fade from: at 170 at once
    Frames(1);
    EXPECT_NEAR(Rotation("arm"), 170.0f, 1e-3);
    state.SetAnimation("turn_right", false);
    Frames(6);
    const float r = Rotation("arm") * kPi / 180.0f;  // 180 degrees, not 0
    EXPECT_NEAR(std::cos(r), -1.0f, 1e-4);
}

TEST_F(AnimationStateTest, ACutOrAClearedTrackReturnsOldPropertiesToSetup) {
    state.SetAnimation("pose1", true);
    Frames(1);
    state.SetAnimation("pose2", true);  // mix 0: a cut
    state.Apply(skeleton);  // the new play applies before any update
    EXPECT_FLOAT_EQ(skeleton.FindBone("head")->scaleX, 1.5f);
    EXPECT_FLOAT_EQ(Rotation("arm"), 90.0f);

    state.ClearTrack();
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(Rotation("arm"), 0.0f);
    EXPECT_FLOAT_EQ(skeleton.FindBone("torso")->x, skeleton.FindBone("torso")->data->x);
    EXPECT_EQ(skeleton.FindSlot("eyes")->AttachmentKey(), "eyes");
}

TEST_F(AnimationStateTest, ApplyOnceAfterASkinChangeShowsTheCurrentPose) {
    // The rig's skin rebuild: set the skin, reset the slots, apply the state once.
    state.SetAnimation("blink", true);
    Frames(33);  // 0.55 s: eyes closed
    Skin look("skin");
    look.AddSkin(*data->FindSkin("Mat/EY1"));
    skeleton.SetSkin(&look);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "ey1_open");
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("eyes")->GetAttachment()->name, "ey1_shut");
}
