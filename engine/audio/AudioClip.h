// A decoded sound clip: interleaved 16-bit samples at the file's own rate, read from a WAV file.
//   std::string error;
//   auto clip = AudioClip::LoadWav("/assets/sounds/Touch.wav", "Touch", error);   // null + error
//   double seconds = clip->DurationSeconds();
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AudioClip {
    std::string name;              // the name it was asked for ("Touch"), not the path
    int sampleRate = 0;            // frames per second of the file
    int channels = 0;              // 1 (mono) or 2 (stereo, left first)
    std::vector<int16_t> samples;  // frames x channels, interleaved
    bool truncated = false;        // the data chunk was cut short by the end of the file

    [[nodiscard]] size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Length played at pitch 1, in seconds.
    [[nodiscard]] double DurationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }

    // Decodes a RIFF/WAVE image: PCM 8, 16, 24 or 32 bit, or 32-bit float, mono or stereo
    // (plain or WAVE_FORMAT_EXTENSIBLE headers). Other chunks are skipped. False with a reason
    // in `error` for anything else; a data chunk cut short by the end of the file keeps the
    // whole frames that are there and sets `truncated`.
    static bool ParseWav(std::string_view bytes, AudioClip& out, std::string& error);
    // Reads and decodes `path`; null with a reason in `error` when it cannot be opened or parsed.
    // A truncated file still loads, with one log line naming it.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name, std::string& error);
};

}  // namespace Engine
