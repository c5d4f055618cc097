/*
 * Passes playback calls on to one Sound set up from the MusicDef; Stop uses the fade-out length
 * stored at construction, while Pause and the fade-ins take theirs from the caller.
 */
#include "engine/audio/MusicTrack.h"

namespace Engine {

MusicTrack::MusicTrack(const MusicDef& def) : _sound(def.clip), _fadeOutSeconds(def.fadeOutSeconds) {
    _sound.SetVolume(def.volume);
    _sound.SetLoop(def.loop);
}

void MusicTrack::Play(float fadeInSeconds) { _sound.Play(fadeInSeconds); }
void MusicTrack::Pause(float fadeOutSeconds) { _sound.Pause(fadeOutSeconds); }
void MusicTrack::Resume(float fadeInSeconds) { _sound.Resume(fadeInSeconds); }
void MusicTrack::Stop() { _sound.Stop(_fadeOutSeconds); }
void MusicTrack::SetVolume(float volume) { _sound.SetVolume(volume); }

}  // namespace Engine
