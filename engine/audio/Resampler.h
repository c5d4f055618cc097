// Sample-rate and channel conversion of interleaved 16-bit audio: how a clip is played at the
// output device's rate and at a pitch (the mixer has no pitch control), in one go or block by block
// while it plays.
//   // one clip at pitch 1.1 for a 48 kHz device: read 1.1 * 44100 / 48000 input frames per output frame
//   auto out = Resampler::Resample(clip.samples, clip.channels, 1.1 * 44100.0 / 48000.0);
//   Resampler::Stream voice(clip.samples, clip.channels, step, /*loop=*/false, 2);
//   voice.Read(buffer, frames);   // the audio thread, block after block; silence once it ended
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

// Resample followed by ConvertChannels, read block by block from the clip's own samples (which
// must outlive it): the blocks together are the frames of the whole conversion, over and over for
// a loop; a one-shot gives silence after its last frame and reports Ended.
class Stream {
public:
    Stream(std::span<const int16_t> samples, int channels, double step, bool loop, int outChannels);
    // Fills `frames` frames of outChannels interleaved samples.
    void Read(int16_t* out, size_t frames);
    [[nodiscard]] bool Ended() const { return _ended; }
    // Output frames of one pass (Resample's length).
    [[nodiscard]] size_t PassFrames() const { return _passFrames; }

private:
    std::span<const int16_t> _samples;
    size_t _channels = 1, _outChannels = 1;
    double _step = 1.0;
    bool _loop = false;
    size_t _passFrames = 0;
    size_t _next = 0;  // output frame of the pass written next
    bool _ended = false;
};

}  // namespace Engine::Resampler
