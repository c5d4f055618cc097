// The process-wide audio output and clip library. The app opens it once, the frame loop advances
// it once per frame with the frame's time, and sounds, music and loop sources play through it.
//   AudioSystem::Init({.output = AudioOutput::Silent});   // headless; Auto tries the device first
//   AudioSystem::Update(Time::Now());                      // once per frame, early in the frame
//   AudioSystem::Shutdown();                               // at quit: every sound goes quiet
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace Engine {

enum class AudioOutput : uint8_t {
    Auto,    // the SDL2_mixer device; the silent output (with a log line) when none can be opened
    Silent,  // no device at all: headless runs and tests
};

struct AudioDef {
    AudioOutput output = AudioOutput::Auto;
    // Clips are read from <assetsDir>/sounds/<name>.wav; empty = the game's asset folder (Assets).
    std::string assetsDir{};
    MixerBackendDef mixer{};
};

class AudioSystem {
public:
    // Opens the output. Calling it again shuts the running system down first: handles made
    // before then stay valid objects but play nothing any more.
    static void Init(const AudioDef& def = {});
    static void Shutdown();
    // Once per frame, with the frame's time in seconds (Time::Now()). Audio time starts at 0 on
    // the first call and only moves forward (a clock that jumps back is followed from there).
    // One-shots that ran out stop playing here, fades advance here.
    static void Update(double nowSeconds);

    // The app is away (true) or back (false): the output falls silent with every sound, the music
    // and the loops holding where they are (a sound paused before stays paused after), and audio
    // time stands still. The frame loop calls it (AudioFrameSystem); repeating a state does nothing.
    static void SetSuspended(bool suspended);
    [[nodiscard]] static bool IsSuspended();

    [[nodiscard]] static bool IsInitialised();
    // "silent" or "sdl_mixer"; empty before Init.
    [[nodiscard]] static std::string BackendName();
    // Seconds since the first Update.
    [[nodiscard]] static double AudioTime();
    // The def's assetsDir, else the game's asset folder.
    [[nodiscard]] static std::string AssetsDir();

    // The clip called `name`, read once and kept for the run. Null when the file is missing or
    // unreadable or the name is not a plain file name (letters, digits, '_', '-', '.', ' '; no
    // leading '.'): logged once per name. Opens the silent output if nothing was opened yet.
    static std::shared_ptr<const AudioClip> FindClip(std::string_view name);
    // <assetsDir>/sounds/<name>.wav
    [[nodiscard]] static std::string ClipPath(std::string_view name);
    [[nodiscard]] static bool IsValidClipName(std::string_view name);

    // For the audio module's own handles: the running backend (null before Init).
    [[nodiscard]] static AudioBackend* Backend();
};

}  // namespace Engine
