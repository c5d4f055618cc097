// Sample-rate and channel conversion of interleaved 16-bit audio, used to build pitched copies
// of a clip (the mixer has no pitch control) at the output device's rate.
//   // one clip at pitch 1.1 for a 48 kHz device: read 1.1 * 44100 / 48000 input frames per output frame
//   auto out = Resampler::Resample(clip.samples, clip.channels, 1.1 * 44100.0 / 48000.0);
#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Resampler {

// Linear interpolation. `step` = input frames consumed per output frame (> 0): 2 plays twice as
// fast (half the frames, an octave up), 0.5 half as fast. The result has round(frames / step)
// frames (at least 1 for a non-empty input); channels stay apart.
[[nodiscard]] std::vector<int16_t> Resample(std::span<const int16_t> samples, int channels, double step);

// Mono to stereo copies the sample to both sides; stereo to mono averages them.
// Supports 1 and 2 channels each way.
[[nodiscard]] std::vector<int16_t> ConvertChannels(std::span<const int16_t> samples, int from, int to);

}  // namespace Engine::Resampler
