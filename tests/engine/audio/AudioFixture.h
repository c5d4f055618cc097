// Tiny WAV files written to a fresh temporary assets folder, and the silent audio system driven
// frame by frame at 60 frames per second.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "engine/audio/AudioSystem.h"

namespace AudioTest {

inline void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}

// A RIFF/WAVE image with a plain format chunk. `data` is the raw sample bytes.
inline std::string WavBytes(int rate, int channels, int bits, const std::string& data, uint16_t format = 1) {
    std::string s = "RIFF";
    Put32(s, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, format);
    Put16(s, static_cast<uint32_t>(channels));
    Put32(s, static_cast<uint32_t>(rate));
    Put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(s, static_cast<uint32_t>(channels * bits / 8));
    Put16(s, static_cast<uint32_t>(bits));
    s += "data";
    Put32(s, static_cast<uint32_t>(data.size()));
    s += data;
    return s;
}

// 16-bit samples as little-endian bytes.
inline std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string s;
    for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
    return s;
}

// `frames` frames of a quiet ramp, 16-bit.
inline std::string ToneWav(int rate, int channels, int frames) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames * channels; ++i) samples.push_back(static_cast<int16_t>((i % 200) * 10));
    return WavBytes(rate, channels, 16, Pcm16(samples));
}

class SilentAudio : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(_dir.File("sounds"));
        WriteClip("Touch", ToneWav(8000, 1, 4000));   // 0.5 s mono
        WriteClip("Wipe", ToneWav(8000, 2, 2000));    // 0.25 s stereo
        WriteClip("BGM", ToneWav(8000, 2, 16000));    // 2 s stereo
        Engine::AudioDef def;
        def.output = Engine::AudioOutput::Silent;
        def.assetsDir = _dir.Path();
        Engine::AudioSystem::Init(def);
        Engine::AudioSystem::Update(0.0);
    }

    void TearDown() override {
        Engine::AudioSystem::Shutdown();
    }

    void WriteClip(const std::string& name, const std::string& bytes) {
        std::ofstream(_dir.File("sounds/" + name + ".wav"), std::ios::binary) << bytes;
    }

    // Runs frames up to and including `frame` (time = frame / 60, exact).
    void RunTo(int frame) {
        for (; _frame < frame;) Engine::AudioSystem::Update(static_cast<double>(++_frame) / 60.0);
    }
    void Run(int frames) { RunTo(_frame + frames); }

    TempFolder _dir;
    int _frame = 0;
};

}  // namespace AudioTest
