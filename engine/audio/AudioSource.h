// Scene components over the audio layer.
//   auto* loop = obj->AddComponent<AudioSource>();   // plays while enabled and active
//   loop->clip = "Scrub";
//   world.AddSystem(&audioFrame);                     // advances the audio clock every frame
#pragma once
#include <string>

#include "engine/audio/AudioLoopSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/World.h"

namespace Engine {

// A looping clip that plays while the component is enabled and its object active, and starts
// over from the beginning each time it becomes so again.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1.0f;

    void OnEnable() override {
        if (_source.GetSound().IsValid() == false || _clip != clip) {
            _source = AudioLoopSource(clip, volume);
            _clip = clip;
        }
        _source.SetVolume(volume);
        _source.Enable();
    }
    void OnDisable() override { _source.Disable(); }
    void OnDestroy() override { _source.Disable(); }
    [[nodiscard]] bool IsPlaying() const { return _source.IsPlaying(); }

private:
    AudioLoopSource _source;
    std::string _clip;
};

// Hands the frame's time to the audio layer at the start of every frame, and silences it while
// the app is away.
class AudioFrameSystem final : public FrameSystem {
public:
    void Input() override { AudioSystem::Update(Time::Now()); }
    void Pause(bool paused) override { AudioSystem::SetSuspended(paused); }
};

}  // namespace Engine
