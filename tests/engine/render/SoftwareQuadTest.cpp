// The headless frame's own quad drawing against a plain reference: which pixels a parallelogram
// covers, where its texels land, blending, tint, clipping, and the quads it leaves to SDL.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/SoftwareQuad.h"

using namespace Engine;

namespace {

constexpr int kW = 40, kH = 40;

struct Frame {
    std::vector<uint32_t> px = std::vector<uint32_t>(kW * kH, 0x000000u);
    FramePixels View(RectInt clip = {0, 0, kW, kH}) { return {px.data(), kW, kW, kH, clip}; }
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y * kW + x)]; }
};

// A quad centred at (cx, cy), w x h pixels, turned by `angle` radians; uv 0..1 with the
// texture's top-left at corner 3.
std::array<RenderBackend::Vertex, 4> Quad(float cx, float cy, float w, float h, float angle, Color c = Color::White()) {
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto at = [&](float x, float y) { return Vector2{cx + x * cs - y * sn, cy + x * sn + y * cs}; };
    return {{{at(-w / 2, h / 2), {0, 1}, c}, {at(w / 2, h / 2), {1, 1}, c}, {at(w / 2, -h / 2), {1, 0}, c},
             {at(-w / 2, -h / 2), {0, 0}, c}}};
}

// 2 x 2 texels: red, green on top; blue, white below.
Image Corners() {
    Image img(2, 2, 4);
    const uint8_t texels[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c) img.pixels[static_cast<size_t>(i * 4 + c)] = texels[i][c];
    }
    return img;
}

}  // namespace

TEST(SoftwareQuad, CoversThePixelsWhoseCentresLieInsideAtAnyAngle) {
    const Image white = [] {
        Image img(4, 4, 4);
        img.Fill({255, 255, 255, 255});
        return img;
    }();
    for (float angle : {0.0f, 0.3f, 1.0f, 2.5f}) {
        SCOPED_TRACE("angle " + std::to_string(angle));
        Frame f;
        const auto q = Quad(20.3f, 19.7f, 24.0f, 14.0f, angle);
        ASSERT_TRUE(DrawSoftwareQuad(f.View(), &white, q));
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The reference: the pixel centre in the quad's own frame.
                const float dx = static_cast<float>(x) + 0.5f - 20.3f, dy = static_cast<float>(y) + 0.5f - 19.7f;
                const float lx = dx * std::cos(angle) + dy * std::sin(angle);
                const float ly = -dx * std::sin(angle) + dy * std::cos(angle);
                const bool inside = std::abs(lx) < 12.0f && std::abs(ly) < 7.0f;
                const bool edge = std::abs(std::abs(lx) - 12.0f) < 1e-3f || std::abs(std::abs(ly) - 7.0f) < 1e-3f;
                if (!edge && inside != (f.At(x, y) == 0xffffffu)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(SoftwareQuad, TexelsLandWhereTheUvsPutThem) {
    const Image corners = Corners();
    struct Case {
        float angle;
        uint32_t topLeft, topRight, bottomLeft;  // the frame's pixels near those corners
        uint32_t topMiddle;                      // halfway along the top edge: two texels mixed
    };
    const float half = 1.5707964f;
    for (const Case& c : {Case{0.0f, 0xff0000u, 0x00ff00u, 0x0000ffu, 0x808000u},
                         Case{half, 0x0000ffu, 0xff0000u, 0xffffffu, 0x800080u}}) {
        SCOPED_TRACE("angle " + std::to_string(c.angle));
        Frame f;
        ASSERT_TRUE(DrawSoftwareQuad(f.View(), &corners, Quad(20.0f, 20.0f, 20.0f, 20.0f, c.angle)));
        EXPECT_EQ(f.At(11, 11), c.topLeft);
        EXPECT_EQ(f.At(28, 11), c.topRight);
        EXPECT_EQ(f.At(11, 28), c.bottomLeft);
        for (int shift : {0, 8, 16}) {
            // The mean of the two pixels either side of the middle.
            const int mid = static_cast<int>((f.At(19, 11) >> shift & 0xff) + (f.At(20, 11) >> shift & 0xff)) / 2;
            EXPECT_NEAR(mid, static_cast<int>(c.topMiddle >> shift & 0xff), 3) << shift;
        }
    }
}

TEST(SoftwareQuad, BlendsTintsAndClips) {
    Frame f;
    std::fill(f.px.begin(), f.px.end(), 0x0000ffu);  // blue
    // A flat half-transparent red: half red over the blue.
    ASSERT_TRUE(DrawSoftwareQuad(f.View({0, 0, 20, kH}), nullptr, Quad(20, 20, 30, 30, 0.2f, {1, 0, 0, 0.5f})));
    const uint32_t mixed = f.At(15, 20);
    EXPECT_NEAR(static_cast<int>(mixed >> 16), 128, 2);
    EXPECT_NEAR(static_cast<int>(mixed & 0xff), 127, 2);
    EXPECT_EQ(f.At(25, 20), 0x0000ffu) << "right of the clip nothing changes";
    // A tint multiplies the texels.
    Image grey(2, 2, 4);
    grey.Fill({200, 200, 200, 255});
    ASSERT_TRUE(DrawSoftwareQuad(f.View(), &grey, Quad(20, 20, 10, 10, 0.4f, {0.5f, 1.0f, 0.0f, 1.0f})));
    EXPECT_EQ(f.At(20, 20), 0x64c800u);
}

TEST(SoftwareQuad, LeavesOtherShapesAndArtToTheGeneralPath) {
    Frame f;
    auto q = Quad(20, 20, 10, 10, 0.3f);
    auto skewed = q;
    skewed[2].screen.x += 3.0f;  // no longer a parallelogram
    EXPECT_FALSE(DrawSoftwareQuad(f.View(), nullptr, skewed));
    auto blended = q;
    blended[1].color = Color{1, 0, 0, 1};  // corners of different colours
    EXPECT_FALSE(DrawSoftwareQuad(f.View(), nullptr, blended));
    Image rgb(4, 4, 3), tiny(1, 1, 4);
    EXPECT_FALSE(DrawSoftwareQuad(f.View(), &rgb, q));
    EXPECT_FALSE(DrawSoftwareQuad(f.View(), &tiny, q));
    for (uint32_t p : f.px) ASSERT_EQ(p, 0u);
}
