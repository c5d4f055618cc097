/*
 * Turns WAV files into interleaved 16-bit samples. LoadWav reads the whole file into memory and
 * hands it to ParseWav, which walks the chunks, remembers the format and finishes at the first
 * data chunk, passing every sample through DecodeSample. ParseWav writes to its output clip only
 * after all format checks have passed, so a failure leaves the clip untouched and puts the reason
 * in the error string.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/log/Log.h"

namespace Engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, low byte first, so neither the host's byte order nor the alignment of p
// matters: 0x44 0xAC gives 0xAC44, or 44100.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, since a top byte of 128 or more shifted by 24 would not
// fit a signed int.
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Clamps before scaling, so loud input saturates instead of wrapping. 1.0 gives 32767, -1.0 gives
// -32767 and 0.5 gives 16384, as 16383.5 rounds away from zero.
int16_t FloatToS16(float f) {
    // NaN would pass through the clamp unchanged and has no meaningful integer value.
    if (!(f == f)) return 0;  // NaN
    float s = std::clamp(f, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lround(s));
}

// One sample of `bits` at `p` as signed 16 bit (wider samples keep their top 16 bits).
int16_t DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        uint32_t u = U32(p);
        // Copying the bits reads them as a float without breaking the aliasing rules.
        std::memcpy(&f, &u, sizeof f);
        return FloatToS16(f);
    }
    switch (bits) {
        // Silence at 128 becomes 0, 0 becomes -32768 and 255 becomes 127 * 256 = 32512.
        case 8: return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16: return static_cast<int16_t>(U16(p));
        // The low bytes come first, so starting one byte in (two for 32 bits, below) drops the
        // least significant part without rounding.
        case 24: return static_cast<int16_t>(U16(p + 1));
        default: return static_cast<int16_t>(U16(p + 2));
    }
}

}  // namespace

bool AudioClip::ParseWav(std::string_view bytes, AudioClip& out, std::string& error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The size test must come first: it keeps both tag reads inside the buffer. The length stored
    // in the RIFF header is not used; the walk is bounded by the real size.
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    uint16_t format = 0;
    int channels = 0;
    int bits = 0;
    uint32_t rate = 0;
    size_t blockAlign = 0;
    // A chunk needs its full 8-byte header, so a shorter tail ends the walk.
    for (size_t pos = 12; pos + 8 <= size;) {
        const unsigned char* chunk = b + pos;
        const size_t declared = U32(chunk + 4);
        const size_t body = pos + 8;
        // The loop condition guarantees body <= size, so the subtraction cannot wrap. A declared
        // length beyond the end is cut to what is there.
        const size_t available = std::min(declared, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                error = "format chunk too short";
                return false;
            }
            // Offsets count from the chunk's tag, so 8 is the first byte of its body. The byte
            // rate at offset 16 is not read.
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            blockAlign = U16(chunk + 20);
            bits = U16(chunk + 22);
            if (format == kFormatExtensible) {
                if (available < 40) {
                    error = "extensible format chunk too short";
                    return false;
                }
                format = U16(chunk + 8 + 24);  // first two bytes of the sub-format GUID
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = "data chunk before the format chunk";
                return false;
            }
            const bool isFloat = format == kFormatFloat;
            if (format != kFormatPcm && !isFloat) {
                error = "unsupported sample format " + std::to_string(format) + " (PCM or float only)";
                return false;
            }
            if (channels < 1 || channels > 2) {
                error = "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
                return false;
            }
            if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "unsupported sample size " + std::to_string(bits) + " bits";
                return false;
            }
            if (rate == 0 || rate > 384000) {
                error = "bad sample rate " + std::to_string(rate);
                return false;
            }
            const size_t bytesPerSample = static_cast<size_t>(bits / 8);
            // Samples must be packed with no padding, because the decoding loop steps by
            // bytesPerSample alone: 16-bit stereo has to say 4. This also rules out a zero divisor
            // below.
            if (blockAlign != bytesPerSample * static_cast<size_t>(channels)) {
                error = "block size " + std::to_string(blockAlign) + " does not match the format";
                return false;
            }
            // Rounds down to whole frames: 10 bytes of 4-byte frames give 2 frames, and the last 2
            // bytes are ignored.
            const size_t frames = available / blockAlign;
            out.truncated = available < declared;
            out.sampleRate = static_cast<int>(rate);
            out.channels = channels;
            out.samples.resize(frames * static_cast<size_t>(channels));
            const unsigned char* src = chunk + 8;
            for (size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = DecodeSample(src + i * bytesPerSample, bits, isFloat);
            }
            return true;
        }
        // Chunks are padded to an even size.
        pos = body + declared + (declared & 1);
    }
    // Reached only when the walk ran out without meeting a data chunk.
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (!ParseWav(bytes, *clip, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    if (clip->truncated) {
        Log::Warning("audio", path, ": the sound data is cut short by the end of the file; playing the ",
                     clip->Frames(), " frames that are there");
    }
    return clip;
}

}  // namespace Engine
