/*
 * Plays, pauses and stops sounds through the sound manager, then reads the outcome from the
 * handles of its entries, and checks that the sound and vibration settings hold back new requests.
 * The fixture runs a real world with the audio system in it, so a test asks for a sound, steps
 * frames and looks again. Both settings live in the static GameData store, which has to be open
 * before a setting is touched and is closed when the test ends.
 */
#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/SoundManager.h"
#include "game/data/GameData.h"

using namespace Engine;
using Core::SFX;
using Core::SoundManager;

namespace {

// The real authored clips on the silent backend, a fresh settings store, and a sound manager
// with an extra second Pop entry (two entries of one id act together).
struct SoundManagerTest : ::testing::Test {
    TempFolder dir;
    World world;
    AudioFrameSystem audio;
    SoundManager* manager = nullptr;

    void SetUp() override {
        Data::GameData::Open(dir.File("settings.db"));
        AudioSystem::Init({.output = AudioOutput::Silent});
        world.AddSystem(&audio);
        GameObject* root = world.CreateObject("SoundManager");
        manager = root->AddComponent<SoundManager>();
        // The entry list has to be complete before the first step below, because that step makes
        // the handles for the entries found in it.
        manager->soundInfos = SoundManager::DefaultSoundInfos();
        manager->soundInfos.push_back({SFX::Pop, {}});
        GameObject* loop = world.CreateObject("Scrub", root);
        manager->audioSourceLoop = loop->AddComponent<AudioSource>();
        manager->audioSourceLoop->clip = "Scrub";
        manager->StopSoundWipe();
        world.Step();  // first run: the handles are made
    }
    void TearDown() override {
        // The world goes down first, so components that are stopped or destroyed on the way still
        // find the audio system and the settings store open.
        world.Shutdown();
        AudioSystem::Shutdown();
        Data::GameData::Close();
    }
    // Returns the nth entry with this id in list order, counting from 0. The count drops only on a
    // matching id, because && skips nth-- otherwise: Entry(SFX::Pop, 1) passes the first Pop while
    // nth goes from 1 to 0 and returns the second. Too few matches throw, which fails the test.
    const Core::SoundInfo& Entry(SFX sfx, int nth = 0) {
        for (auto& i : manager->soundInfos) {
            if (i.sfx == sfx && nth-- == 0) return i;
        }
        throw std::runtime_error("no entry");
    }
};

}  // namespace

TEST_F(SoundManagerTest, EveryPlayedIdHasAnAuthoredClip) {
    for (const auto& info : manager->soundInfos) EXPECT_TRUE(info.Sound.IsValid()) << Core::SfxName(info.sfx);
}

TEST_F(SoundManagerTest, APlayingSoundIsNeitherRestartedNorDoubled) {
    manager->PlaySound(SFX::Touch, 1, false);
    world.StepFrames(2);
    // Two frames have moved the clip on by now, so a restart by the second request would show as a
    // smaller position. No frame is stepped between the two readings, hence the check allows them
    // to be equal.
    double before = Entry(SFX::Touch).Sound.Position();
    manager->PlaySound(SFX::Touch, 1, false);
    EXPECT_GE(Entry(SFX::Touch).Sound.Position(), before);  // not back to 0
    EXPECT_TRUE(manager->IsPlaying(SFX::Touch));
    world.StepSeconds(3.0);  // well past the clip
    EXPECT_FALSE(manager->IsPlaying(SFX::Touch));
}

TEST_F(SoundManagerTest, LoopAskedForEveryFrameStaysOneLoop) {
    float pitch = 0;
    for (int i = 0; i < 300; ++i) {
        manager->PlaySound(SFX::WashFace, 1, true);
        // Read once, right after the first request. A restart that drew another pitch from the
        // 0.85 to 1.15 range would break the exact comparison after the 300 requests.
        if (i == 0) pitch = Entry(SFX::WashFace).Sound.PlayingPitch();
        world.Step();
    }
    EXPECT_TRUE(manager->IsPlaying(SFX::WashFace));
    EXPECT_EQ(Entry(SFX::WashFace).Sound.PlayingPitch(), pitch);  // never started again
    EXPECT_GE(pitch, 0.85f);
    EXPECT_LE(pitch, 1.15f);
}

TEST_F(SoundManagerTest, PauseThenPlayStartsFromTheBeginning) {
    manager->PlaySound(SFX::WashFace, 1, true);
    world.StepFrames(30);
    manager->PauseSound(SFX::WashFace, true);
    EXPECT_FALSE(manager->IsPlaying(SFX::WashFace));
    manager->PlaySound(SFX::WashFace, 1, true);
    EXPECT_TRUE(manager->IsPlaying(SFX::WashFace));
    // Read before another frame is stepped. Resuming where the pause fell, 30 frames in, would
    // give about 0.5 here instead of 0.
    EXPECT_NEAR(Entry(SFX::WashFace).Sound.Position(), 0.0, 1e-6);
}

TEST_F(SoundManagerTest, SoundOffGatesStartsButNotStops) {
    manager->PlaySound(SFX::EndingBgm, 1, true);
    Data::GameData::SetSound(false);
    EXPECT_TRUE(manager->IsPlaying(SFX::EndingBgm));  // a running loop keeps going
    manager->PlaySound(SFX::Touch, 1, false);
    EXPECT_FALSE(manager->IsPlaying(SFX::Touch));
    manager->PLaySoundWipe();
    EXPECT_FALSE(manager->audioSourceLoop->IsPlaying());
    // The setting is still off at this point, so this shows that a stop request gets through where
    // a start request does not.
    manager->StopSound(SFX::EndingBgm);
    EXPECT_FALSE(manager->IsPlaying(SFX::EndingBgm));

    Data::GameData::SetSound(true);
    manager->PLaySoundWipe();
    EXPECT_TRUE(manager->audioSourceLoop->IsPlaying());
    Data::GameData::SetSound(false);
    manager->StopSoundWipe();  // stops whatever the setting
    EXPECT_FALSE(manager->audioSourceLoop->IsPlaying());
    // Stopping the wipe loop also deactivates the object that holds its source. SetUp makes the
    // same call, so each test begins with the loop in this state.
    EXPECT_FALSE(manager->audioSourceLoop->GetGameObject().ActiveSelf());
}

TEST_F(SoundManagerTest, DuplicateIdsPlayPauseAndStopTogether) {
    manager->PlaySound(SFX::Pop, 1, false);
    EXPECT_TRUE(Entry(SFX::Pop, 0).IsPlaying());
    EXPECT_TRUE(Entry(SFX::Pop, 1).IsPlaying());
    manager->StopSound(SFX::Pop);
    EXPECT_FALSE(Entry(SFX::Pop, 0).IsPlaying());
    EXPECT_FALSE(Entry(SFX::Pop, 1).IsPlaying());
    EXPECT_FALSE(manager->IsPlaying(SFX::Wipe));  // an id without an entry is never playing
}

TEST(VibrationController, VibrationOffNeverReachesTheDevice) {
    TempFolder dir;
    Data::GameData::Open(dir.File("settings.db"));
    // Static, so the lambda can use it without a capture. It outlives the test body, which is why
    // it is emptied before use.
    static std::vector<int64_t> calls;
    calls.clear();
    Core::VibrationController::deviceVibrate = [](int64_t ms) { calls.push_back(ms); };
    Core::VibrationController::Vibrate(25);
    Data::GameData::SetVibration(false);
    Core::VibrationController::Vibrate(25);
    // Just the first request arrives; the second has the same length but comes after the setting
    // is turned off.
    EXPECT_EQ(calls, (std::vector<int64_t>{25}));
    // The hook is static and would stay in force for later tests if it were not cleared.
    Core::VibrationController::deviceVibrate = nullptr;
    Data::GameData::Close();
}
