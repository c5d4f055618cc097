/*
 * Owns the one running audio system: its output backend, the clips loaded so far and the list of
 * sounds to advance. Init builds it and Shutdown tears it down; RegisterSound and FindClip open a
 * silent one if none is running, while the other calls do nothing or return an empty answer. Each
 * Update turns the frame time into audio time, passes it to the backend, then steps every
 * registered sound that still exists.
 */
#include "engine/audio/AudioSystem.h"

#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/SoundState.h"
#include "engine/log/Log.h"

namespace Engine {
namespace {

struct System {
    AudioDef def;
    std::unique_ptr<AudioBackend> backend;
    // Null entries remember names that failed, so each is logged once.
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    // Weak, so being listed does not keep a sound alive; Update drops the entries whose sound is
    // gone.
    std::vector<std::weak_ptr<SoundState>> sounds;
    bool clockStarted = false;
    double origin = 0.0;  // frame time at which audio time was 0
    double time = 0.0;
    bool suspended = false;
};

// A plain pointer on purpose: handles kept in static singletons may outlive static destruction,
// and must then still find "no system" rather than a destroyed one.
System* gSystem = nullptr;

System* Current() { return gSystem; }

System& EnsureSystem() {
    if (!Current()) {
        Log::Info("audio", "used before it was opened: using the silent output");
        AudioSystem::Init({.output = AudioOutput::Silent});
    }
    return *Current();
}

}  // namespace

void RegisterSound(const std::shared_ptr<SoundState>& s) {
    System& sys = EnsureSystem();
    sys.sounds.push_back(s);
}

void AudioSystem::Init(const AudioDef& def) {
    Shutdown();
    auto sys = std::make_unique<System>();
    sys->def = def;
    if (def.output == AudioOutput::Auto) {
        sys->backend = MakeMixerBackend(def.mixer);
        if (!sys->backend) Log::Info("audio", "no audio device: sounds are kept silent");
    }
    if (!sys->backend) sys->backend = MakeSilentBackend();
    // Published before the log line, because ClipPath reads the assetsDir of the running system.
    gSystem = sys.release();
    Log::Info("audio", "output ", gSystem->backend->Name(), ", clips from ", ClipPath("<name>"));
}

void AudioSystem::Shutdown() {
    if (!gSystem) return;
    for (auto& weak : gSystem->sounds) {
        // Sounds are detached while the system and its backend still exist.
        if (auto s = weak.lock()) DetachSound(*s);
    }
    std::unique_ptr<System> sys(gSystem);
    // Cleared before sys is destroyed at the end of the scope, so anything that asks during
    // destruction finds no system.
    gSystem = nullptr;
}

void AudioSystem::Update(double nowSeconds) {
    System* sys = gSystem;
    if (!sys) return;
    if (!sys->clockStarted) {
        sys->clockStarted = true;
        sys->origin = nowSeconds;
    } else if (nowSeconds - sys->origin < sys->time) {
        // With origin 10 and time 5, a clock that drops to 3 moves origin to -2: time stays 5, and
        // a frame at 3.5 gives 5.5.
        sys->origin = nowSeconds - sys->time;  // the clock went back: carry on from here
    }
    sys->time = nowSeconds - sys->origin;
    // The backend goes first, so voices that ran out have ended by the time their sounds are
    // stepped.
    sys->backend->Update(sys->time);
    std::erase_if(sys->sounds, [&](const std::weak_ptr<SoundState>& weak) {
        auto s = weak.lock();
        if (!s) return true;
        // Must not register a sound: that would grow the vector while erase_if walks it.
        StepSound(*s, sys->time);
        return false;
    });
}

void AudioSystem::SetSuspended(bool suspended) {
    System* sys = gSystem;
    if (!sys || sys->suspended == suspended) return;
    sys->suspended = suspended;
    sys->backend->SetSuspended(suspended);
}

bool AudioSystem::IsSuspended() { return gSystem && gSystem->suspended; }

bool AudioSystem::IsInitialised() { return Current() != nullptr; }

std::string AudioSystem::BackendName() { return Current() ? Current()->backend->Name() : std::string(); }

double AudioSystem::AudioTime() { return Current() ? Current()->time : 0.0; }

std::string AudioSystem::AssetsDir() {
    if (Current() && !Current()->def.assetsDir.empty()) return Current()->def.assetsDir;
    return Assets::Folder();
}

AudioBackend* AudioSystem::Backend() { return Current() ? Current()->backend.get() : nullptr; }

bool AudioSystem::IsValidClipName(std::string_view name) {
    // The leading dot rules out ".." and, with '/' refused below, keeps the name inside the sounds
    // folder; "a..b" is still accepted.
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.' || c == ' ';
        if (!ok) return false;
    }
    return true;
}

// Does not check the name; FindClip does so before it reads the file.
std::string AudioSystem::ClipPath(std::string_view name) {
    std::string dir = AssetsDir();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + "sounds/" + std::string(name) + ".wav";
}

std::shared_ptr<const AudioClip> AudioSystem::FindClip(std::string_view name) {
    System& sys = EnsureSystem();
    const std::string key(name);
    // A stored null counts as found, so a failed name is not read again until Init builds a new
    // system with an empty map.
    if (auto it = sys.clips.find(key); it != sys.clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    if (!IsValidClipName(name)) {
        Log::Warning("audio", "clip name \"", key, "\" is not a plain file name: it plays nothing");
    } else {
        std::string error;
        clip = AudioClip::LoadWav(ClipPath(name), key, error);
        if (!clip) Log::Warning("audio", "clip \"", key, "\" not loaded (", error, "): it plays nothing");
    }
    sys.clips.emplace(key, clip);
    return clip;
}

}  // namespace Engine
