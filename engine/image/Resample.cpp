#include "engine/image/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

// The source pixels (first index, weights summing to 1) that make each output pixel on one axis.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // count[i] entries per output pixel, in order
    std::vector<size_t> offset;  // where output pixel i's weights start
};

Taps MakeTaps(int sourceLength, int length) {
    Taps t;
    t.first.resize(static_cast<size_t>(length));
    t.count.resize(static_cast<size_t>(length));
    t.offset.resize(static_cast<size_t>(length));
    const double scale = static_cast<double>(sourceLength) / length;
    for (int i = 0; i < length; ++i) {
        const size_t at = static_cast<size_t>(i);
        t.offset[at] = t.weights.size();
        if (scale > 1.0) {
            // The covered span [a, b) of source pixels, partial pixels by their covered share.
            const double a = i * scale, b = (i + 1) * scale;
            const int j0 = static_cast<int>(std::floor(a));
            const int j1 = std::min(static_cast<int>(std::ceil(b)), sourceLength);
            t.first[at] = j0;
            for (int j = j0; j < j1; ++j) {
                const double cover = std::min<double>(b, j + 1) - std::max<double>(a, j);
                t.weights.push_back(static_cast<float>(cover / scale));
            }
        } else {
            const double c = (i + 0.5) * scale - 0.5;
            int j0 = static_cast<int>(std::floor(c));
            float f = static_cast<float>(c - j0);
            if (j0 < 0) j0 = 0, f = 0.0f;
            if (j0 >= sourceLength - 1) j0 = sourceLength - 1, f = 0.0f;
            t.first[at] = j0;
            t.weights.push_back(1.0f - f);
            if (f > 0.0f) t.weights.push_back(f);
        }
        t.count[at] = static_cast<int>(t.weights.size() - t.offset[at]);
    }
    return t;
}

// Shrinking by a whole factor `k` on both axes (art loaded at half size on a 540-wide screen):
// each output pixel is the alpha-weighted mean of a k x k block, in integers. The same result as
// the general path (to rounding), several times faster.
Image ShrinkByWhole(const Image& image, int x0, int y0, int width, int height, int k) {
    Image result(width, height, 4, image.name);
    const int ch = image.channels;
    const uint32_t cells = static_cast<uint32_t>(k * k);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            uint32_t r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < k; ++j) {
                const uint8_t* p = image.Row(y0 + y * k + j) + static_cast<size_t>(x0 + x * k) * ch;
                for (int i = 0; i < k; ++i, p += ch) {
                    const uint32_t pa = ch == 4 ? p[3] : 255u;
                    r += p[0] * pa;
                    g += p[1] * pa;
                    b += p[2] * pa;
                    a += pa;
                }
            }
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            d[0] = static_cast<uint8_t>((r + a / 2) / a);
            d[1] = static_cast<uint8_t>((g + a / 2) / a);
            d[2] = static_cast<uint8_t>((b + a / 2) / a);
            d[3] = static_cast<uint8_t>((a + cells / 2) / cells);
        }
    }
    return result;
}

}  // namespace

Image Resample(const Image& image, RectInt area, int width, int height) {
    const int x0 = std::clamp(area.x, 0, image.width), y0 = std::clamp(area.y, 0, image.height);
    const int x1 = std::clamp(area.x + area.width, x0, image.width);
    const int y1 = std::clamp(area.y + area.height, y0, image.height);
    const int sw = x1 - x0, sh = y1 - y0;
    if (sw <= 0 || sh <= 0 || width <= 0 || height <= 0 || !image.IsValid()) return {};
    if (sw % width == 0 && sw / width >= 2 && sh == height * (sw / width)) {
        return ShrinkByWhole(image, x0, y0, width, height, sw / width);
    }
    const Taps tx = MakeTaps(sw, width), ty = MakeTaps(sh, height);
    const int ch = image.channels;

    // Across: premultiplied colour and alpha of every source row at the output's columns.
    std::vector<float> across(static_cast<size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const uint8_t* row = image.Row(y0 + y) + static_cast<size_t>(x0) * ch;
        float* out = across.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const size_t at = static_cast<size_t>(x);
            float r = 0, g = 0, b = 0, a = 0;
            const float* w = tx.weights.data() + tx.offset[at];
            const uint8_t* p = row + static_cast<size_t>(tx.first[at]) * ch;
            for (int k = 0; k < tx.count[at]; ++k, p += ch) {
                const float pa = (ch == 4 ? p[3] : 255.0f) * w[k];
                r += p[0] * pa;
                g += p[1] * pa;
                b += p[2] * pa;
                a += pa;
            }
            out[x * 4] = r, out[x * 4 + 1] = g, out[x * 4 + 2] = b, out[x * 4 + 3] = a;
        }
    }
    // Down: the rows combined, then back to straight alpha.
    Image result(width, height, 4, image.name);
    std::vector<float> sum(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const size_t at = static_cast<size_t>(y);
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float* w = ty.weights.data() + ty.offset[at];
        for (int k = 0; k < ty.count[at]; ++k) {
            const float* in = across.data() + static_cast<size_t>(ty.first[at] + k) * width * 4;
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += in[i] * w[k];
        }
        uint8_t* out = result.Row(y);
        for (int x = 0; x < width; ++x) {
            const float* s = sum.data() + static_cast<size_t>(x) * 4;
            const float a = s[3];
            uint8_t* d = out + static_cast<size_t>(x) * 4;
            if (a <= 0.0f) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            d[0] = byte(s[0] / a);
            d[1] = byte(s[1] / a);
            d[2] = byte(s[2] / a);
            d[3] = byte(a);
        }
    }
    return result;
}

}  // namespace Engine
