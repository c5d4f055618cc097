// The headless frame's own upright copies against SDL's software blits: for every texel value,
// alpha and frame value of a channel, from RGBA texels and from B, G, R, A ones, copied, blended and blended with a tint (colour and alpha
// modulation), cut to the frame's clip, the same frame as SDL_BlitSurface gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/SoftwareQuad.h"

using namespace Engine;

namespace {

constexpr int kArt = 256;          // texels: red = column, alpha = row
constexpr int kW = 300, kH = 280;  // the frame
constexpr RectInt kClip{2, 1, 290, 270};

struct Case {
    const char* name;
    BlitMode mode;
    std::array<uint8_t, 4> tint;
};

}  // namespace

TEST(SoftwareBlit, DrawsTheFrameOfSdlsBlitForEveryTexelAlphaAndFrameValue) {
    // RGBA texels (ours) and the same as SDL's ARGB8888 (what a software texture holds).
    std::vector<uint32_t> rgba(static_cast<size_t>(kArt * kArt));
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, kArt, kArt, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_XRGB8888);
    ASSERT_TRUE(art && frame);
    for (int y = 0; y < kArt; ++y) {
        for (int x = 0; x < kArt; ++x) {
            const uint32_t r = uint32_t(x), g = uint32_t(x * 7 + y * 3) & 255u, b = 255u - uint32_t(x), a = uint32_t(y);
            rgba[static_cast<size_t>(y * kArt + x)] = r | g << 8 | b << 16 | a << 24;
            static_cast<uint32_t*>(art->pixels)[y * art->pitch / 4 + x] = b | g << 8 | r << 16 | a << 24;
        }
    }
    // Ours, and the software texture's own texels read in place.
    const TexelView views[] = {{rgba.data(), kArt, kArt, kArt, false},
                               {static_cast<const uint32_t*>(art->pixels), kArt, kArt, art->pitch / 4, true}};
    const Case cases[] = {
        {"copy", BlitMode::Copy, {255, 255, 255, 255}},
        {"blend", BlitMode::Blend, {255, 255, 255, 255}},
        {"faded", BlitMode::Blend, {255, 255, 255, 177}},
        {"tinted", BlitMode::Blend, {90, 53, 200, 255}},
        {"tinted and faded", BlitMode::Blend, {250, 128, 3, 1}},
    };
    std::vector<uint32_t> ours(static_cast<size_t>(kW * kH));
    for (const auto& [c, view] : [&] {
             std::vector<std::pair<Case, TexelView>> all;
             for (const TexelView& v : views) {
                 for (const Case& c : cases) all.emplace_back(c, v);
             }
             return all;
         }()) {
        SCOPED_TRACE(std::string(c.name) + (view.bgra ? " (B, G, R, A texels)" : " (RGBA texels)"));
        SDL_SetSurfaceBlendMode(art, c.mode == BlitMode::Copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(art, c.tint[0], c.tint[1], c.tint[2]);
        SDL_SetSurfaceAlphaMod(art, c.tint[3]);
        int mismatches = 0;
        // Every frame value of the red channel under every texel value and alpha.
        for (int d = 0; d < 256 && mismatches == 0; ++d) {
            auto* px = static_cast<uint32_t*>(frame->pixels);
            for (int i = 0; i < kW * kH; ++i) {
                const uint32_t v = uint32_t(i) * 2654435761u;
                px[i] = uint32_t(d) << 16 | (v >> 8 & 0xffffu);
            }
            std::copy(px, px + kW * kH, ours.begin());
            const SDL_Rect clip{kClip.x, kClip.y, kClip.width, kClip.height};
            SDL_SetClipRect(frame, &clip);
            SDL_Rect at{-3, 5, kArt, kArt};
            ASSERT_EQ(SDL_BlitSurface(art, nullptr, frame, &at), 0);
            const FramePixels mine{ours.data(), kW, kW, kH, kClip};
            ASSERT_TRUE(BlitSoftware(mine, view, {.srcX = 0, .srcY = 0, .width = kArt, .height = kArt, .dstX = -3, .dstY = 5},
                                     c.mode, c.tint));
            for (int i = 0; i < kW * kH && mismatches < 5; ++i) {
                if ((px[i] & 0xffffffu) == (ours[static_cast<size_t>(i)] & 0xffffffu)) continue;
                ++mismatches;
                ADD_FAILURE() << "frame value " << d << ", pixel " << i % kW << "," << i / kW << ": SDL " << std::hex
                              << (px[i] & 0xffffffu) << ", ours " << (ours[static_cast<size_t>(i)] & 0xffffffu);
            }
        }
    }
    SDL_FreeSurface(art);
    SDL_FreeSurface(frame);
}

TEST(SoftwareBlit, LeavesTintedCopiesToSdl) {
    std::vector<uint32_t> texels(16, 0xff0000ffu), px(16, 0);
    const FramePixels frame{px.data(), 4, 4, 4, {0, 0, 4, 4}};
    const BlitArea area{.srcX = 0, .srcY = 0, .width = 4, .height = 4, .dstX = 0, .dstY = 0};
    for (const bool bgra : {false, true}) {
        EXPECT_FALSE(BlitSoftware(frame, {texels.data(), 4, 4, 4, bgra}, area, BlitMode::Copy, {255, 0, 255, 255}));
    }
    EXPECT_EQ(px, std::vector<uint32_t>(16, 0));
}
