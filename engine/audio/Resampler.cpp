/*
 * Changes the rate and channel count of interleaved 16-bit samples, for a whole clip at once or
 * block by block. Both routes put output frame i at input position i * step and blend the two
 * frames around it, so streamed frames match those of the converted clip. Between blocks a stream
 * carries just the index of its next output frame and the ended flag.
 */
#include "engine/audio/Resampler.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace Engine::Resampler {

std::vector<int16_t> Resample(std::span<const int16_t> samples, int channels, double step) {
    assert(channels > 0 && "Resample: channel count must be positive");
    assert(step > 0.0 && "Resample: step must be positive");
    const size_t ch = static_cast<size_t>(channels);
    const size_t frames = samples.size() / ch;
    // The second test also turns away a NaN step when asserts are compiled out, since NaN > 0 is
    // false.
    if (frames == 0 || !(step > 0.0)) return {};
    // Four frames at step 1.1 give 3.64, rounded to 4; one frame at step 4 gives 0.25, raised to
    // 1.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(frames) / step)));
    std::vector<int16_t> out(outFrames * ch);
    const size_t last = frames - 1;
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * step;
        size_t i0 = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(i0);
        // The last positions can lie beyond the final input frame: 3 frames at step 0.5 put output
        // frame 5 at 2.5. They hold the final frame instead of reading past the end.
        if (i0 >= last) {
            i0 = last;
            frac = 0.0;
        }
        const size_t i1 = i0 < last ? i0 + 1 : last;
        for (size_t c = 0; c < ch; ++c) {
            const double a = samples[i0 * ch + c];
            const double b = samples[i1 * ch + c];
            out[i * ch + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}

Stream::Stream(std::span<const int16_t> samples, int channels, double step, bool loop, int outChannels)
    : _samples(samples), _channels(static_cast<size_t>(channels)), _outChannels(static_cast<size_t>(outChannels)),
      _step(step), _loop(loop) {
    assert(channels > 0 && outChannels > 0 && step > 0.0 && "Resampler::Stream: bad channels or step");
    const size_t frames = _samples.size() / _channels;
    _passFrames = frames == 0 ? 0 : std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(frames) / step)));
    _ended = _passFrames == 0;
}

void Stream::Read(int16_t* out, size_t frames) {
    const size_t ch = _channels, outCh = _outChannels;
    // For an empty clip this wraps round, but _ended is then set from construction and the value
    // goes unused.
    const size_t last = _samples.size() / ch - 1;
    for (size_t f = 0; f < frames; ++f, out += outCh) {
        // Tested before a frame is made, so a block that stops exactly on the last frame leaves a
        // one-shot not ended until the next Read asks for more.
        if (!_ended && _next >= _passFrames) {
            if (_loop) {
                _next = 0;
            } else {
                _ended = true;
            }
        }
        if (_ended) {
            for (size_t c = 0; c < outCh; ++c) out[c] = 0;
            continue;
        }
        // The frame Resample makes at this index, then the channels converted as ConvertChannels does.
        const double pos = static_cast<double>(_next++) * _step;
        size_t i0 = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(i0);
        if (i0 >= last) {
            i0 = last;
            frac = 0.0;
        }
        const size_t i1 = i0 < last ? i0 + 1 : last;
        int16_t frame[2] = {0, 0};
        for (size_t c = 0; c < ch && c < 2; ++c) {
            const double a = _samples[i0 * ch + c];
            const double b = _samples[i1 * ch + c];
            frame[c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
        if (ch == outCh) {
            for (size_t c = 0; c < outCh; ++c) out[c] = frame[c];
        } else if (ch == 1) {
            out[0] = out[1] = frame[0];
        } else {
            // Added as int, since 30000 + 30000 does not fit 16 bits; the division drops the
            // fraction, so 3 and 4 give 3.
            out[0] = static_cast<int16_t>((static_cast<int>(frame[0]) + frame[1]) / 2);
        }
    }
}

std::vector<int16_t> ConvertChannels(std::span<const int16_t> samples, int from, int to) {
    assert((from == 1 || from == 2) && (to == 1 || to == 2) && "ConvertChannels: mono or stereo only");
    if (from == to) return {samples.begin(), samples.end()};
    std::vector<int16_t> out;
    if (from == 1) {
        out.reserve(samples.size() * 2);
        for (int16_t s : samples) {
            out.push_back(s);
            out.push_back(s);
        }
    } else {
        out.reserve(samples.size() / 2);
        // The bound skips an unpaired sample at the end: 5 samples give 2.
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            out.push_back(static_cast<int16_t>((static_cast<int>(samples[i]) + samples[i + 1]) / 2));
        }
    }
    return out;
}

}  // namespace Engine::Resampler
