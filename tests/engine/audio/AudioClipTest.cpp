/*
 * Builds WAV images in memory and checks what AudioClip makes of them: the samples it decodes, the
 * reason it gives for a refusal, and how it treats a file cut short. Fmt or FmtExtensible makes a
 * format body, Chunk adds its id and size, and Riff puts the file header in front, so a row can
 * spoil one field and leave the rest well formed. The table tests hand bytes straight to ParseWav;
 * the last two go through LoadWav and a path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "AudioFixture.h"
#include "common/TempFolder.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

using AudioTest::Pcm16;
using AudioTest::Put16;
using AudioTest::Put32;
using AudioTest::WavBytes;
using Engine::AudioClip;

namespace {

// The size field holds the length without padding, while an odd body is followed by one zero byte,
// as RIFF keeps chunks on even offsets. "abc" gives a size of 3 but takes 4 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put32(s, static_cast<uint32_t>(body.size()));
    s += body;
    if (body.size() & 1) s += '\0';
    return s;
}

// The size counts the four bytes of "WAVE" and the chunks, but not the eight bytes of id and size
// before them.
std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

// A negative blockAlign means the block is worked out from channels and bits; zero or more is
// written as given, so a row can contradict the other fields. Fmt(1, 1, 8000, 16, 4) writes 4
// where mono 16-bit needs 2.
std::string Fmt(uint16_t format, int channels, int rate, int bits, int blockAlign = -1) {
    std::string s;
    Put16(s, format);
    Put16(s, static_cast<uint32_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    const int block = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    Put32(s, static_cast<uint32_t>(rate * block));
    Put16(s, static_cast<uint32_t>(block));
    Put16(s, static_cast<uint32_t>(bits));
    return s;
}

// WAVE_FORMAT_EXTENSIBLE around a plain format tag.
std::string FmtExtensible(uint16_t subFormat, int channels, int rate, int bits) {
    std::string s = Fmt(0xFFFE, channels, rate, bits);
    // Two bytes of valid bits, four of mask and sixteen of sub-format make the 22.
    Put16(s, 22);                          // extension size
    Put16(s, static_cast<uint32_t>(bits));  // valid bits
    Put32(s, channels == 2 ? 3 : 4);       // channel mask
    Put16(s, subFormat);
    // The explicit length is needed because the bytes contain zeros, and a plain literal would end
    // at the first.
    s += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    return s;
}

std::string Float32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    std::string s;
    Put32(s, u);
    return s;
}

TEST(WavParsing, DecodesSupportedLayoutsTo16Bit) {
    struct Row {
        const char* what;
        std::string bytes;
        int rate;
        int channels;
        std::vector<int16_t> samples;
    };
    // Bytes are unsigned around 128, so 0xFF becomes (255 - 128) * 256 = 32512. Floats scale by
    // 32767: 0.5 gives 16383.5, rounded to 16384, and 3.0 is held at 32767. In the last row the
    // data chunk claims 4096 bytes but has six; a stereo frame takes four, so the third sample is
    // dropped.
    const Row rows[] = {
        {"16-bit mono", WavBytes(22050, 1, 16, Pcm16({100, -200, 300})), 22050, 1, {100, -200, 300}},
        {"16-bit stereo", WavBytes(44100, 2, 16, Pcm16({1, 2, 3, 4})), 44100, 2, {1, 2, 3, 4}},
        {"8-bit unsigned", WavBytes(8000, 1, 8, std::string("\x80\xFF\x00", 3)), 8000, 1, {0, 32512, -32768}},
        {"24-bit keeps the top 16 bits", WavBytes(48000, 1, 24, std::string("\x56\x34\x12\x00\x00\x80", 6)), 48000, 1,
         {0x1234, -32768}},
        {"32-bit float, clipped", WavBytes(8000, 1, 32, Float32(0.5f) + Float32(-1.0f) + Float32(3.0f), 3), 8000, 1,
         {16384, -32767, 32767}},
        {"extensible PCM", Riff(Chunk("fmt ", FmtExtensible(1, 2, 8000, 16)) + Chunk("data", Pcm16({7, -7}))), 8000, 2,
         {7, -7}},
        {"odd-sized chunk before the data is padded",
         Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("LIST", "abc") + Chunk("data", Pcm16({5, 6}))), 8000, 1, {5, 6}},
        {"data cut short keeps whole frames",
         Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16))) + "data" + std::string("\x00\x10\x00\x00", 4) + Pcm16({1, 2, 3}),
         8000, 2, {1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(AudioClip::ParseWav(row.bytes, clip, error)) << error;
        EXPECT_EQ(clip.sampleRate, row.rate);
        EXPECT_EQ(clip.channels, row.channels);
        EXPECT_EQ(clip.samples, row.samples);
        EXPECT_DOUBLE_EQ(clip.DurationSeconds(), static_cast<double>(row.samples.size() / row.channels) / row.rate);
    }
}

TEST(WavParsing, RejectsWhatItCannotPlayWithAReason) {
    struct Row {
        std::string bytes;
        const char* reason;
    };
    const std::string data = Chunk("data", Pcm16({1, 2}));
    // Each reason is only a fragment of the message, so the wording around it may change. An
    // extensible format is reported by its sub-format, 2, and not by the outer tag.
    const Row rows[] = {
        {"", "RIFF"},
        {"RIFF\x04\x00\x00\x00WAVX", "RIFF"},
        {Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16))), "no data"},
        {Riff(data), "data chunk before"},
        {Riff(Chunk("fmt ", "short")), "too short"},
        {Riff(Chunk("fmt ", Fmt(2, 1, 8000, 4)) + data), "sample format 2"},
        {Riff(Chunk("fmt ", FmtExtensible(2, 1, 8000, 16)) + data), "sample format 2"},
        {Riff(Chunk("fmt ", Fmt(1, 3, 8000, 16)) + data), "channel count 3"},
        {Riff(Chunk("fmt ", Fmt(1, 1, 8000, 12)) + data), "12 bits"},
        {Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + data), "sample rate"},
        {Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16, 4)) + data), "block size"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav(row.bytes, clip, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
    }
}

TEST(WavParsing, LoadNamesTheFileInItsError) {
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/Touch.wav", "Touch", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Touch.wav"), std::string::npos) << error;
}

TEST(WavParsing, ATruncatedFileLoadsWhatIsThereAndSaysSoOnce) {
    TempFolder dir;
    const std::string path = dir.File("cut.wav");
    std::string bytes = Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16)) + Chunk("data", Pcm16({1, 2, 3, 4})));
    bytes.resize(bytes.size() - 3);  // the last sample and a half are lost
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // LoadWav reads them.
    std::ofstream(path, std::ios::binary) << bytes;
    Engine::Log::SetCapture(true);
    Engine::Log::ClearCaptured();
    std::string error;
    auto clip = AudioClip::LoadWav(path, "Cut", error);
    const std::string log = Engine::Log::Captured();
    // Capture goes off before the ASSERT below, which leaves the test on failure and would
    // otherwise keep it on for later tests.
    Engine::Log::SetCapture(false);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 2u);
    EXPECT_TRUE(clip->truncated);
    EXPECT_NE(log.find(path + ": the sound data is cut short"), std::string::npos) << log;
    // One newline means one message, so a second warning of any kind fails here.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

}  // namespace
