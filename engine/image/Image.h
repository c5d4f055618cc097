// A CPU pixel buffer: 8-bit channels, rows top to bottom, tightly packed (no row padding).
//   Image img(1080, 1920, 3, "photo");       // RGB, zero-filled
//   img.Fill({255, 200, 180});
//   uint8_t* p = img.At(x, y);                // p[0..channels-1]
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct Image {
    int width = 0;     // pixels
    int height = 0;    // pixels
    int channels = 4;  // 3 = RGB, 4 = RGBA
    std::vector<uint8_t> pixels;  // width * height * channels bytes, row 0 is the top row
    std::string name;             // textures and sprites carry the name they were loaded as

    Image() = default;
    Image(int w, int h, int c, std::string n = {})
        : width(w), height(h), channels(c), pixels(ByteCount(w, h, c)), name(std::move(n)) {
        assert((c == 3 || c == 4) && "Image: channels must be 3 (RGB) or 4 (RGBA)");
    }

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0 || pixels.empty(); }
    // True when the buffer holds exactly width * height * channels bytes of RGB or RGBA.
    [[nodiscard]] bool IsValid() const {
        return width > 0 && height > 0 && (channels == 3 || channels == 4) &&
               pixels.size() == ByteCount(width, height, channels);
    }
    [[nodiscard]] size_t Stride() const { return static_cast<size_t>(width) * channels; }

    [[nodiscard]] uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * Stride(); }
    [[nodiscard]] const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * Stride(); }
    [[nodiscard]] uint8_t* At(int x, int y) {
        assert(x >= 0 && x < width && y >= 0 && y < height && "Image::At out of range");
        return Row(y) + static_cast<size_t>(x) * channels;
    }
    [[nodiscard]] const uint8_t* At(int x, int y) const {
        assert(x >= 0 && x < width && y >= 0 && y < height && "Image::At out of range");
        return Row(y) + static_cast<size_t>(x) * channels;
    }

    // Sets every pixel to `value` (its first `channels` entries; missing ones read as 255).
    void Fill(std::initializer_list<uint8_t> value) {
        uint8_t px[4] = {255, 255, 255, 255};
        int i = 0;
        for (uint8_t v : value) {
            if (i < 4) px[i++] = v;
        }
        for (size_t o = 0; o + channels <= pixels.size(); o += channels) {
            for (int c = 0; c < channels; ++c) pixels[o + c] = px[c];
        }
    }

    // A copy with 3 or 4 channels: alpha is dropped, or added as opaque (255).
    [[nodiscard]] Image WithChannels(int c) const {
        if (c == channels) return *this;
        Image out(width, height, c, name);
        const size_t count = static_cast<size_t>(width) * height;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* s = pixels.data() + i * channels;
            uint8_t* d = out.pixels.data() + i * c;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            if (c == 4) d[3] = 255;
        }
        return out;
    }

    [[nodiscard]] static size_t ByteCount(int w, int h, int c) {
        return w > 0 && h > 0 && c > 0 ? static_cast<size_t>(w) * h * c : 0;
    }
};

}  // namespace Engine
