// A sound handle: one clip found by name, with its own volume, pitch and loop flag. Copies refer
// to the same sound, which stops when the last copy goes away. Times are seconds of audio time
// (advanced by AudioSystem::Update).
//   Sound touch("Touch");                       // <assets>/sounds/Touch.wav; missing = plays nothing
//   touch.SetPitch(1.1f); touch.Play();         // from the start, no fade-in
//   if (!touch.IsPlaying()) ...                 // false once a one-shot ran out, and while paused
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct SoundState;

class Sound {
public:
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;
    // Pitches are rounded to this step, so that plays at nearby random pitches share one
    // resampled copy of the clip.
    static constexpr float kPitchStep = 0.01f;

    // An empty handle: plays nothing, never playing.
    Sound() = default;
    // Looks the clip up at once; a missing clip is logged and the handle plays nothing.
    explicit Sound(std::string_view clipName);

    // 0..1, applies at once, also to a sound that is playing.
    void SetVolume(float volume);
    // Clamped to kMinPitch..kMaxPitch and rounded to kPitchStep; 2 = an octave up and half as
    // long. Taken by the next Play and kept for that whole play.
    void SetPitch(float pitch);
    // Taken by the next Play.
    void SetLoop(bool loop);

    // Starts from the beginning (also when playing or paused), rising from silence over
    // `fadeInSeconds`.
    void Play(float fadeInSeconds = 0.0f);
    // A playing sound fades out over `fadeOutSeconds`, then holds its position. It counts as
    // playing until the pause lands.
    void Pause(float fadeOutSeconds = 0.0f);
    // A paused sound (or one fading towards its pause) goes on from where it is, rising over
    // `fadeInSeconds`. Does nothing to a stopped sound.
    void Resume(float fadeInSeconds = 0.0f);
    // A playing sound fades out over `fadeOutSeconds`, then stops; a paused one stops at once.
    void Stop(float fadeOutSeconds = 0.0f);

    // Sounding now: started, not paused, not stopped, not run out (a one-shot ends after its
    // length divided by its pitch).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    // Has a clip to play.
    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] float Volume() const;
    [[nodiscard]] float Pitch() const;
    [[nodiscard]] bool Loop() const;
    // The pitch of the current (or last) play.
    [[nodiscard]] float PlayingPitch() const;
    // Seconds one pass of the clip lasts at PlayingPitch (0 without a clip).
    [[nodiscard]] double PlayingDuration() const;
    // Seconds into the clip of the current play, counted from the audio time at the pitch of
    // the play; wraps for a loop. 0 when stopped, frozen while paused.
    [[nodiscard]] double Position() const;
    // Volume x the fade in progress: what is sent to the output.
    [[nodiscard]] float OutputGain() const;

    [[nodiscard]] static float QuantizePitch(float pitch);

private:
    std::shared_ptr<SoundState> _state;
};

}  // namespace Engine
