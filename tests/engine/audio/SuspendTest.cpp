// The app away and back: the output falls silent with every sound holding where it is, and the
// return restores exactly what was playing and what was paused.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "AudioFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"

using namespace Engine;

namespace {

class SilentSuspend : public AudioTest::SilentAudio {};

// SDL_mixer on SDL's "dummy" audio driver: a real mixer and its channels, no sound card.
class MixerSuspend : public AudioTest::SilentAudio {
protected:
    void SetUp() override {
        AudioTest::SilentAudio::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioDef def;
        def.output = AudioOutput::Auto;
        def.assetsDir = _dir.Path();
        AudioSystem::Init(def);
        AudioSystem::Update(0.0);
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        unsetenv("SDL_AUDIODRIVER");
    }
};

}  // namespace

TEST_F(SilentSuspend, TheFrameLoopSilencesTheOutputWhileAwayAndSoundsKeepTheirState) {
    MusicTrack music({.clip = "BGM", .volume = 1.0f, .loop = true, .fadeOutSeconds = 0.5f});
    music.Play();
    Sound touch("Touch");
    touch.Play();
    Run(6);
    touch.Pause();
    World world;
    AudioFrameSystem frame;
    world.AddSystem(&frame);
    world.SetPaused(true);
    EXPECT_TRUE(AudioSystem::IsSuspended());
    const double heard = music.GetSound().Position();
    world.StepFrames(600);
    EXPECT_DOUBLE_EQ(music.GetSound().Position(), heard) << "audio time stands still while away";
    EXPECT_TRUE(music.IsPlaying());  // its own state: it plays on at the return
    EXPECT_TRUE(touch.IsPaused());
    world.SetPaused(false);
    EXPECT_FALSE(AudioSystem::IsSuspended());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(touch.IsPaused()) << "paused before, paused after";
    world.RemoveSystem(&frame);
}

TEST_F(MixerSuspend, TheReturnResumesWhatWasPlayingAndLeavesWhatWasPausedPaused) {
    if (AudioSystem::BackendName() != "sdl_mixer") GTEST_SKIP() << "SDL's dummy audio driver is not available";
    MusicTrack music({.clip = "BGM", .volume = 1.0f, .loop = true, .fadeOutSeconds = 0.5f});
    music.Play();
    music.Pause();  // the music switched off, or paused for the completion popup
    Sound loop("Wipe");
    loop.SetLoop(true);
    loop.Play();
    Sound touch("Touch");
    touch.SetLoop(true);
    touch.Play();
    ASSERT_EQ(Mix_Paused(-1), 1);

    AudioSystem::SetSuspended(true);
    EXPECT_EQ(Mix_Paused(-1), 3) << "every channel held";
    AudioSystem::SetSuspended(true);
    touch.Pause();         // changes while away take effect at the return
    Sound late("Touch");
    late.Play();           // starts with the return
    EXPECT_EQ(Mix_Paused(-1), 4);

    AudioSystem::SetSuspended(false);
    EXPECT_EQ(Mix_Paused(-1), 2) << "the music and the touch paused; the loop and the late one sound";
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(loop.IsPlaying());
    music.Resume();
    EXPECT_EQ(Mix_Paused(-1), 1);
}
