// A clip that loops while the source is enabled: enabling starts it from the beginning,
// disabling silences it at once. Enabling an enabled source changes nothing.
//   AudioLoopSource scrub("Wipe");
//   scrub.Enable();    // every frame while scrubbing: one continuous loop
//   scrub.Disable();   // the next Enable starts the clip over
#pragma once
#include <string_view>

#include "engine/audio/Sound.h"

namespace Engine {

class AudioLoopSource {
public:
    AudioLoopSource() = default;  // no clip: enabling plays nothing
    explicit AudioLoopSource(std::string_view clipName, float volume = 1.0f);

    void Enable();
    void Disable();
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }
    void SetVolume(float volume) { _sound.SetVolume(volume); }

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    [[nodiscard]] bool IsPlaying() const { return _sound.IsPlaying(); }
    [[nodiscard]] const Sound& GetSound() const { return _sound; }

private:
    Sound _sound;
    bool _enabled = false;
};

}  // namespace Engine
