/*
 * Plays clips through Sound, MusicTrack and AudioLoopSource on the silent output and checks what
 * they report as audio time moves on. Time advances only through Update, so a Play, Pause or Stop
 * takes effect at the frame last reached. RunTo takes a frame counted from the start of the test,
 * not from the latest call, which is why the expected frames add up across steps. The fixture
 * opens the system and writes the clips before each test, and shuts it down afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AudioFixture.h"
#include "engine/audio/AudioLoopSource.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/Sound.h"
#include "engine/log/Log.h"

using Engine::AudioLoopSource;
using Engine::AudioSystem;
using Engine::Log;
using Engine::MusicTrack;
using Engine::Sound;

namespace {

class SoundPlayback : public AudioTest::SilentAudio {};

// Touch.wav lasts 0.5 s: at 60 frames per second a play started on frame 0 sounds through
// frame 29 at pitch 1 and has ended on frame 30.
TEST_F(SoundPlayback, OneShotEndsAfterItsLengthAtItsPitch) {
    struct Row {
        float pitch;
        int lastPlayingFrame;
        int firstStoppedFrame;
    };
    // A play lasts 30 / pitch frames and is over on the first whole frame at or past that: 30 /
    // 1.15 = 26.1, so it still sounds on frame 26 and has stopped on 27.
    const Row rows[] = {
        {1.0f, 29, 30},   // 0.5 s
        {2.0f, 14, 15},   // 0.25 s
        {0.5f, 59, 60},   // 1 s
        {1.15f, 26, 27},  // 0.4348 s
        {0.85f, 35, 36},  // 0.5882 s
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pitch);
        Sound touch("Touch");
        touch.SetPitch(row.pitch);
        // The frame counter runs on from row to row, so each row measures from its own start.
        const int start = _frame;
        touch.Play();
        EXPECT_TRUE(touch.IsPlaying());
        EXPECT_NEAR(touch.PlayingDuration(), 0.5 / row.pitch, 1e-4);
        RunTo(start + row.lastPlayingFrame);
        EXPECT_TRUE(touch.IsPlaying());
        RunTo(start + row.firstStoppedFrame);
        EXPECT_FALSE(touch.IsPlaying());
        EXPECT_FALSE(touch.IsPaused());
        EXPECT_EQ(touch.Position(), 0.0);
    }
}

TEST_F(SoundPlayback, PlayWhilePlayingStartsOver) {
    Sound touch("Touch");
    touch.Play();
    RunTo(20);
    touch.Play();
    EXPECT_DOUBLE_EQ(touch.Position(), 0.0);
    // The restart on frame 20 moves the end from frame 30 to 50.
    RunTo(49);
    EXPECT_TRUE(touch.IsPlaying());
    RunTo(50);
    EXPECT_FALSE(touch.IsPlaying());
}

TEST_F(SoundPlayback, LoopKeepsPlayingAndWraps) {
    Sound wipe("Wipe");  // 0.25 s
    wipe.SetLoop(true);
    wipe.Play();
    RunTo(600);
    EXPECT_TRUE(wipe.IsPlaying());
    RunTo(610);  // 10 s + 1/6 s: 1/6 s into a pass
    EXPECT_NEAR(wipe.Position(), 10.0 / 60.0, 1e-9);
}

TEST_F(SoundPlayback, LoopFlagAndPitchAreTakenByTheNextPlay) {
    Sound touch("Touch");
    touch.SetPitch(2.0f);
    touch.Play();
    RunTo(5);
    touch.SetPitch(0.5f);
    touch.SetLoop(true);
    EXPECT_FLOAT_EQ(touch.PlayingPitch(), 2.0f);
    // At pitch 2 the play from frame 0 lasts 15 frames; had it taken the new pitch or the loop, it
    // would still sound here.
    RunTo(15);
    EXPECT_FALSE(touch.IsPlaying()) << "the running play keeps pitch 2 and no loop";

    touch.Play();
    EXPECT_FLOAT_EQ(touch.PlayingPitch(), 0.5f);
    EXPECT_NEAR(touch.PlayingDuration(), 1.0, 1e-6);
    // One pass at pitch 0.5 would have ended on frame 75.
    RunTo(300);
    EXPECT_TRUE(touch.IsPlaying()) << "the second play loops";
}

TEST_F(SoundPlayback, PausedSoundIsNotPlayingAndResumesWhereItWas) {
    Sound touch("Touch");
    touch.Play();
    RunTo(15);
    touch.Pause();
    EXPECT_FALSE(touch.IsPlaying());
    EXPECT_TRUE(touch.IsPaused());
    EXPECT_NEAR(touch.Position(), 0.25, 1e-9);
    RunTo(115);  // far past the clip's length: a paused sound does not run out
    EXPECT_TRUE(touch.IsPaused());
    EXPECT_NEAR(touch.Position(), 0.25, 1e-9);

    touch.Resume();
    EXPECT_TRUE(touch.IsPlaying());
    // 15 of the 30 frames were left at the resume on frame 115, so the end falls on 130.
    RunTo(129);
    EXPECT_TRUE(touch.IsPlaying());
    RunTo(130);  // the remaining 0.25 s
    EXPECT_FALSE(touch.IsPlaying());
}

TEST_F(SoundPlayback, PlayAfterPauseStartsFromTheBeginning) {
    Sound touch("Touch");
    touch.Play();
    RunTo(15);
    touch.Pause();
    RunTo(115);
    touch.Play();
    EXPECT_TRUE(touch.IsPlaying());
    EXPECT_FALSE(touch.IsPaused());
    EXPECT_DOUBLE_EQ(touch.Position(), 0.0);
    // The pause is forgotten: all 30 frames run again from frame 115.
    RunTo(144);
    EXPECT_TRUE(touch.IsPlaying());
    RunTo(145);  // a whole 0.5 s
    EXPECT_FALSE(touch.IsPlaying());
}

TEST_F(SoundPlayback, StopPauseAndResumeOnlyActWhereTheyApply) {
    Sound touch("Touch");
    touch.Resume();  // never played
    touch.Pause();
    EXPECT_FALSE(touch.IsPlaying());
    EXPECT_FALSE(touch.IsPaused());

    touch.Play();
    touch.Pause();
    touch.Stop();  // a paused sound stops
    EXPECT_FALSE(touch.IsPaused());
    touch.Resume();  // and cannot be resumed
    EXPECT_FALSE(touch.IsPlaying());

    touch.Play();
    RunTo(30);  // ran out
    touch.Resume();
    touch.Pause();
    EXPECT_FALSE(touch.IsPlaying());
    EXPECT_FALSE(touch.IsPaused());
}

// A copy refers to the same playback as its source, so alias follows a play that a starts after
// the copy was made, and pausing alias pauses a. Two handles built from the name share nothing: a
// ends on frame 30 while b, begun on 10, runs to 40.
TEST_F(SoundPlayback, HandlesOfOneClipAreIndependentAndCopiesShareOne) {
    Sound a("Touch");
    Sound b("Touch");
    a.Play();
    RunTo(10);
    b.Play();
    Sound alias = a;
    RunTo(30);
    EXPECT_FALSE(a.IsPlaying());
    EXPECT_TRUE(b.IsPlaying());

    a.Play();
    b.Stop();
    EXPECT_TRUE(a.IsPlaying());
    EXPECT_TRUE(alias.IsPlaying());
    alias.Pause();
    EXPECT_TRUE(a.IsPaused());
}

TEST_F(SoundPlayback, PitchIsClampedAndRoundedToItsStep) {
    struct Row {
        float in;
        float out;
    };
    // Pitch goes to the nearest hundredth within 0.25 to 4. NaN needs a case of its own, since
    // comparisons with it are false and would not clamp it; it becomes 1.
    const Row rows[] = {{1.0f, 1.0f}, {1.154f, 1.15f}, {0.8449f, 0.84f}, {10.0f, 4.0f},
                        {0.0f, 0.25f}, {-2.0f, 0.25f}, {NAN, 1.0f}};
    for (const Row& row : rows) EXPECT_NEAR(Sound::QuantizePitch(row.in), row.out, 1e-6) << row.in;
}

TEST_F(SoundPlayback, VolumeIsClampedAndScaledByTheFade) {
    Sound bgm("BGM");
    bgm.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(bgm.Volume(), 1.0f);
    bgm.SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(bgm.Volume(), 0.0f);

    bgm.SetVolume(0.5f);
    bgm.Play(0.5f);  // fade in over 30 frames
    struct Row {
        int frame;
        float gain;
    };
    // The gain is the volume times the fade's progress: on frame 15 of 30 that is 0.5 * 0.5 =
    // 0.25. Past frame 30 it stays at the volume.
    for (const Row& row : {Row{0, 0.0f}, Row{15, 0.25f}, Row{30, 0.5f}, Row{40, 0.5f}}) {
        RunTo(row.frame);
        EXPECT_NEAR(bgm.OutputGain(), row.gain, 1e-5) << "frame " << row.frame;
    }
}

TEST_F(SoundPlayback, StopAndPauseWithAFadeLandAfterTheFade) {
    Sound bgm("BGM");  // 2 s
    bgm.Play();
    bgm.Stop(0.25f);  // 15 frames
    struct Row {
        int frame;
        float gain;
        bool playing;
    };
    // The gain falls by 1/15 a frame, so frame 6 has 1 - 6/15 = 0.6. The sound counts as playing
    // until the fade is done.
    for (const Row& row : {Row{0, 1.0f, true}, Row{6, 0.6f, true}, Row{14, 1.0f / 15.0f, true}, Row{15, 0.0f, false}}) {
        RunTo(row.frame);
        EXPECT_NEAR(bgm.OutputGain(), row.gain, 1e-5) << "frame " << row.frame;
        EXPECT_EQ(bgm.IsPlaying(), row.playing) << "frame " << row.frame;
    }

    // This play starts on frame 15, so the fade ends on 30 with the position 15 frames in.
    bgm.Play();
    bgm.Pause(0.25f);
    RunTo(29);
    EXPECT_TRUE(bgm.IsPlaying());
    RunTo(30);
    EXPECT_TRUE(bgm.IsPaused());
    EXPECT_NEAR(bgm.Position(), 0.25, 1e-9) << "the clip ran on through the fade";
    bgm.Resume();
    EXPECT_FLOAT_EQ(bgm.OutputGain(), 1.0f);
    EXPECT_TRUE(bgm.IsPlaying());
}

// The pause fade would land on frame 30. Resuming halfway climbs from the gain reached, 0.5, back
// to 1 by that same frame, and the pending pause must be dropped or the sound would stop there.
// The clip runs on through both fades, so frame 60 is at 1 s.
TEST_F(SoundPlayback, ResumeDuringAPauseFadeTurnsBackUp) {
    Sound bgm("BGM");
    bgm.Play();
    bgm.Pause(0.5f);
    RunTo(15);
    EXPECT_NEAR(bgm.OutputGain(), 0.5f, 1e-5);
    bgm.Resume(0.25f);
    RunTo(30);
    EXPECT_NEAR(bgm.OutputGain(), 1.0f, 1e-5);
    RunTo(60);
    EXPECT_TRUE(bgm.IsPlaying()) << "the pause was called off";
    EXPECT_NEAR(bgm.Position(), 1.0, 1e-9);
}

TEST_F(SoundPlayback, MissingOrBadClipPlaysNothingAndIsLoggedOnce) {
    WriteClip("Broken", "not a wav file at all");
    Log::SetCapture(true);
    // Drops what earlier code logged, so the search below sees this test's messages alone.
    Log::ClearCaptured();
    // "../sounds/Touch" would reach a real file if the name were pasted into a path.
    for (const char* name : {"Missing", "Missing", "Broken", "../sounds/Touch", "sounds/../Touch", ".Touch", ""}) {
        SCOPED_TRACE(name);
        Sound s(name);
        EXPECT_FALSE(s.IsValid());
        s.SetLoop(true);
        s.Play();
        EXPECT_FALSE(s.IsPlaying());
        s.Pause();
        s.Resume();
        EXPECT_FALSE(s.IsPlaying());
        EXPECT_EQ(s.PlayingDuration(), 0.0);
    }
    const std::string log = Log::Captured();
    Log::SetCapture(false);
    const auto first = log.find("\"Missing\"");
    EXPECT_NE(first, std::string::npos) << log;
    // The search starts past the first hit, so finding nothing proves that two handles with the
    // same bad name logged it once.
    EXPECT_EQ(log.find("\"Missing\"", first + 1), std::string::npos) << "logged once per name\n" << log;
    EXPECT_NE(log.find("\"Broken\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"../sounds/Touch\""), std::string::npos) << log;

    Sound empty;
    empty.Play();
    empty.Stop(1.0f);
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_FALSE(empty.IsValid());
}

TEST_F(SoundPlayback, ShutdownSilencesHandlesForGood) {
    Sound bgm("BGM");
    bgm.SetLoop(true);
    bgm.Play();
    AudioSystem::Shutdown();
    EXPECT_FALSE(bgm.IsPlaying());
    bgm.Play();
    EXPECT_FALSE(bgm.IsPlaying());

    Engine::AudioDef def;
    def.output = Engine::AudioOutput::Silent;
    def.assetsDir = _dir.Path();
    // The clip name is valid again in the new system, yet the old handle stays bound to the closed
    // one; code that keeps a Sound across a restart has to make a new one.
    AudioSystem::Init(def);
    bgm.Play();
    EXPECT_FALSE(bgm.IsPlaying()) << "a handle of a closed system stays quiet";
    Sound again("BGM");
    again.Play();
    EXPECT_TRUE(again.IsPlaying());
}

TEST_F(SoundPlayback, AudioTimeStartsAtTheFirstUpdateAndNeverGoesBack) {
    Engine::AudioDef def;
    def.output = Engine::AudioOutput::Silent;
    def.assetsDir = _dir.Path();
    // SetUp has already called Update(0.0), so this Init must start a new clock for the Update at
    // 100 to count as the first.
    AudioSystem::Init(def);
    Sound touch("Touch");
    touch.Play();  // before any Update: audio time 0
    AudioSystem::Update(100.0);
    EXPECT_TRUE(touch.IsPlaying()) << "a late first frame does not eat the clip";
    AudioSystem::Update(100.25);
    AudioSystem::Update(3.0);  // the world's clock was reset
    EXPECT_DOUBLE_EQ(AudioSystem::AudioTime(), 0.25);
    EXPECT_TRUE(touch.IsPlaying());
    // A step back adds no time but becomes the new base: 3.25 - 3.0 brings the total to 0.5 s, the
    // whole of Touch.
    AudioSystem::Update(3.25);
    EXPECT_FALSE(touch.IsPlaying());
}

class MusicAndLoops : public AudioTest::SilentAudio {};

TEST_F(MusicAndLoops, MusicPausesResumesAndFadesOutWhenStopped) {
    MusicTrack bgm({.clip = "BGM", .volume = 1.0f, .loop = true, .fadeOutSeconds = 0.5f});
    // Created with the music switched off: started and paused at once.
    bgm.Play();
    // Paused on frame 0, the track has used up none of its clip when it resumes on frame 120.
    bgm.Pause();
    RunTo(120);
    EXPECT_FALSE(bgm.IsPlaying());
    bgm.Resume();
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_DOUBLE_EQ(bgm.GetSound().Position(), 0.0);
    // Eight seconds after the resume, four times the length of the clip.
    RunTo(600);
    EXPECT_TRUE(bgm.IsPlaying()) << "music loops";

    // Stop takes no argument here: the track's own fadeOutSeconds of 0.5 gives 30 frames, from 600
    // to 630.
    bgm.Stop();
    RunTo(629);
    EXPECT_TRUE(bgm.IsPlaying()) << "still fading out";
    RunTo(630);
    EXPECT_FALSE(bgm.IsPlaying());

    MusicTrack missing({.clip = "NoSuchTrack", .volume = 1.0f, .loop = true, .fadeOutSeconds = 0.5f});
    missing.Play();
    EXPECT_FALSE(missing.IsPlaying());
}

TEST_F(MusicAndLoops, LoopSourcePlaysWhileEnabledAndRestartsWhenEnabledAgain) {
    AudioLoopSource scrub("Wipe");  // 0.25 s
    EXPECT_FALSE(scrub.IsPlaying());
    scrub.Enable();
    RunTo(10);
    scrub.Enable();  // every frame while scrubbing: not restarted
    EXPECT_TRUE(scrub.IsPlaying());
    EXPECT_NEAR(scrub.GetSound().Position(), 10.0 / 60.0, 1e-9);
    RunTo(100);
    EXPECT_TRUE(scrub.IsPlaying());

    scrub.Disable();
    // Disabling silences the loop at once, with no frame in between.
    EXPECT_FALSE(scrub.IsPlaying());
    EXPECT_FALSE(scrub.IsEnabled());
    RunTo(110);
    scrub.SetEnabled(true);
    EXPECT_TRUE(scrub.IsPlaying());
    EXPECT_DOUBLE_EQ(scrub.GetSound().Position(), 0.0);

    AudioLoopSource none;
    none.Enable();
    // Enabled is the state asked for and is kept even with no clip to play, so it does not imply
    // IsPlaying.
    EXPECT_TRUE(none.IsEnabled());
    EXPECT_FALSE(none.IsPlaying());
}

}  // namespace
