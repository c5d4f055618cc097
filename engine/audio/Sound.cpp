/*
 * Carries out play, pause, resume, stop and fades on one backend voice per sound. Copied handles
 * share a SoundState, which both their calls and the per-frame StepSound change. A voice can end
 * on its own, so the queries and most transitions first bring the phase in line with the backend.
 * A pause or stop with a fade just records what is to follow, and StepSound does it when the fade
 * ends.
 */
#include "engine/audio/Sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundState.h"

namespace Engine {
namespace {

const std::string kNoName;

// Null once the state is detached, so a handle that outlives the audio system's shutdown no longer
// reaches a backend.
AudioBackend* BackendOf(const SoundState& s) { return s.attached ? AudioSystem::Backend() : nullptr; }

// Phase Playing or Paused, but the backend lost the voice (ran out, channel taken, shut down).
void Sync(SoundState& s) {
    if (s.phase == SoundState::Phase::Stopped) return;
    AudioBackend* backend = BackendOf(s);
    // A missing backend counts as a lost voice too, so the phase falls to Stopped in both cases.
    if (backend && backend->IsAlive(s.voice)) return;
    s.phase = SoundState::Phase::Stopped;
    s.voice = 0;
    s.fading = false;
}

void SendGain(SoundState& s) {
    if (AudioBackend* backend = BackendOf(s); backend && s.voice) backend->SetGain(s.voice, s.volume * s.fadeGain);
}

// Harmless on a stopped sound, as voice 0 stands for no voice. fadeGain keeps its value; the next
// Play sets it anew.
void Halt(SoundState& s) {
    if (AudioBackend* backend = BackendOf(s); backend && s.voice) backend->Halt(s.voice);
    s.voice = 0;
    s.phase = SoundState::Phase::Stopped;
    s.fading = false;
}

// From positionAt 0, 1.5 s at pitch 2 give clip second 3; in a clip of 2 s a loop wraps that to 1,
// while a one-shot stays at 2.
double PositionOf(const SoundState& s) {
    if (s.phase == SoundState::Phase::Stopped || !s.clip) return 0.0;
    if (s.phase == SoundState::Phase::Paused) return s.positionAt;
    const double length = s.clip->DurationSeconds();
    const double p = s.positionAt + (AudioSystem::AudioTime() - s.positionSince) * s.playingPitch;
    if (length <= 0.0) return 0.0;
    return s.playingLoop ? std::fmod(p, length) : std::min(p, length);
}

void PauseNow(SoundState& s) {
    if (AudioBackend* backend = BackendOf(s)) backend->Pause(s.voice);
    // The position must be taken before the phase changes, because PositionOf returns the old
    // positionAt for a paused sound.
    s.positionAt = PositionOf(s);
    s.phase = SoundState::Phase::Paused;
    s.fading = false;
}

void BeginFade(SoundState& s, float to, float seconds, SoundState::AfterFade after) {
    s.fading = true;
    // Starting from the gain reached so far keeps a fade that replaces another free of a jump.
    s.fadeFrom = s.fadeGain;
    s.fadeTo = to;
    s.fadeStart = AudioSystem::AudioTime();
    s.fadeSeconds = seconds;
    s.afterFade = after;
}

// A fade-in from silence, or full gain at once.
void RiseFromSilence(SoundState& s, float seconds) {
    // Sets the state without telling the backend: Play hands the gain to Start, and Resume sends
    // it itself.
    if (seconds > 0.0f) {
        s.fadeGain = 0.0f;
        BeginFade(s, 1.0f, seconds, SoundState::AfterFade::Nothing);
    } else {
        s.fadeGain = 1.0f;
        s.fading = false;
    }
}

}  // namespace

SoundState::~SoundState() {
    if (AudioBackend* backend = BackendOf(*this); backend && voice) backend->Halt(voice);
}

void StepSound(SoundState& s, double audioSeconds) {
    // Comes first because a lost voice also cancels its fade, which must not go on to pause or
    // halt anything.
    Sync(s);
    if (!s.fading) return;
    const double t = s.fadeSeconds > 0.0 ? (audioSeconds - s.fadeStart) / s.fadeSeconds : 1.0;
    // The small tolerance lets a step that lands on the end, give or take rounding, finish the
    // fade now. Before that, a fade from 0.8 to 0 over 2 s stands at 0.6 after 0.5 s.
    if (t < 1.0 - 1e-9) {
        s.fadeGain = s.fadeFrom + (s.fadeTo - s.fadeFrom) * static_cast<float>(std::max(0.0, t));
        SendGain(s);
        return;
    }
    s.fadeGain = s.fadeTo;
    s.fading = false;
    switch (s.afterFade) {
        case SoundState::AfterFade::Nothing: SendGain(s); break;
        case SoundState::AfterFade::Pause: PauseNow(s); break;
        case SoundState::AfterFade::Stop: Halt(s); break;
    }
}

void DetachSound(SoundState& s) {
    // Halting has to come before the flag is cleared, or BackendOf would return null and the voice
    // would play on.
    Halt(s);
    s.attached = false;
}

Sound::Sound(std::string_view clipName) : _state(std::make_shared<SoundState>()) {
    _state->clipName = std::string(clipName);
    _state->clip = AudioSystem::FindClip(clipName);
    RegisterSound(_state);
}

float Sound::QuantizePitch(float pitch) {
    // NaN is the one value unequal to itself; std::clamp would let it through.
    if (!(pitch == pitch)) pitch = 1.0f;  // NaN
    const float p = std::clamp(pitch, kMinPitch, kMaxPitch);
    return std::round(p / kPitchStep) * kPitchStep;
}

void Sound::SetVolume(float volume) {
    if (!_state) return;
    _state->volume = std::clamp(volume, 0.0f, 1.0f);
    SendGain(*_state);
}

void Sound::SetPitch(float pitch) {
    if (_state) _state->pitch = QuantizePitch(pitch);
}

void Sound::SetLoop(bool loop) {
    if (_state) _state->loop = loop;
}

void Sound::Play(float fadeInSeconds) {
    if (!_state || !_state->clip) return;
    SoundState& s = *_state;
    // Ends any earlier play first, so if there is no backend or Start returns 0 the sound is left
    // stopped.
    Halt(s);
    AudioBackend* backend = BackendOf(s);
    if (!backend) return;
    // Runs before Start so that a voice with a fade-in begins at gain 0 rather than sounding at
    // full volume for a moment.
    RiseFromSilence(s, fadeInSeconds);
    s.playingPitch = s.pitch;
    s.playingLoop = s.loop;
    s.positionAt = 0.0;
    s.positionSince = AudioSystem::AudioTime();
    s.voice = backend->Start(s.clip, s.playingPitch, s.playingLoop, s.volume * s.fadeGain);
    if (s.voice) s.phase = SoundState::Phase::Playing;
}

void Sound::Pause(float fadeOutSeconds) {
    if (!IsPlaying()) return;
    SoundState& s = *_state;
    // Repeating a faded pause does not restart its fade, but a pause of 0 seconds cuts it short.
    if (s.fading && s.afterFade == SoundState::AfterFade::Pause && fadeOutSeconds > 0.0f) return;  // already on its way
    if (fadeOutSeconds > 0.0f) {
        BeginFade(s, 0.0f, fadeOutSeconds, SoundState::AfterFade::Pause);
    } else {
        PauseNow(s);
    }
}

void Sound::Resume(float fadeInSeconds) {
    if (!_state) return;
    SoundState& s = *_state;
    Sync(s);
    if (s.phase == SoundState::Phase::Playing && s.fading && s.afterFade == SoundState::AfterFade::Pause) {
        // Still fading towards the pause: turn back up from the level it has reached.
        if (fadeInSeconds > 0.0f) {
            BeginFade(s, 1.0f, fadeInSeconds, SoundState::AfterFade::Nothing);
        } else {
            s.fading = false;
            s.fadeGain = 1.0f;
            SendGain(s);
        }
        return;
    }
    // A sound fading towards a stop is still Playing, so it ends up here and its stop goes ahead.
    if (s.phase != SoundState::Phase::Paused) return;
    RiseFromSilence(s, fadeInSeconds);
    // The gain goes out before the voice runs again, so it does not restart at the level it was
    // paused with.
    SendGain(s);
    if (AudioBackend* backend = BackendOf(s)) backend->Resume(s.voice);
    // positionAt was frozen by PauseNow; moving just the start time keeps the paused span out of
    // the position.
    s.positionSince = AudioSystem::AudioTime();
    s.phase = SoundState::Phase::Playing;
}

void Sound::Stop(float fadeOutSeconds) {
    if (!_state) return;
    SoundState& s = *_state;
    Sync(s);
    if (s.phase == SoundState::Phase::Playing && fadeOutSeconds > 0.0f) {
        if (s.fading && s.afterFade == SoundState::AfterFade::Stop) return;  // already on its way
        BeginFade(s, 0.0f, fadeOutSeconds, SoundState::AfterFade::Stop);
    } else {
        Halt(s);
    }
}

bool Sound::IsPlaying() const {
    if (!_state) return false;
    // Although const, this updates the shared state, so a voice that ran out is noticed without
    // waiting for the next StepSound.
    Sync(*_state);
    return _state->phase == SoundState::Phase::Playing;
}

bool Sound::IsPaused() const {
    if (!_state) return false;
    Sync(*_state);
    return _state->phase == SoundState::Phase::Paused;
}

bool Sound::IsValid() const { return _state && _state->clip; }
float Sound::Volume() const { return _state ? _state->volume : 1.0f; }
float Sound::Pitch() const { return _state ? _state->pitch : 1.0f; }
bool Sound::Loop() const { return _state && _state->loop; }
float Sound::PlayingPitch() const { return _state ? _state->playingPitch : 1.0f; }

double Sound::PlayingDuration() const {
    // A clip of 3 s at pitch 1.5 lasts 2 s.
    if (!IsValid()) return 0.0;
    return _state->clip->DurationSeconds() / _state->playingPitch;
}

double Sound::Position() const {
    if (!_state) return 0.0;
    Sync(*_state);
    return PositionOf(*_state);
}

float Sound::OutputGain() const { return _state ? _state->volume * _state->fadeGain : 0.0f; }

}  // namespace Engine
