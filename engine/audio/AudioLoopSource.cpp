/*
 * Drives one looping Sound from an on/off flag, so repeated Enable or Disable calls reach the
 * sound only when the flag changes.
 */
#include "engine/audio/AudioLoopSource.h"

namespace Engine {

AudioLoopSource::AudioLoopSource(std::string_view clipName, float volume) : _sound(clipName) {
    _sound.SetVolume(volume);
    _sound.SetLoop(true);
}

void AudioLoopSource::Enable() {
    if (_enabled) return;
    _enabled = true;
    _sound.Play();
}

void AudioLoopSource::Disable() {
    if (!_enabled) return;
    _enabled = false;
    _sound.Stop();
}

}  // namespace Engine
