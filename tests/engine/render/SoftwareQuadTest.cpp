// The headless frame's own quad drawing against a plain reference: which pixels a parallelogram
// covers, where its texels land, blending, tint, clipping, the quads it leaves to SDL, and the
// fast loop against the plain per-pixel loop over many random quads.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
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

namespace {

// Art with something of everything the loop skips or filters: clear rows at the top, a clear
// margin, a hole, soft edges, colours that change from texel to texel.
Image RandomArt(std::mt19937& rng, int w, int h) {
    Image img(w, h, 4);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = static_cast<uint8_t>(byte(rng)), p[1] = static_cast<uint8_t>(x * 255 / w);
            p[2] = static_cast<uint8_t>(y * 255 / h);
            const bool clear = y < h / 5 || x < w / 6 || (x > w / 2 && x < w / 2 + w / 8 && y > h / 2);
            p[3] = clear ? 0 : static_cast<uint8_t>(std::min(255, 64 + byte(rng)));
        }
    }
    return img;
}

}  // namespace

TEST(SoftwareQuad, TheFastLoopDrawsTheFramesOfThePlainLoop) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    constexpr int w = 160, h = 120;
    const std::vector<Image> art{RandomArt(rng, 2, 2), RandomArt(rng, 7, 5), RandomArt(rng, 64, 48), RandomArt(rng, 300, 260)};
    std::vector<std::vector<VisibleSpan>> spans;
    for (const Image& a : art) spans.push_back(FindVisibleSpans(a));
    // The same art as a software renderer's texture holds it: B, G, R, A, rows padded.
    std::vector<std::vector<uint32_t>> bgra;
    for (const Image& a : art) {
        const int pitch = a.width + 3;
        std::vector<uint32_t> texels(static_cast<size_t>(pitch) * a.height, 0xdeadbeefu);
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const uint8_t* p = a.At(x, y);
                texels[static_cast<size_t>(y * pitch + x)] = uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16 | uint32_t(p[3]) << 24;
            }
        }
        bgra.push_back(std::move(texels));
    }
    std::vector<uint32_t> background(size_t(w) * h);
    for (uint32_t& p : background) p = static_cast<uint32_t>(rng()) & 0xffffffu;
    int worst = 0, drawn = 0;
    for (int i = 0; i < 600; ++i) {
        // A parallelogram anywhere (partly off the frame at times), at any angle and scale,
        // mirrored now and then, with a tint, an alpha, a clip, and the whole texture or a piece.
        const size_t which = static_cast<size_t>(i) % (art.size() + 1);
        const Image* texture = which < art.size() ? &art[which] : nullptr;
        const float size = 2.0f + 300.0f * unit(rng) * unit(rng);
        const float cx = -20.0f + 200.0f * unit(rng), cy = -20.0f + 160.0f * unit(rng);
        auto q = Quad(cx, cy, size, size * (0.3f + 1.5f * unit(rng)), 6.3f * unit(rng) * (i % 3 == 0 ? 0.0f : 1.0f),
                      Color{unit(rng), i % 2 ? 1.0f : unit(rng), unit(rng), i % 4 ? unit(rng) : 1.0f});
        if (i % 5 == 0) q[0].color = q[1].color = q[2].color = q[3].color = Color::White();
        const float u0 = i % 2 ? 0.0f : 0.3f * unit(rng), v0 = i % 2 ? 0.0f : 0.3f * unit(rng);
        const float u1 = i % 2 ? 1.0f : 0.6f + 0.4f * unit(rng), v1 = i % 2 ? 1.0f : 0.6f + 0.4f * unit(rng);
        const bool mirror = i % 7 == 0;
        q[0].uv = {mirror ? u1 : u0, v1}, q[1].uv = {mirror ? u0 : u1, v1};
        q[2].uv = {mirror ? u0 : u1, v0}, q[3].uv = {mirror ? u1 : u0, v0};
        const RectInt clip = i % 3 ? RectInt{0, 0, w, h} : RectInt{13, 9, 100, 70};
        std::vector<uint32_t> plain = background, fast = background;
        SetSoftwareQuadLoop(QuadLoop::Reference);
        ASSERT_TRUE(DrawSoftwareQuad({plain.data(), w, w, h, clip}, texture, q));
        // The fast loop from the RGBA art, or (every third quad) from its B, G, R, A copy; the plain
        // loop from that copy now and then too.
        const bool fromBgra = texture && i % 3 == 1;
        const TexelView view = texture ? TexelView{bgra[which].data(), texture->width, texture->height, texture->width + 3, true} : TexelView{};
        SetSoftwareQuadLoop(QuadLoop::Fast);
        ASSERT_TRUE(fromBgra ? DrawSoftwareQuad({fast.data(), w, w, h, clip}, &view, q, &spans[which])
                             : DrawSoftwareQuad({fast.data(), w, w, h, clip}, texture, q, texture ? &spans[which] : nullptr));
        if (texture && i % 5 == 2) {
            std::vector<uint32_t> plainFromBgra = background;
            SetSoftwareQuadLoop(QuadLoop::Reference);
            ASSERT_TRUE(DrawSoftwareQuad({plainFromBgra.data(), w, w, h, clip}, &view, q));
            SetSoftwareQuadLoop(QuadLoop::Fast);
            ASSERT_EQ(plainFromBgra, plain) << "the plain loop reads both byte orders alike, quad " << i;
        }
        for (size_t p = 0; p < plain.size(); ++p) {
            for (int shift : {0, 8, 16}) {
                const int a = static_cast<int>(plain[p] >> shift & 0xff), b = static_cast<int>(fast[p] >> shift & 0xff);
                worst = std::max(worst, std::abs(a - b));
            }
            drawn += plain[p] != background[p];
        }
        ASSERT_LE(worst, 1) << "quad " << i;
    }
    EXPECT_GT(drawn, 100000) << "the quads drew too little to compare";
}
