// A music track: one clip, played looping by default, whose fade-out applies whenever it is
// stopped. Pause and resume keep the position.
//   MusicTrack bgm({.clip = "BGM", .volume = 1.0f, .loop = true, .fadeOutSeconds = 0.5f});
//   bgm.Play();  bgm.Pause();  bgm.Resume();  bgm.Stop();   // Stop fades out over 0.5 s
#pragma once
#include <string>

#include "engine/audio/Sound.h"

namespace Engine {

struct MusicDef {
    std::string clip;             // <assets>/sounds/<clip>.wav
    float volume = 1.0f;          // 0..1
    bool loop = true;
    float fadeOutSeconds = 0.0f;  // applied by Stop
};

class MusicTrack {
public:
    MusicTrack() = default;  // empty: plays nothing
    explicit MusicTrack(const MusicDef& def);

    void Play(float fadeInSeconds = 0.0f);    // from the beginning
    void Pause(float fadeOutSeconds = 0.0f);  // a playing track only
    void Resume(float fadeInSeconds = 0.0f);  // a paused track only
    void Stop();                              // fades out over the track's fadeOutSeconds
    void SetVolume(float volume);

    [[nodiscard]] bool IsPlaying() const { return _sound.IsPlaying(); }
    [[nodiscard]] bool IsPaused() const { return _sound.IsPaused(); }
    [[nodiscard]] const Sound& GetSound() const { return _sound; }
    [[nodiscard]] float FadeOutSeconds() const { return _fadeOutSeconds; }

private:
    Sound _sound;
    float _fadeOutSeconds = 0.0f;
};

}  // namespace Engine
