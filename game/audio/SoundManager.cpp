/*
 * Plays, pauses and stops effects by scanning soundInfos for an id, so an id without an entry is
 * silently ignored. Start must run first, because it gives each entry its handle by clip name. The
 * scrub loop bypasses that list and is switched through its own audio source. Vibration is
 * separate and shares no state with the sounds.
 */
#include "game/audio/SoundManager.h"

#include "engine/device/Device.h"
#include "engine/math/Random.h"
#include "game/data/GameData.h"

namespace Core {

const char* SfxName(SFX sfx) {
    switch (sfx) {
        case SFX::Touch: return "Touch";
        case SFX::Bling: return "Bling";
        case SFX::Cream: return "Cream";
        case SFX::Pop: return "Pop";
        case SFX::Shooting: return "Shooting";
        case SFX::SlimeSplat: return "SlimeSplat";
        case SFX::WashFace: return "WashFace";
        case SFX::Wipe: return "Wipe";
        case SFX::CameraAutoFocus: return "CameraAutoFocus";
        case SFX::Done: return "Done";
        case SFX::ClapAndCheer: return "ClapAndCheer";
        case SFX::Heart: return "Heart";
        case SFX::EndingBgm: return "EndingBgm";
    }
    // Reached only by a value outside the enum, such as 13 cast to SFX.
    return "";
}

void SoundInfo::Play(float volume, bool loop) {
    Sound.SetVolume(volume);
    Sound.SetPitch(Engine::Random::Range(0.85f, 1.15f));
    Sound.SetLoop(loop);
    Sound.Play(0.0f);
}

void SoundInfo::SetPause(bool pause) {
    // Only pausing is ever asked for; a paused sound starts over at its next play.
    if (pause && Sound.IsPlaying()) Sound.Pause(0.0f);
}

void SoundManager::Start() {
    // A second call would replace the handles, including those of sounds already playing.
    if (_started) return;
    _started = true;
    for (SoundInfo& info : soundInfos) info.Sound = Engine::Sound(SfxName(info.sfx));
}

bool SoundManager::IsPlaying(SFX sfx) const {
    for (const SoundInfo& info : soundInfos) {
        if (info.sfx == sfx) return info.IsPlaying();
    }
    return false;
}

void SoundManager::PlaySound(SFX sfx, float volume, bool loop) {
    // Checked once before the loop: with two entries of one id, a check inside it would find the
    // first playing and skip the second.
    if (!Data::GameData::Sound() || IsPlaying(sfx)) return;
    for (SoundInfo& info : soundInfos) {
        if (info.sfx == sfx) info.Play(volume, loop);
    }
}

void SoundManager::PauseSound(SFX sfx, bool pause) {
    for (SoundInfo& info : soundInfos) {
        if (info.sfx == sfx) info.SetPause(pause);
    }
}

void SoundManager::StopSound(SFX sfx) {
    for (SoundInfo& info : soundInfos) {
        if (info.sfx == sfx && info.IsPlaying()) info.Stop();
    }
}

void SoundManager::PLaySoundWipe() {
    if (!Data::GameData::Sound() || !audioSourceLoop) return;
    audioSourceLoop->SetEnabled(true);
    audioSourceLoop->GetGameObject().SetActive(true);
}

void SoundManager::StopSoundWipe() {
    if (!audioSourceLoop) return;
    audioSourceLoop->SetEnabled(false);
    audioSourceLoop->GetGameObject().SetActive(false);
}

// Wipe and Done have no entry, so PlaySound does nothing for them with this list; the handles stay
// empty until Start.
std::vector<SoundInfo> SoundManager::DefaultSoundInfos() {
    std::vector<SoundInfo> list;
    for (SFX s : {SFX::Touch, SFX::Bling, SFX::Cream, SFX::Pop, SFX::Shooting, SFX::SlimeSplat, SFX::WashFace,
                  SFX::CameraAutoFocus, SFX::ClapAndCheer, SFX::Heart, SFX::EndingBgm}) {
        list.push_back({s, {}});
    }
    return list;
}

// The setting is tested before the replacement function too, so a counting test sees only
// permitted pulses. The device path narrows to int, so the duration must fit one.
void VibrationController::Vibrate(int64_t milliseconds) {
    if (!Data::GameData::Vibration()) return;
    if (deviceVibrate) {
        deviceVibrate(milliseconds);
    } else {
        Engine::Device::Vibrate(static_cast<int>(milliseconds));
    }
}

}  // namespace Core
