// What the audio system asks of an output: start a voice of a clip, change its gain, pause,
// resume, halt it, and tell whether it still exists. The play/pause/fade state machine lives in
// Sound, identical for every backend; a backend only says when a voice has ended on its own.
//   auto backend = MakeSilentBackend();
//   VoiceId v = backend->Start(clip, 1.0f, false, 1.0f);
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace Engine {

// 0 = no voice. Ids are never reused within a backend's life.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "silent" or "sdl_mixer".
    [[nodiscard]] virtual std::string Name() const = 0;
    // Starts `clip` from its first frame at `pitch` (already clamped and quantised by the
    // caller), once or looping, at `gain` (0..1). 0 when it cannot be started (logged).
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float pitch, bool loop, float gain) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    // Ends the voice at once; its id is dead afterwards. Unknown or dead ids are ignored.
    virtual void Halt(VoiceId voice) = 0;
    // True while the voice is sounding or paused: it has not reached its end, been halted or
    // lost its output channel to another voice.
    [[nodiscard]] virtual bool IsAlive(VoiceId voice) const = 0;
    // Once per frame with the audio time in seconds (monotonic). Ends voices that ran out.
    virtual void Update(double audioSeconds) = 0;
    // True while the app is away: the whole output falls silent and every voice holds where it
    // is, its own playing or paused state untouched; false carries on exactly from there.
    virtual void SetSuspended(bool suspended) = 0;
};

// Keeps the voices' timing from the clip lengths and the injected time; produces no sound.
std::unique_ptr<AudioBackend> MakeSilentBackend();

struct MixerBackendDef {
    int frequency = 44100;    // requested output rate; the device may pick another
    int chunkFrames = 1024;   // output buffer, frames (latency = chunkFrames / frequency)
    int channels = 32;        // mixing channels to start with; more are allocated when all are busy
    size_t pitchedCacheBytes = 32u << 20;  // budget for resampled copies of clips not in use
};

// SDL2_mixer on the default audio device (SDL_AUDIODRIVER chooses the driver). Null, with a log
// line, when no device can be opened.
std::unique_ptr<AudioBackend> MakeMixerBackend(const MixerBackendDef& def);

}  // namespace Engine
