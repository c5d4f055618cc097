// PNG encode and decode of a photo-sized frame (1080 x 1920 RGB): ours (libpng, level 1, SUB, Rle)
// against stb_image_write's writer at its defaults, and decode against stb_image.
//   build-*/bench/bench_image --benchmark_counters_tabular=true
// The frame is synthesised to look like a game frame: gradients, soft bokeh, a patterned
// wallpaper, wooden floor, a cartoon character with outlines and shading, and flat UI buttons.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/image/Png.h"

using namespace Engine;

namespace {

// Paints one cartoon scene in floating-point colour, turns it into an 8-bit image and measures how
// fast and how small PNG coders handle it. MakeFrame layers shapes on a Canvas from back to front,
// so the order of its calls decides what covers what. The variation comes from Hash rather than a
// random generator, which keeps the picture the same from run to run. Frame and StbBytes build
// their results on first use and share them between benchmarks. Both decoders read bytes written
// by EncodePng with its default options, so they face the same input.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Channels use the 0..255 scale but may leave it while painting: a button's 255 scaled by 1.08 is
// 275.4. Only ToImage clamps them.
struct Rgb {
    float r, g, b;
};

// t is not clamped: 0 gives a, 1 gives b, and values outside that range extrapolate, so callers
// clamp where it matters.
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

// The casts to unsigned make negative coordinates and overflowing products wrap in a defined way.
// The low 16 bits divided by 65535 give a value from 0 to 1, both ends included; Hash(0, 0) is 0.
float Hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Smooth value noise in 0..1 with a cell of `cell` pixels.
float Noise(float x, float y, float cell) {
    const float fx = x / cell, fy = y / cell;
    // floor, not a plain cast, keeps the fraction in 0..1 for negative coordinates too.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // Smoothstep flattens the slope at cell borders, so no creases show between cells: 0.25
    // becomes 0.0625 * 2.5 = 0.156, while 0, 0.5 and 1 stay put.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    const float a = Hash(ix, iy), b = Hash(ix + 1, iy), c = Hash(ix, iy + 1), d = Hash(ix + 1, iy + 1);
    // Interpolates along the top edge of the cell, then moves towards the same interpolation along
    // the bottom edge by ty.
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Float canvas; shapes are signed distance functions (pixels, negative inside) painted with a
// one-pixel anti-aliased edge over their bounding box.
class Canvas {
public:
    Canvas() : _px(static_cast<size_t>(kWidth) * kHeight) {}

    // Overwrites every pixel without blending, so it belongs before any Paint. Shaders are sampled
    // at pixel centres, hence the 0.5.
    void Fill(const std::function<Rgb(float, float)>& shade) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) _px[y * kWidth + x] = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }

    // x1 and y1 are exclusive. The box must reach at least soft / 2 beyond the shape, or the edge
    // is cut off straight. soft is a divisor and must not be zero.
    void Paint(int x0, int y0, int x1, int y1, const std::function<float(float, float)>& sdf,
               const std::function<Rgb(float, float)>& shade, float opacity = 1.0f, float soft = 1.0f) {
        // Clipping to the canvas keeps the index into _px in range; a box wholly outside leaves
        // the loops empty.
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kWidth), y1 = std::min(y1, kHeight);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // The edge ramp is soft pixels wide and centred on distance 0. The window glow,
                // with soft 260 and opacity 0.35, has its full 0.35 from 130 pixels inside the
                // circle, 0.175 on it and nothing from 130 pixels outside.
                const float cover = std::clamp(0.5f - sdf(px, py) / soft, 0.0f, 1.0f) * opacity;
                if (cover <= 0.0f) continue;
                Rgb& dst = _px[y * kWidth + x];
                dst = Mix(dst, shade(px, py), cover);
            }
        }
    }

    // A filled shape with a dark cartoon outline `line` pixels wide.
    void Outlined(int x0, int y0, int x1, int y1, const std::function<float(float, float)>& sdf,
                  const std::function<Rgb(float, float)>& shade, float line, Rgb ink) {
        // Subtracting line from the distance grows the shape by that much. The ink goes down first
        // and the shape then covers all but the rim. The 8 extra pixels bound the outline width;
        // the widest used here is 6.
        Paint(x0 - 8, y0 - 8, x1 + 8, y1 + 8, [&](float x, float y) { return sdf(x, y) - line; },
              [&](float, float) { return ink; });
        Paint(x0, y0, x1, y1, sdf, shade);
    }

    Image ToImage() const {
        Image img(kWidth, kHeight, 3, "frame");
        for (size_t i = 0; i < _px.size(); ++i) {
            // Clamping comes before the added 0.5, so the cast rounds to nearest and the largest
            // value, 255.5, still truncates to 255.
            img.pixels[i * 3 + 0] = static_cast<uint8_t>(std::clamp(_px[i].r, 0.0f, 255.0f) + 0.5f);
            img.pixels[i * 3 + 1] = static_cast<uint8_t>(std::clamp(_px[i].g, 0.0f, 255.0f) + 0.5f);
            img.pixels[i * 3 + 2] = static_cast<uint8_t>(std::clamp(_px[i].b, 0.0f, 255.0f) + 0.5f);
        }
        return img;
    }

private:
    std::vector<Rgb> _px;
};

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    // k is 1 on the edge, so the result is only an approximate distance: right along the shorter
    // axis, too small along the longer. With radii 300 and 60, a point 30 pixels past the long end
    // gives 0.1 * 60 = 6, so soft edges spread wider there.
    const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
    return (k - 1.0f) * std::min(rx, ry);
}
// hw and hh are half sizes that include the corner radius r. For the neck (48, 90, 30), the middle
// of the right side has qx = 30 and qy = -60, giving 30 + 0 - 30 = 0; the centre gives 0 - 18 - 30
// = -48.
float RoundRect(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    // Projects the point on the segment; the clamp holds it to the end points, which makes the
    // ends round. The two ends must differ, or this divides zero by zero.
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - r;
}

// Coordinates are fixed pixels of the 1080 x 1920 frame with y pointing down; changing kWidth or
// kHeight would crop or extend the scene, not scale it.
Image MakeFrame() {
    Canvas c;
    const Rgb ink{58, 34, 44};
    // Room: wallpaper with a vertical gradient, soft diagonal stripes, small dots and paper grain.
    c.Fill([](float x, float y) {
        Rgb top{252, 214, 226}, bottom{226, 196, 240};
        Rgb col = Mix(top, bottom, y / kHeight);
        // Lines of equal x + 0.35y are slanted, with one stripe about every 140 pixels across.
        // Squaring the wave narrows the dark part, which is at most 7% darker.
        const float stripe = 0.5f + 0.5f * std::sin((x + y * 0.35f) * 0.045f);
        col = Mix(col, Scale(col, 0.93f), stripe * stripe);
        // Puts the origin at the middle of each 90-pixel tile and shifts odd columns by half a
        // tile: dots sit at y = 45, 135 in the first column and at 0, 90 in the second.
        const float dx = std::fmod(x, 90.0f) - 45.0f, dy = std::fmod(y + static_cast<float>(static_cast<int>(x / 90) % 2) * 45.0f, 90.0f) - 45.0f;
        const float dot = std::clamp(7.0f - std::hypot(dx, dy), 0.0f, 1.0f);
        col = Mix(col, Rgb{255, 245, 250}, dot * 0.8f);
        // At most 3 levels up or down, equal in all channels so that brightness changes but hue
        // hardly does.
        const float grain = (Noise(x, y, 3.0f) - 0.5f) * 6.0f;
        return Rgb{col.r + grain, col.g + grain, col.b + grain};
    });
    // Window light: a big soft glow and bokeh circles.
    c.Paint(0, 0, kWidth, 1100, [](float x, float y) { return Circle(x, y, 780, 380, 420); },
            [](float, float) { return Rgb{255, 248, 235}; }, 0.35f, 260.0f);
    for (int i = 0; i < 14; ++i) {
        // The second Hash argument picks an independent value for the same circle. Centres fall in
        // x 60..1020 and y 80..980, radii in 30..100.
        const float bx = 60 + Hash(i, 1) * 960, by = 80 + Hash(i, 2) * 900, br = 30 + Hash(i, 3) * 70;
        c.Paint(int(bx - br - 20), int(by - br - 20), int(bx + br + 20), int(by + br + 20),
                [=](float x, float y) { return Circle(x, y, bx, by, br); },
                [](float, float) { return Rgb{255, 255, 255}; }, 0.18f, 14.0f);
    }
    // Wooden floor: planks with grain and dark seams.
    c.Paint(0, 1380, kWidth, kHeight, [](float, float y) { return 1380.0f - y; }, [](float x, float y) {
        const int plank = static_cast<int>((y - 1380) / 90);
        // Each plank gets its own grain shift and tint, so that neighbouring planks do not line
        // up.
        const float offset = Hash(plank, 7) * 400;
        Rgb wood = Mix(Rgb{176, 118, 78}, Rgb{150, 96, 62}, Hash(plank, 9));
        // Squeezing x and stretching y before the lookup turns the round noise cells into streaks
        // about 25 pixels long and under 2 high.
        const float grain = Noise((x + offset) * 0.08f, y * 1.2f, 2.0f);
        wood = Scale(wood, 0.9f + 0.16f * grain);
        const float seam = std::fmod(y - 1380, 90.0f);
        // The factor climbs from 0.7 to 1.0 over the first 3 pixels of a plank, so the seam fades
        // out without a step.
        if (seam < 3.0f) wood = Scale(wood, 0.7f + 0.1f * seam);
        return Mix(wood, Rgb{90, 60, 50}, std::clamp((y - 1380) / 1200.0f, 0.0f, 0.4f));
    });
    // Character's shadow on the floor.
    c.Paint(200, 1500, 880, 1700, [](float x, float y) { return Ellipse(x, y, 540, 1600, 300, 60); },
            [](float, float) { return Rgb{60, 35, 30}; }, 0.35f, 30.0f);

    // Character: hair behind, body with a polka-dot dress, arms, head, face, hair front.
    const Rgb hairA{120, 62, 48}, hairB{196, 120, 80};
    // Lighter towards the top, with noise breaking up the gradient. Capturing locals by reference
    // works because Paint runs the shaders before it returns.
    auto hair = [&](float x, float y) { return Mix(hairA, hairB, std::clamp((520 - y) / 400.0f + 0.4f * Noise(x, y, 40), 0.0f, 1.0f)); };
    c.Outlined(250, 240, 830, 1050, [](float x, float y) {
        // The minimum of the distances is the union of the shapes, so the outline runs round the
        // whole and not along the overlaps.
        return std::min({Ellipse(x, y, 540, 560, 290, 300), Ellipse(x, y, 400, 820, 140, 230), Ellipse(x, y, 680, 820, 140, 230)});
    }, hair, 5, ink);
    auto dress = [](float x, float y) {
        Rgb col = Mix(Rgb{110, 190, 235}, Rgb{60, 120, 200}, std::clamp((y - 900) / 600.0f, 0.0f, 1.0f));
        const float dx = std::fmod(x + 1000, 60.0f) - 30.0f, dy = std::fmod(y, 60.0f) - 30.0f;
        const float dot = std::clamp(10.5f - std::hypot(dx, dy), 0.0f, 1.0f);
        return Mix(col, Rgb{250, 250, 255}, dot);
    };
    c.Outlined(300, 880, 780, 1620, [](float x, float y) {
        // The half width grows with y, from 120 at 900 to 204 at 1200. The maximum of the
        // distances below intersects the sides with the top and bottom limits.
        const float w = 120 + (y - 900) * 0.28f;
        return std::max({std::abs(x - 540) - w, 900 - y, y - 1580}) ;
    }, dress, 5, ink);
    const Rgb skinA{255, 222, 200}, skinB{236, 176, 156};
    // The shading is centred on the face and shared by all skin. The arms lie more than 330 pixels
    // away and so take plain skinB.
    auto skin = [&](float x, float y) { return Mix(skinA, skinB, std::clamp(std::hypot(x - 500, y - 520) / 330.0f, 0.0f, 1.0f)); };
    c.Outlined(220, 900, 860, 1400, [](float x, float y) {
        return std::min(Capsule(x, y, 390, 960, 270, 1300, 38), Capsule(x, y, 690, 960, 810, 1300, 38));
    }, skin, 5, ink);
    // Painted after the dress, to lie over its top edge, and before the face, which hides the
    // upper end.
    c.Outlined(480, 760, 600, 940, [](float x, float y) { return RoundRect(x, y, 540, 850, 48, 90, 30); }, skin, 5, ink);
    c.Outlined(300, 300, 780, 820, [](float x, float y) { return Ellipse(x, y, 540, 560, 230, 255); }, skin, 6, ink);
    // Blush, eyes, brows, mouth.
    for (float cx : {420.0f, 660.0f}) {
        c.Paint(int(cx) - 60, 620, int(cx) + 60, 700, [=](float x, float y) { return Ellipse(x, y, cx, 660, 45, 24); },
                [](float, float) { return Rgb{250, 140, 150}; }, 0.45f, 10.0f);
        c.Outlined(int(cx) - 60, 480, int(cx) + 60, 620, [=](float x, float y) { return Ellipse(x, y, cx, 550, 50, 62); },
                   [](float, float) { return Rgb{255, 255, 255}; }, 4, ink);
        // White, iris, pupil and highlight must stay in this order. The iris and pupil are shifted
        // by +6 in both eyes, not mirrored, so that both look the same way.
        c.Paint(int(cx) - 40, 500, int(cx) + 40, 610, [=](float x, float y) { return Circle(x, y, cx + 6, 560, 34); },
                [=](float, float y) { return Mix(Rgb{70, 150, 110}, Rgb{30, 80, 60}, std::clamp((y - 530) / 60.0f, 0.0f, 1.0f)); });
        c.Paint(int(cx) - 20, 540, int(cx) + 30, 590, [=](float x, float y) { return Circle(x, y, cx + 6, 565, 16); },
                [](float, float) { return Rgb{25, 20, 25}; });
        c.Paint(int(cx) - 20, 530, int(cx) + 20, 560, [=](float x, float y) { return Circle(x, y, cx - 4, 544, 9); },
                [](float, float) { return Rgb{255, 255, 255}; });
        c.Paint(int(cx) - 70, 440, int(cx) + 70, 480, [=](float x, float y) { return Capsule(x, y, cx - 45, 468, cx + 40, 455, 7); },
                [&](float, float) { return hairA; });
    }
    c.Paint(470, 680, 610, 760, [](float x, float y) {
        // Keeps only the part of the ellipse below y = 705, which gives the mouth a flat top.
        return std::max(Ellipse(x, y, 540, 700, 55, 40), 705 - y);
    }, [](float, float) { return Rgb{200, 70, 90}; });
    // Fringe over the forehead.
    c.Outlined(285, 235, 795, 525, [](float x, float y) {
        // The maximum with a negated distance cuts the second ellipse out of the first. The point
        // (600, 500) is about 15 pixels inside the first but 50 inside the second, so the result
        // is +50 and it stays bare.
        return std::max(Ellipse(x, y, 540, 380, 250, 140), -Ellipse(x, y, 600, 560, 260, 110));
    }, hair, 5, ink);
    // Sparkles.
    for (int i = 0; i < 9; ++i) {
        const float sx = 80 + Hash(i, 11) * 920, sy = 200 + Hash(i, 12) * 1100, s = 14 + Hash(i, 13) * 20;
        c.Paint(int(sx - s), int(sy - s), int(sx + s), int(sy + s), [=](float x, float y) {
            const float ax = std::abs(x - sx), ay = std::abs(y - sy);
            // Zero on a four-pointed star with inward-curving sides: for s = 16 both (16, 0) and
            // (4, 4) lie on the edge. The value is in square roots of pixels, not pixels, and the
            // softness of 0.6 is in that unit too.
            return std::sqrt(ax) + std::sqrt(ay) - std::sqrt(s);
        }, [](float, float) { return Rgb{255, 250, 200}; }, 0.9f, 0.6f);
    }
    // UI: a top bar with a coin counter, and three round buttons at the bottom.
    c.Paint(0, 0, kWidth, 150, [](float x, float y) { return RoundRect(x, y, 540, 40, 560, 100, 40); },
            [](float, float y) { return Mix(Rgb{255, 255, 255}, Rgb{245, 225, 235}, y / 150.0f); }, 0.9f);
    // A corner radius equal to the half height, 34, turns the ends into half circles.
    c.Outlined(760, 30, 1050, 110, [](float x, float y) { return RoundRect(x, y, 905, 70, 135, 34, 34); },
               [](float, float) { return Rgb{255, 246, 220}; }, 3, Rgb{200, 150, 60});
    c.Outlined(770, 38, 840, 102, [](float x, float y) { return Circle(x, y, 805, 70, 28); },
               [](float x, float y) { return Mix(Rgb{255, 220, 90}, Rgb{230, 160, 40}, std::clamp((x + y - 845) / 60.0f, 0.0f, 1.0f)); }, 3, Rgb{180, 110, 30});
    const Rgb buttons[] = {{255, 120, 160}, {120, 200, 140}, {130, 160, 250}};
    for (int i = 0; i < 3; ++i) {
        const float bx = static_cast<float>(240 + i * 300), by = 1780;
        // The shade runs from 1.08 at the top of the circle to 0.82 at the bottom. The ink is
        // white here, giving a light rim.
        c.Outlined(int(bx) - 110, int(by) - 110, int(bx) + 110, int(by) + 110, [=](float x, float y) { return Circle(x, y, bx, by, 95); },
                   [=](float, float y) { return Mix(Scale(buttons[i], 1.08f), Scale(buttons[i], 0.82f), (y - by + 95) / 190.0f); }, 6, Rgb{255, 255, 255});
        c.Paint(int(bx) - 60, int(by) - 80, int(bx) + 60, int(by) - 20, [=](float x, float y) { return Ellipse(x, y, bx - 10, by - 50, 50, 22); },
                [](float, float) { return Rgb{255, 255, 255}; }, 0.35f, 6.0f);
    }
    return c.ToImage();
}

// The benchmarks call this before their timed loops, so painting the frame is not measured.
const Image& Frame() {
    static const Image frame = MakeFrame();
    return frame;
}

std::string StbEncode(const Image& img) {
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(img.pixels.data(), static_cast<int>(img.Stride()),
                                               img.width, img.height, img.channels, &len);
    std::string out(reinterpret_cast<const char*>(png), static_cast<size_t>(len));
    // stb hands over a buffer the caller must free. The copy and this release both count in the
    // time of BM_EncodeStb.
    STBIW_FREE(png);
    return out;
}

const std::string& StbBytes() {
    static const std::string bytes = StbEncode(Frame());
    return bytes;
}

void EncodeOurs(benchmark::State& state, PngOptions options) {
    const Image& frame = Frame();
    std::string out;
    for (auto _ : state) {
        if (!EncodePng(frame, out, options)) state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(out.data());
    }
    // Counts raw pixel bytes, 1080 * 1920 * 3 = 6,220,800 per iteration, so throughput compares
    // between encoders whatever size they produce.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.pixels.size()));
    state.counters["bytes"] = static_cast<double>(out.size());
    // Below 1 means smaller than stb's output. The first StbBytes call may encode the frame, which
    // is why it comes after the timed loop.
    state.counters["size_vs_stb"] = static_cast<double>(out.size()) / static_cast<double>(StbBytes().size());
}

void BM_EncodeStb(benchmark::State& state) {
    const Image& frame = Frame();
    std::string out;
    for (auto _ : state) {
        out = StbEncode(frame);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(frame.pixels.size()));
    state.counters["bytes"] = static_cast<double>(out.size());
    state.counters["size_vs_stb"] = 1.0;
}

void BM_DecodeOurs(benchmark::State& state) {
    std::string bytes;
    // Encoded once, outside the timed loop.
    EncodePng(Frame(), bytes);
    Image img;
    for (auto _ : state) {
        if (!DecodePng(bytes, img)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(img.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Frame().pixels.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_DecodeStbImage(benchmark::State& state) {
    std::string bytes;
    EncodePng(Frame(), bytes);
    for (auto _ : state) {
        int w = 0, h = 0, n = 0;
        // The final 0 asks for the channels stored in the file, so no conversion is added to the
        // decoding time.
        stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 0);
        if (!px) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(px);
        // Freeing inside the loop keeps memory from growing with each iteration; its cost is part
        // of the measurement, whereas BM_DecodeOurs passes the same Image each time.
        stbi_image_free(px);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Frame().pixels.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

}  // namespace

// The second argument becomes part of the benchmark's reported name, and the third is passed on as
// options.
BENCHMARK_CAPTURE(EncodeOurs, photo_default, PngOptions{})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeStb)->Unit(benchmark::kMillisecond);
// Alternatives weighed for photos (the default is level 1, SUB, Rle).
BENCHMARK_CAPTURE(EncodeOurs, level1_sub_zlibdefault, PngOptions{.strategy = PngStrategy::Default})->Unit(benchmark::kMillisecond);
// Only the named field differs from the defaults, so this and the next two isolate the effect of
// the filter.
BENCHMARK_CAPTURE(EncodeOurs, level1_up_rle, PngOptions{.filter = PngFilter::Up})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeOurs, level1_paeth_rle, PngOptions{.filter = PngFilter::Paeth})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeOurs, level1_adaptive_rle, PngOptions{.filter = PngFilter::Adaptive})->Unit(benchmark::kMillisecond);
// This and the next change the level on top of the Default strategy; comparing them with
// level1_sub_zlibdefault shows what the level alone does.
BENCHMARK_CAPTURE(EncodeOurs, level2_sub_zlibdefault, PngOptions{.compressionLevel = 2, .strategy = PngStrategy::Default})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodeOurs, level6_sub_zlibdefault, PngOptions{.compressionLevel = 6, .strategy = PngStrategy::Default})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStbImage)->Unit(benchmark::kMillisecond);
