// Every sound effect of the game goes through this persistent service: one sound handle per
// registered id, gated by the Sound setting at every start (never at stops), plus the looping
// scrub sound the skin-care steps switch on and off every frame.
//   Core::SoundManager::Instance()->PlaySound(SFX::Pop, 1, false);
//   Core::SoundManager::Instance()->PLaySoundWipe();   // while scrubbing
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Sound.h"
#include "game/core/Singletons.h"

namespace Core {

enum class SFX : int32_t {
    Touch = 0,
    Bling = 1,
    Cream = 2,
    Pop = 3,
    Shooting = 4,
    SlimeSplat = 5,
    WashFace = 6,
    Wipe = 7,
    CameraAutoFocus = 8,
    Done = 9,
    ClapAndCheer = 10,
    Heart = 11,
    EndingBgm = 12,
};

// The member name of an id ("Touch"), which is also the name of its clip.
[[nodiscard]] const char* SfxName(SFX sfx);

// One registered sound effect.
struct SoundInfo {
    SFX sfx = SFX::Touch;
    Engine::Sound Sound;  // empty until the service starts

    // Volume, a new random pitch in 0.85..1.15, the loop flag, then play from the start.
    void Play(float volume, bool loop);
    [[nodiscard]] bool IsPlaying() const { return Sound.IsPlaying(); }
    void SetPause(bool pause);
    void Stop() { Sound.Stop(); }
};

class SoundManager : public DontDestroy<SoundManager> {
public:
    // The scrub loop: an audio source (authored with the scrub clip) that plays while enabled.
    Engine::AudioSource* audioSourceLoop = nullptr;
    // Authored list, in order; an id may appear more than once.
    std::vector<SoundInfo> soundInfos;

    void Start() override;

    // The first entry with the id is playing (a paused sound is not). No entry: false.
    [[nodiscard]] bool IsPlaying(SFX sfx) const;
    // Nothing when Sound is off or the id is already playing; else every entry of the id plays.
    void PlaySound(SFX sfx, float volume, bool loop);
    // With pause true, every playing entry of the id pauses (it then counts as not playing).
    void PauseSound(SFX sfx, bool pause);
    void StopSound(SFX sfx);
    // Sound on: enables the scrub loop and its object (no change when already on).
    void PLaySoundWipe();
    // Always: disables the scrub loop and its object; the next start begins the clip again.
    void StopSoundWipe();

    // The authored sound list of the start-up scene: every id something plays.
    static std::vector<SoundInfo> DefaultSoundInfos();

private:
    bool _started = false;
};

// Short haptic pulses, gated by the Vibration setting.
class VibrationController {
public:
    static void Vibrate(int64_t milliseconds);
    // The device layer's vibrator (replaceable so tests can count calls).
    static inline void (*deviceVibrate)(int64_t milliseconds) = nullptr;
};

}  // namespace Core
