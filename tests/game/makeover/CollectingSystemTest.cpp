// The heart split against a plain reference over every amount, the collection's timing on the
// fixed step, the growing icon pool, and the camera flash series.
#include <gtest/gtest.h>

#include <vector>

#include "common/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/UiImage.h"
#include "engine/loop/World.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameData.h"
#include "game/makeover/CollectingSystem.h"
#include "game/makeover/ScreenFlash.h"

using Controller::CollectingSystem;
using namespace Engine;

namespace {

// The split written out from its rule: 11 to 200 hearts in icons of ceil(amount / 10), the last
// taking the remainder; otherwise one icon per heart.
std::vector<int> ReferenceSplit(int amount) {
    std::vector<int> values;
    if (amount > 10 && amount <= 200) {
        // Finds the smallest v with v * 10 >= amount, which is the rounded-up tenth without
        // floating point: for 25, 10 and 20 fall short and 30 does not, so v is 3.
        int v = 1;
        while (v * 10 < amount) ++v;
        for (int i = 0; i < amount / v; ++i) values.push_back(v);
        // Pushed even when it is 0. 25 gives eight icons of 3 and one of 1; 20 gives ten icons of
        // 2 and an eleventh worth nothing.
        values.push_back(amount % v);
    } else {
        for (int i = 0; i < amount; ++i) values.push_back(1);
    }
    return values;
}

// Rebuilds the list from the three functions the system offers: the last icon takes ValueLastStep,
// the others ValuePerStep. An amount of 0 has no steps and gives an empty list.
std::vector<int> Split(int amount) {
    const int count = CollectingSystem::StepCount(amount);
    std::vector<int> values;
    for (int k = 0; k < count; ++k) {
        values.push_back(k == count - 1 ? CollectingSystem::ValueLastStep(amount) : CollectingSystem::ValuePerStep(amount));
    }
    return values;
}

struct CollectingTest : ::testing::Test {
    World world;
    CollectingSystem* collecting = nullptr;
    std::vector<int> starts, steps;
    std::vector<bool> lasts;
    // The frame in which the collection completed, or -1 until then.
    int64_t completedAt = -1;

    void SetUp() override {
        GameObject* obj = world.CreateObject("Collecting");
        obj->SetActive(false);  // set up like a scene object: woken once its fields are set
        collecting = obj->AddComponent<CollectingSystem>();
        collecting->itemTemplate = [](World& w, Transform* parent) { return w.CreateObject("Heart", parent); };
        collecting->parent = &obj->GetTransform();
        // On the 60 Hz fixed step a flight lasts 30 frames and launches are 6 frames apart. Tests
        // may still change both before calling Collect.
        collecting->moveDuration = 0.5f;
        collecting->betweenTime = 0.1f;
        obj->SetActive(true);
    }
    // The first callback records launches with the last-icon flag, the second records arrivals,
    // and the third records completion, which does not wait for the arrivals.
    void Collect(int amount) {
        collecting->Collect(
            amount, {0, 0, 0}, {1, 2, 0},
            [this](int v, bool last) {
                starts.push_back(v);
                lasts.push_back(last);
            },
            [this](int v) { steps.push_back(v); }, [this] { completedAt = world.FrameIndex(); });
    }
    // An icon is active only while it flies, so counting active ones in the pool gives the number
    // in the air.
    [[nodiscard]] int Flying() const {
        int n = 0;
        for (const auto& icon : collecting->Items()) n += icon->ActiveSelf() ? 1 : 0;
        return n;
    }
};

int Sum(const std::vector<int>& v) {
    int s = 0;
    for (int x : v) s += x;
    return s;
}

}  // namespace

TEST(CollectingSplit, EveryAmountUpTo250MatchesTheRuleAndAddsUp) {
    for (int amount = 0; amount <= 250; ++amount) {
        const std::vector<int> split = Split(amount);
        EXPECT_EQ(split, ReferenceSplit(amount)) << amount;
        EXPECT_EQ(Sum(split), amount) << amount;
    }
    struct Row {
        int amount;
        std::vector<int> values;
    };
    // Rows on both sides of each limit: 10 and 201 use icons of 1, while 11 and 200 are split. 199
    // has a step of 20, so nine icons carry 180 and the last one 19.
    const Row rows[] = {
        {5, {1, 1, 1, 1, 1}},
        {10, std::vector<int>(10, 1)},
        {11, {2, 2, 2, 2, 2, 1}},
        {20, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0}},
        {25, {3, 3, 3, 3, 3, 3, 3, 3, 1}},
        {199, {20, 20, 20, 20, 20, 20, 20, 20, 20, 19}},
        {200, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 0}},
        {201, std::vector<int>(201, 1)},
    };
    for (const Row& r : rows) EXPECT_EQ(Split(r.amount), r.values) << r.amount;
}

TEST_F(CollectingTest, LaunchesAreSpacedAndCompletionComesAfterCountTimesTheSpacing) {
    const int64_t start = world.FrameIndex();
    Collect(20);  // eleven icons, the last worth 0
    EXPECT_EQ(Flying(), 1);  // the first launch before Collect returns
    // The second launch is due after 6 frames, so one step adds none.
    world.Step();
    EXPECT_EQ(starts.size(), 1u);
    // The eleventh icon leaves after about 60 frames and lands about 30 later, so 120 covers every
    // arrival.
    world.StepFrames(120);
    // 11 x 0.1 s = 66 frames; the last icon still flies then and arrives 0.5 s later.
    EXPECT_EQ(completedAt - start, 66);
    EXPECT_EQ(starts, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 0}));
    EXPECT_EQ(steps, starts);
    EXPECT_EQ(lasts, (std::vector<bool>{false, false, false, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CollectingTest, IconsStillFlyingAfterCompletionReportTheirArrival) {
    // Five icons complete after about 30 frames, when the last has been flying for about 6. The 60
    // frames below let the rest land, and their hearts must still be reported.
    Collect(5);
    while (completedAt < 0) world.Step();
    EXPECT_LT(steps.size(), 5u);
    world.StepFrames(60);
    EXPECT_EQ(Sum(steps), 5);
}

TEST_F(CollectingTest, NothingToCollectCompletesAtTheEndOfTheFrame) {
    world.Step();
    Collect(0);
    // Completion is not called from inside Collect even with nothing to do, so the caller can
    // finish its own setup first.
    EXPECT_EQ(completedAt, -1);
    world.Step();
    EXPECT_NE(completedAt, -1);  // at the end of the frame, none flew
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CollectingTest, MoreThanFiftyInFlightGrowsThePoolWhichKeepsTheExtraIcons) {
    ASSERT_EQ(collecting->Items().size(), 50u);
    // Flights of 10 s outlast the 260 frames (about 4.3 s) in which all 250 icons launch, so none
    // lands early and frees its place in the pool.
    collecting->moveDuration = 10.0f;
    collecting->betweenTime = 0.0f;  // one launch a frame
    Collect(250);  // 250 icons of 1
    world.StepFrames(260);
    EXPECT_EQ(collecting->Items().size(), 250u);
    EXPECT_EQ(Flying(), 250);
    // Longer than one flight, so the last icon has landed too. The pool keeps its grown size.
    world.StepSeconds(11.0);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(collecting->Items().size(), 250u);
    EXPECT_EQ(Sum(steps), 250);
}

// The same series with the reduce-flashing switch off and on: the shutter and the timing never
// change; with it on the bright flash never plays and the veil rises once, faintly.
TEST(ScreenFlashTest, ThreeFlashesEachWithTheShutterCompleteWithinOneAndAHalfSeconds) {
    TempFolder dir;
    // The reduce-flashing switch is stored in GameData, so a store has to be open before it is
    // set.
    Data::GameData::Open(dir.File("settings.db"));
    AudioSystem::Init({.output = AudioOutput::Silent});
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "bright");
        Data::GameData::SetReduceFlashing(reduced);
        World world;
        AudioFrameSystem audio;
        // The world is given the address of audio, which is declared later and so destroyed first.
        // The Shutdown at the end of the round runs before either is gone.
        world.AddSystem(&audio);
        auto* sound = world.CreateObject("SoundManager")->AddComponent<Core::SoundManager>();
        sound->soundInfos = Core::SoundManager::DefaultSoundInfos();
        GameObject* flashObj = world.CreateObject("Flash");
        auto* flash = flashObj->AddComponent<Controller::ScreenFlash>();
        flash->flash = flashObj->AddComponent<ParticleEffect>();
        flash->flash->playOnAwake = false;
        flash->flash->looping = false;
        // No steady emission and one particle per burst, so a flash shows as the particle count
        // going from 0 to 1.
        flash->flash->rate = 0.0f;
        flash->flash->burstCount = 1;
        flash->flash->duration = 0.1f;  // one cycle ends before the next flash
        flash->flash->lifetime = {0.1f, 0.1f};
        flash->flash->StopAndClear();  // made active: it started once with the defaults
        flash->softFlash = world.CreateObject("Veil")->AddComponent<UiImage>();
        flash->softFlash->color.a = 0.0f;
        world.Step();
        // Repeated because the length of a series may vary within its limits, and one run would
        // test a single value.
        for (int run = 0; run < 20; ++run) {
            const double start = Time::Now();
            double done = -1.0;
            int bursts = 0, rises = 0;
            float peak = 0.0f, lastAlpha = 0.0f;
            bool rising = false;
            flash->RandomFlash(3, [&] { done = Time::Now(); });
            EXPECT_TRUE(sound->IsPlaying(Core::SFX::Shooting));
            bool wasPlaying = false;
            // Goes on for at least 70 frames even when the series completes earlier, which gives
            // the veil time to fade out.
            for (int frames = 0; done < 0.0 || frames < 70; ++frames) {
                const bool playing = flash->flash->ParticleCount() > 0;
                // Counts only the change from no particles to some, so a flash that lasts several
                // frames counts once.
                if (playing && !wasPlaying) ++bursts;
                wasPlaying = playing;
                const float a = flash->softFlash->color.a;
                // Counts the start of each climb: an alpha of 0, 0.1, 0.2, 0.1, 0 is one rise. A
                // veil that pulsed with every flash would give three.
                if (a > lastAlpha && !rising) ++rises;
                rising = a > lastAlpha;
                lastAlpha = a;
                peak = std::max(peak, a);
                world.Step();
            }
            EXPECT_GE(done - start, 0.9 - 1e-9);
            // One frame of slack, since completion can only be noticed on a step.
            EXPECT_LE(done - start, 1.5 + 1.0 / 60.0);
            EXPECT_EQ(bursts, reduced ? 0 : 3);
            EXPECT_EQ(rises, reduced ? 1 : 0);
            EXPECT_LE(peak, Controller::ScreenFlash::kSoftAlpha + 1e-6f);
            EXPECT_FLOAT_EQ(lastAlpha, 0.0f);
        }
        double done = -1.0;
        // A series of no flashes still has to report completion by the next step, or a caller
        // waiting for it would hang.
        flash->RandomFlash(0, [&] { done = Time::Now(); });
        world.Step();
        EXPECT_GE(done, 0.0);
        world.Shutdown();
    }
    AudioSystem::Shutdown();
    Data::GameData::Close();
}
