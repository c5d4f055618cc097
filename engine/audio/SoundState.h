// Inside the audio module only: the shared state behind Sound handles, and the per-frame step
// the audio system runs on every live one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

struct SoundState {
    enum class Phase : uint8_t { Stopped, Playing, Paused };
    enum class AfterFade : uint8_t { Nothing, Pause, Stop };

    std::string clipName;
    std::shared_ptr<const AudioClip> clip;  // null: plays nothing
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;

    Phase phase = Phase::Stopped;
    VoiceId voice = 0;
    float playingPitch = 1.0f;  // pitch and loop flag of the current play
    bool playingLoop = false;
    // Clip seconds reached at audio time `positionSince` (advancing at playingPitch while playing).
    double positionAt = 0.0;
    double positionSince = 0.0;
    // False once the system that made it was shut down.
    bool attached = true;

    // The fade multiplier and the fade in progress, in audio time.
    float fadeGain = 1.0f;
    bool fading = false;
    float fadeFrom = 1.0f;
    float fadeTo = 1.0f;
    double fadeStart = 0.0;
    double fadeSeconds = 0.0;
    AfterFade afterFade = AfterFade::Nothing;

    SoundState() = default;
    SoundState(const SoundState&) = delete;
    SoundState& operator=(const SoundState&) = delete;
    ~SoundState();
};

// Notices a voice that ended on its own; then advances the fade to `audioSeconds`.
void StepSound(SoundState& s, double audioSeconds);
// Ends the voice and cuts the state off from the system (at shutdown).
void DetachSound(SoundState& s);
// Every Sound made registers here, so that Update and Shutdown reach it.
void RegisterSound(const std::shared_ptr<SoundState>& s);

}  // namespace Engine
