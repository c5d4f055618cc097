#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/image/Png.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"

using namespace Engine;

TEST(TextureTest, BleedColoursOnlyInvisibleNeighboursOfVisiblePixels) {
    // 5 x 5, transparent black, with a red pixel at (2, 2) and a half-visible blue one at (4, 0).
    Image img(5, 5, 4);
    auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        uint8_t* p = img.At(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    set(2, 2, 200, 0, 0, 255);
    set(4, 0, 0, 0, 100, 128);
    Texture::BleedTransparentEdges(img);
    struct Row {
        int x, y;
        int r, b, a;
    };
    const Row rows[] = {
        {2, 2, 200, 0, 255},  // visible pixels keep their colour
        {4, 0, 0, 100, 128},
        {1, 1, 200, 0, 0},  {2, 1, 200, 0, 0}, {1, 3, 200, 0, 0}, {3, 2, 200, 0, 0},  // ring around red
        {3, 1, 100, 50, 0},  // next to both: their average
        {4, 1, 0, 100, 0},  {3, 0, 0, 100, 0},  // next to blue only
        {0, 0, 0, 0, 0},    {0, 4, 0, 0, 0},    {4, 4, 0, 0, 0},  // two away: untouched
    };
    for (const Row& r : rows) {
        const uint8_t* p = img.At(r.x, r.y);
        EXPECT_EQ(p[0], r.r) << r.x << "," << r.y;
        EXPECT_EQ(p[2], r.b) << r.x << "," << r.y;
        EXPECT_EQ(p[3], r.a) << r.x << "," << r.y;
    }
}

TEST(TextureTest, DirtyAreasJoinAndClipToTheTexture) {
    Texture tex(Image(20, 10, 4));
    EXPECT_TRUE(tex.dirty);
    tex.MarkDirty({2, 2, 3, 3});
    EXPECT_EQ(tex.dirtyArea, RectInt{}) << "before the first upload everything is dirty";
    tex.dirty = false;  // as after an upload
    tex.MarkDirty({2, 2, 3, 3});
    tex.MarkDirty({10, 8, 20, 20});  // reaches past the edge
    EXPECT_TRUE(tex.dirty);
    EXPECT_EQ(tex.dirtyArea, (RectInt{2, 2, 18, 8}));
    tex.dirty = false;
    tex.dirtyArea = {};
    tex.MarkDirty({30, 30, 5, 5});  // outside: nothing to send
    EXPECT_FALSE(tex.dirty);
}

TEST(TextureTest, ArtFromAFileLetsGoOfItsPixelsAndReadsThemAgainWhenAsked) {
    const auto file = std::filesystem::temp_directory_path() / ("lumetta_release_" + std::to_string(::getpid()) + ".png");
    Image img(3, 2, 4, "art");
    img.Fill({10, 20, 30, 255});
    img.At(2, 1)[3] = 0;
    std::string bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    std::ofstream(file, std::ios::binary) << bytes;

    auto tex = Texture::Load(file.string());
    ASSERT_NE(tex, nullptr);
    const Image before = tex->Pixels();
    tex->ReleasePixels();
    EXPECT_TRUE(tex->PixelsReleased());
    EXPECT_EQ(tex->Width(), 3);
    EXPECT_EQ(tex->Height(), 2);
    EXPECT_EQ(tex->Pixels().pixels, before.pixels) << "read again, edges bled as at first";
    EXPECT_FALSE(tex->PixelsReleased());

    // Pixels written at run time are no longer the file's: they stay.
    tex->MutablePixels().At(0, 0)[0] = 99;
    tex->ReleasePixels();
    EXPECT_FALSE(tex->PixelsReleased());
    EXPECT_EQ(tex->Pixels().At(0, 0)[0], 99);

    // Gone since: clear pixels of the same size, never a crash or a wrong size.
    tex = Texture::Load(file.string());
    ASSERT_NE(tex, nullptr);
    tex->ReleasePixels();
    std::filesystem::remove(file);
    Log::SetCapture(true);
    EXPECT_TRUE(tex->Pixels().IsValid());
    EXPECT_EQ(tex->Pixels().At(0, 0)[3], 0);
    Log::SetCapture(false);

    Texture made(img);  // pixels made at run time stay
    made.ReleasePixels();
    EXPECT_FALSE(made.PixelsReleased());
    EXPECT_EQ(made.Pixels().pixels, img.pixels);
}

TEST(TextureTest, ArtLoadedAtAScaleKeepsItsLaidOutSizeWithFewerPixels) {
    const auto folder = std::filesystem::temp_directory_path() / ("lumetta_scaled_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "icons");
    // 8 x 6: opaque red on the left half, transparent on the right.
    Image img(8, 6, 4, "art");
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = 200, p[3] = 255;
        }
    }
    std::string bytes;
    ASSERT_TRUE(EncodePng(img, bytes));
    std::ofstream(folder / "icons" / "a.png", std::ios::binary) << bytes;
    std::ofstream(folder / "b.png", std::ios::binary) << bytes;

    auto tex = Texture::LoadScaled((folder / "b.png").string(), 0.5f);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 8);
    EXPECT_EQ(tex->Height(), 6);
    EXPECT_EQ(tex->PixelWidth(), 4);
    EXPECT_EQ(tex->PixelHeight(), 3);
    EXPECT_EQ(tex->Pixels().At(1, 1)[0], 200);
    EXPECT_EQ(tex->Pixels().At(2, 1)[3], 0);
    EXPECT_EQ(tex->Pixels().At(2, 1)[0], 200) << "the edge is bled after shrinking";
    const Image before = tex->Pixels();
    tex->ReleasePixels();
    EXPECT_EQ(tex->Pixels().pixels, before.pixels) << "read again at the same scale";
    EXPECT_EQ(tex->PixelWidth(), 4);

    // The cache shrinks only the names under a scaled prefix, and only what it loads afterwards.
    TextureCache::Clear();
    TextureCache::AddSearchPath(folder.string());
    TextureCache::SetLoadScale("icons/", 0.5f);
    auto icon = TextureCache::Get("icons/a");
    const auto other = TextureCache::Get("b");
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(icon->Width(), 8);
    EXPECT_EQ(icon->PixelWidth(), 4);
    EXPECT_EQ(other->PixelWidth(), 8);
    TextureCache::SetLoadScale("icons/", 1.0f);
    EXPECT_EQ(TextureCache::Get("icons/a")->PixelWidth(), 4) << "loaded already and held: kept";

    // A scale for all art with a sharper one for a folder: the longest prefix decides.
    TextureCache::SetLoadScale("", 0.5f);
    TextureCache::SetLoadScale("icons/", 0.25f);
    TextureCache::SetLoadScale("icons/a", 1.0f);
    struct Row {
        const char* name;
        float scale;
    };
    for (const Row& row : {Row{"b", 0.5f}, Row{"icons/b", 0.25f}, Row{"icons/a", 1.0f}, Row{"icons/ab", 1.0f}}) {
        EXPECT_FLOAT_EQ(TextureCache::LoadScaleOf(row.name), row.scale) << row.name;
    }
    // Held art stays as it is; free art loaded coarser than now wanted goes, to come back sharper.
    EXPECT_EQ(TextureCache::Get("icons/a"), icon) << "still held by the test: kept";
    icon.reset();
    TextureCache::SetLoadScale("icons/a", 0.75f);
    EXPECT_FALSE(TextureCache::IsLoaded("icons/a")) << "free and coarser than 0.75: let go";
    EXPECT_EQ(TextureCache::Get("icons/a")->PixelWidth(), 6);
    EXPECT_TRUE(TextureCache::IsLoaded("b")) << "b was loaded whole: sharp enough";
    TextureCache::SetLoadScale("icons/a", 0.5f);
    EXPECT_TRUE(TextureCache::IsLoaded("icons/a")) << "wanted coarser now: kept";
    TextureCache::Clear();
    std::filesystem::remove_all(folder);
}
