// Resampling art to the size it is drawn at: area averages when shrinking, interpolation when
// growing, colours weighted by alpha, areas clamped to the image.
#include <gtest/gtest.h>

#include "engine/image/Resample.h"

using namespace Engine;

namespace {

// A width x 1 RGBA row from {r, g, b, a} pixels.
Image Row(std::initializer_list<std::array<uint8_t, 4>> px) {
    Image img(static_cast<int>(px.size()), 1, 4);
    int x = 0;
    for (const auto& p : px) {
        for (int c = 0; c < 4; ++c) img.At(x, 0)[c] = p[static_cast<size_t>(c)];
        ++x;
    }
    return img;
}

std::array<int, 4> Px(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(Resample, ShrinkingAveragesTheCoveredPixelsByAlpha) {
    struct Case {
        const char* what;
        Image source;
        int width;
        std::array<int, 4> first;
    };
    const Case cases[] = {
        {"two greys become their mean", Row({{100, 100, 100, 255}, {200, 200, 200, 255}}), 1, {150, 150, 150, 255}},
        {"a transparent black neighbour halves alpha, not colour", Row({{255, 0, 0, 255}, {0, 0, 0, 0}}), 1,
         {255, 0, 0, 128}},
        {"a third of a pixel counts a third", Row({{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}), 2,
         {0, 0, 0, 255}},
        {"nothing visible stays clear", Row({{9, 9, 9, 0}, {9, 9, 9, 0}}), 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Image out = Resample(c.source, {0, 0, c.source.width, 1}, c.width, 1);
        ASSERT_EQ(out.width, c.width);
        EXPECT_EQ(Px(out, 0, 0), c.first);
    }
    // 3 -> 2: the second output pixel covers half of the middle pixel and all of the last.
    const Image out = Resample(Row({{0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}), {0, 0, 3, 1}, 2, 1);
    EXPECT_EQ(Px(out, 1, 0), (std::array<int, 4>{170, 170, 170, 255}));
}

TEST(Resample, GrowingInterpolatesAndKeepsTheEnds) {
    const Image out = Resample(Row({{0, 0, 0, 255}, {200, 200, 200, 255}}), {0, 0, 2, 1}, 4, 1);
    ASSERT_EQ(out.width, 4);
    EXPECT_EQ(Px(out, 0, 0)[0], 0);
    EXPECT_EQ(Px(out, 1, 0)[0], 50);
    EXPECT_EQ(Px(out, 2, 0)[0], 150);
    EXPECT_EQ(Px(out, 3, 0)[0], 200);
}

TEST(Resample, TakesOnlyTheAreaClampedToTheImage) {
    Image img(4, 4, 3);  // RGB counts as opaque
    img.Fill({0, 0, 255});
    for (int y = 0; y < 4; ++y) img.At(0, y)[0] = 255, img.At(0, y)[2] = 0;  // a red first column
    const Image right = Resample(img, {1, 0, 3, 4}, 6, 8);
    ASSERT_EQ(right.width, 6);
    ASSERT_EQ(right.height, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 6; ++x) ASSERT_EQ(Px(right, x, y), (std::array<int, 4>{0, 0, 255, 255})) << x << "," << y;
    }
    EXPECT_EQ(Resample(img, {2, 2, 10, 10}, 1, 1).width, 1);  // clamped to the 2 x 2 corner
    EXPECT_TRUE(Resample(img, {4, 0, 2, 2}, 3, 3).Empty());    // nothing left of the area
    EXPECT_TRUE(Resample(img, {0, 0, 4, 4}, 0, 3).Empty());
}

// Halving (and a third, a quarter) on both axes, the art loaded for a smaller screen: each pixel
// is the alpha-weighted mean of its block, against the plain formula over random art, areas
// inside the image included.
TEST(Resample, ShrinkingByAWholeFactorIsTheAlphaWeightedMeanOfEachBlock) {
    Image art(37, 29, 4);
    uint32_t seed = 12345;
    for (uint8_t& b : art.pixels) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    for (int i = 0; i < 60; ++i) art.pixels[static_cast<size_t>(i * 17 * 4 + 3)] = 0;  // clear pixels here and there
    struct Case {
        RectInt area;
        int k;
    };
    for (const Case& c : {Case{{0, 0, 36, 28}, 2}, Case{{1, 1, 36, 27}, 3}, Case{{3, 2, 32, 24}, 4}}) {
        SCOPED_TRACE("by " + std::to_string(c.k));
        const int w = c.area.width / c.k, h = c.area.height / c.k;
        const Image out = Resample(art, c.area, w, h);
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        int worst = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                double sum[3] = {0, 0, 0}, alpha = 0;
                for (int j = 0; j < c.k; ++j) {
                    for (int i = 0; i < c.k; ++i) {
                        const uint8_t* p = art.At(c.area.x + x * c.k + i, c.area.y + y * c.k + j);
                        for (int ch = 0; ch < 3; ++ch) sum[ch] += double(p[ch]) * p[3];
                        alpha += p[3];
                    }
                }
                const auto px = Px(out, x, y);
                worst = std::max(worst, std::abs(px[3] - int(std::lround(alpha / (c.k * c.k)))));
                for (int ch = 0; ch < 3 && alpha > 0; ++ch) worst = std::max(worst, std::abs(px[ch] - int(std::lround(sum[ch] / alpha))));
            }
        }
        EXPECT_LE(worst, 1);
    }
}
