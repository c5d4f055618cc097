/*
 * Checks sample-rate and channel conversion of interleaved 16-bit audio on small computed signals,
 * with no audio device. The whole-clip functions are first pinned by length, values and channel
 * mixing. The streaming reader is then held sample for sample to what those functions return, so a
 * wrong result there shows up in both groups of tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Resampler.h"

using Engine::Resampler::ConvertChannels;
using Engine::Resampler::Resample;
namespace Resampler = Engine::Resampler;

namespace {

// The left channel climbs by 10 a frame, so a sample's value tells its position; the flat right
// channel would show any leak from the left. Values stay within 16 bits up to 3276 frames.
std::vector<int16_t> Ramp(int frames, int channels) {
    std::vector<int16_t> s;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) s.push_back(static_cast<int16_t>(c == 0 ? i * 10 : -500));
    }
    return s;
}

TEST(Resampler, LengthScalesWithTheStep) {
    // pitch p from a 44.1 kHz clip to a 48 kHz device: step = p * 44100 / 48000
    for (double step : {1.0, 2.0, 0.5, 1.15, 0.85, 0.25, 4.0, 1.15 * 44100.0 / 48000.0}) {
        for (int channels : {1, 2}) {
            const auto out = Resample(Ramp(1000, channels), channels, step);
            // The frame count is rounded before it is multiplied by the channels: step 1.15 gives
            // 1000 / 1.15 = 869.57, so 870 frames and 1740 stereo samples.
            EXPECT_EQ(out.size(), static_cast<size_t>(std::llround(1000 / step)) * channels)
                << "step " << step << ", channels " << channels;
        }
    }
    EXPECT_TRUE(Resample({}, 1, 1.5).empty());
    // 1 / 4 would round to no frames; the one kept holds two samples.
    EXPECT_EQ(Resample(Ramp(1, 2), 2, 4.0).size(), 2u) << "a non-empty clip keeps at least one frame";
}

TEST(Resampler, InterpolatesLinearlyAndKeepsChannelsApart) {
    const auto in = Ramp(500, 2);  // left: 10 per frame; right: constant
    EXPECT_EQ(Resample(in, 2, 1.0), in);
    for (double step : {0.37, 1.0 / 3.0, 1.7}) {
        const auto out = Resample(in, 2, step);
        for (size_t i = 0; i < out.size() / 2; ++i) {
            // Rounding the length up can put the last position past the last input frame, which is
            // then held: step 0.37 gives 1351 frames, and 1350 * 0.37 = 499.5 becomes 499.
            const double pos = std::min(static_cast<double>(i) * step, 499.0);
            // Rounding to a whole sample costs up to 0.5; the rest allows for floating-point
            // error.
            ASSERT_NEAR(out[2 * i], pos * 10.0, 0.5001) << "step " << step << " frame " << i;
            ASSERT_EQ(out[2 * i + 1], -500) << "step " << step << " frame " << i;
        }
    }
}

TEST(Resampler, ConvertsBetweenMonoAndStereo) {
    EXPECT_EQ(ConvertChannels(std::vector<int16_t>{1, -2}, 1, 2), (std::vector<int16_t>{1, 1, -2, -2}));
    // The two lowest samples add up to -65536, so the average must be taken in more than 16 bits.
    EXPECT_EQ(ConvertChannels(std::vector<int16_t>{10, 20, -32768, -32768}, 2, 1), (std::vector<int16_t>{15, -32768}));
    EXPECT_EQ(ConvertChannels(std::vector<int16_t>{3, 4}, 2, 2), (std::vector<int16_t>{3, 4}));
}

}  // namespace

namespace {

// Block by block, as the audio thread reads a voice: the same frames as converting the whole clip
// at once, a loop starting over after its last frame, a one-shot falling silent and saying so.
TEST(Resampler, AStreamReadsBlockByBlockWhatTheWholeConversionHolds) {
    for (int from : {1, 2}) {
        for (int to : {1, 2}) {
            for (double step : {1.0, 0.5, 1.15 * 22050.0 / 44100.0, 0.85 * 22050.0 / 48000.0, 3.0}) {
                SCOPED_TRACE("from " + std::to_string(from) + " to " + std::to_string(to) + ", step " + std::to_string(step));
                const auto in = Ramp(777, from);
                // Resampling comes first and already rounds to 16 bits, so the order matters to
                // the exact comparison below.
                const auto whole = ConvertChannels(Resample(in, from, step), from, to);
                const size_t pass = whole.size() / static_cast<size_t>(to);
                for (bool loop : {false, true}) {
                    Resampler::Stream voice(in, from, step, loop, to);
                    ASSERT_EQ(voice.PassFrames(), pass);
                    std::vector<int16_t> read;
                    // The blocks total 5554 frames, over twice the longest pass (1990 frames, at
                    // the smallest step), so each loop wraps and each one-shot runs out.
                    for (size_t block : {1u, 100u, 333u, 1024u, 4096u}) {  // odd block sizes, more than a pass
                        std::vector<int16_t> b(block * static_cast<size_t>(to));
                        voice.Read(b.data(), block);
                        read.insert(read.end(), b.begin(), b.end());
                    }
                    for (size_t i = 0; i < read.size(); ++i) {
                        const size_t frame = i / static_cast<size_t>(to);
                        const int16_t expected = frame < pass ? whole[i] : loop ? whole[i % whole.size()] : int16_t{0};
                        ASSERT_EQ(read[i], expected) << (loop ? "loop" : "one-shot") << ", sample " << i;
                    }
                    EXPECT_EQ(voice.Ended(), !loop);
                }
            }
        }
    }
}

}  // namespace
