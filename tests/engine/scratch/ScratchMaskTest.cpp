/*
 * Checks the scratch mask, which holds one byte per card pixel: 255 is covered, 0 is erased.
 * Stamps and strokes lower or raise those bytes under a brush, and the erased fraction weighs them
 * by card alpha, so transparent pixels take no part. The mask keeps the fraction, a per-frame
 * change flag and a dirty rectangle up to date as it goes, and the tests compare these with
 * hand-counted values or a full recount. BeginFrame starts a new frame's change flag, and
 * TakeDirtyRect reads the rectangle and clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scratch/ScratchMask.h"

using Engine::AlphaImage;
using Engine::Log;
using Engine::RectInt;
using Engine::ScratchMask;
using Engine::ScratchMode;

namespace {

// The 8 x 8 test card: column 7 transparent, the bottom row (y = 7) at alpha 128, the rest opaque.
constexpr int kSide = 8;
// Seven opaque columns by seven rows make 49 pixels; the bottom row adds 7 at half alpha, the
// eighth being transparent.
constexpr int64_t kCardAlphaSum = 49 * 255 + 7 * 128;

std::vector<uint8_t> CardAlpha() {
    std::vector<uint8_t> a(kSide * kSide, 255);
    for (int y = 0; y < kSide; ++y) {
        a[y * kSide + 7] = 0;
    }
    // Stops before column 7 so that the bottom-right corner keeps the 0 set above.
    for (int x = 0; x < 7; ++x) {
        a[7 * kSide + x] = 128;
    }
    return a;
}

const std::vector<uint8_t> kHard3x3(9, 255);

// The fraction of the test card for this sum of alpha * (255 - mask).
float Fraction(int64_t erasedWeight) {
    // Divides in double and rounds to float once, so results can be compared exactly. One full 3 x
    // 3 stamp gives 9 * 255 * 255 / (13391 * 255), about 0.171.
    return static_cast<float>(static_cast<double>(erasedWeight) / static_cast<double>(kCardAlphaSum * 255));
}
// ... when `full` opaque and `half` alpha-128 pixels are fully erased.
int64_t Weight(int full, int half) { return (full * int64_t{255} + half * int64_t{128}) * 255; }

// The members' order matters: alpha is declared first because the initialiser of mask reads it.
struct Fixture {
    std::vector<uint8_t> alpha = CardAlpha();
    ScratchMask mask{{.width = kSide, .height = kSide, .pixels = alpha}};
    Fixture() { mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3}); }
};

// A pointer path: points stroked in turn; `lift` ends the stroke there instead.
struct PathPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool lift = false;
};
constexpr PathPoint kLift{.lift = true};

// Consecutive points are joined into one stroke. The closing EndStroke keeps a later path on the
// same mask from being joined to this one.
void Play(ScratchMask& mask, const std::vector<PathPoint>& path) {
    for (const PathPoint& p : path) {
        if (p.lift) {
            mask.EndStroke();
        } else {
            mask.StrokeTo(p.x, p.y);
        }
    }
    mask.EndStroke();
}

}  // namespace

// Each path in erase mode from fully covered, and in paint-back mode from fully erased: the
// fraction counts exactly the pixels under the brush, weighted by card alpha.
TEST(ScratchMask, StrokesEraseAndPaintBackExactFractions) {
    struct Row {
        std::string name;
        std::vector<PathPoint> path;
        int full;  // opaque pixels under the path
        int half;  // alpha-128 pixels under the path
    };
    // A stamp at (1.5, 1.5) covers columns and rows 0..2, 9 pixels. At (3.5, 7.5) it covers rows
    // 6..8: 3 opaque, 3 half-alpha and a row off the card. The joined stroke from x 1.5 to 5.5
    // fills columns 0..6, 7 * 3 = 21, and lifting leaves out column 3, so 18. The diagonal fills
    // the 7 x 7 square but for two triangles of 10, so 29.
    const std::vector<Row> rows = {
        {"one stamp inside", {{1.5f, 1.5f}}, 9, 0},
        {"stamp on the corner is clipped", {{0.0f, 0.0f}}, 4, 0},
        {"transparent column takes no part", {{7.5f, 3.5f}}, 3, 0},
        {"half-alpha row weighs 128/255", {{3.5f, 7.5f}}, 3, 3},
        {"overlapping stamps count once", {{1.5f, 1.5f}, {2.5f, 1.5f}}, 12, 0},
        {"stroke joins its points", {{1.5f, 1.5f}, {5.5f, 1.5f}}, 21, 0},
        {"lifting the brush leaves a gap", {{1.5f, 1.5f}, kLift, {5.5f, 1.5f}}, 18, 0},
        {"diagonal stroke: the band |x - y| <= 2", {{1.5f, 1.5f}, {5.5f, 5.5f}}, 29, 0},
        {"off the card", {{-5.0f, -5.0f}, {-5.0f, 20.0f}}, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fixture erase;
        Play(erase.mask, row.path);
        EXPECT_EQ(erase.mask.ErasedFraction(), Fraction(Weight(row.full, row.half)));
        // The running total must equal a fresh count over the whole mask, so drift in the
        // incremental sum shows here.
        EXPECT_EQ(erase.mask.ErasedFraction(), erase.mask.RecountErasedFraction());

        Fixture paint;
        paint.mask.EraseAll();
        paint.mask.SetMode(ScratchMode::PaintBack);
        Play(paint.mask, row.path);
        // Painting back from fully erased leaves the complement: the whole card's weight less that
        // of the pixels under the path.
        EXPECT_EQ(paint.mask.ErasedFraction(), Fraction(kCardAlphaSum * 255 - Weight(row.full, row.half)));
        EXPECT_EQ(paint.mask.ErasedFraction(), paint.mask.RecountErasedFraction());
    }
}

TEST(ScratchMask, SoftBrushAccumulatesAndSaturates) {
    Fixture f;
    const std::vector<uint8_t> soft = {100};
    f.mask.SetBrush({.width = 1, .height = 1, .pixels = soft});
    // A brush value of 100 takes 100 off per stamp: 255, 155, 55, and then the mask stops at 0
    // instead of wrapping below it.
    const int expected[] = {155, 55, 0};
    for (int m : expected) {
        EXPECT_TRUE(f.mask.Stamp(2.5f, 2.5f));
        EXPECT_EQ(f.mask.MaskAt(2, 2), m);
    }
    EXPECT_FALSE(f.mask.Stamp(2.5f, 2.5f));  // nothing left to erase
    EXPECT_TRUE(f.mask.Stamp(2.5f, 7.5f));   // a half-alpha pixel
    // One opaque pixel is fully erased, and the half-alpha one has lost only 100 of its 255.
    EXPECT_EQ(f.mask.ErasedFraction(), Fraction(255 * 255 + 128 * 100));

    f.mask.SetMode(ScratchMode::PaintBack);
    EXPECT_TRUE(f.mask.Stamp(2.5f, 7.5f));
    // 155 + 100 is exactly 255, so the next stamp has nothing to change and returns false.
    EXPECT_EQ(f.mask.MaskAt(2, 7), 255);
    EXPECT_FALSE(f.mask.Stamp(2.5f, 7.5f));  // already fully shown
    EXPECT_EQ(f.mask.ErasedFraction(), Fraction(255 * 255));
    EXPECT_EQ(f.mask.ErasedFraction(), f.mask.RecountErasedFraction());
}

TEST(ScratchMask, FullyErasedAndFullyCovered) {
    Fixture f;
    EXPECT_TRUE(f.mask.IsFullyCovered());
    EXPECT_FALSE(f.mask.IsFullyErased());
    EXPECT_EQ(f.mask.ErasedFraction(), 0.0f);

    // Three strokes across the card cover every opaque pixel; the transparent column is untouched.
    Play(f.mask, {{0.0f, 1.5f}, {8.0f, 1.5f}, kLift, {0.0f, 4.5f}, {8.0f, 4.5f}, kLift, {0.0f, 7.0f}, {8.0f, 7.0f}});
    EXPECT_TRUE(f.mask.IsFullyErased());
    EXPECT_FALSE(f.mask.IsFullyCovered());
    EXPECT_EQ(f.mask.ErasedFraction(), 1.0f);
    // Strokes passed over this transparent pixel without writing to it, and its 255 does not keep
    // the card from counting as fully erased.
    EXPECT_EQ(f.mask.MaskAt(7, 3), 255);

    f.mask.SetMode(ScratchMode::PaintBack);
    // One stamp in the middle of an erased card leaves it partly shown, so both tests must fail at
    // once.
    f.mask.Stamp(3.5f, 3.5f);
    EXPECT_FALSE(f.mask.IsFullyErased());
    EXPECT_FALSE(f.mask.IsFullyCovered());

    f.mask.EraseAll();
    EXPECT_TRUE(f.mask.IsFullyErased());
    EXPECT_EQ(f.mask.ErasedFraction(), 1.0f);
    EXPECT_EQ(f.mask.RecountErasedFraction(), 1.0f);
    f.mask.CoverAll();
    EXPECT_TRUE(f.mask.IsFullyCovered());
    EXPECT_EQ(f.mask.RecountErasedFraction(), 0.0f);
}

// With no visible pixel the total weight is 0. The fraction must still be 0 and not the result of
// 0 / 0, while both "fully" tests hold because no pixel contradicts them.
TEST(ScratchMask, CardWithoutOpaquePixelsIsBothErasedAndCovered) {
    const std::vector<uint8_t> clear(16, 0);
    ScratchMask mask({.width = 4, .height = 4, .pixels = clear});
    mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3});
    EXPECT_FALSE(mask.Stamp(2.0f, 2.0f));
    mask.EraseAll();
    EXPECT_EQ(mask.ErasedFraction(), 0.0f);
    EXPECT_TRUE(mask.IsFullyErased());
    EXPECT_TRUE(mask.IsFullyCovered());
}

// Frame by frame: whether the frame's stamps changed a visible pixel, and the dirty rectangle taken
// at its end (the bounding box of the changed pixels, never of the whole brush).
TEST(ScratchMask, ChangedThisFrameAndDirtyRect) {
    struct Frame {
        std::string name;
        std::function<void(ScratchMask&)> act;
        bool changed;
        RectInt dirty;
    };
    // The entries run in order on one mask, so each depends on what the earlier ones left. The
    // stamp at (2.5, 2.5) clears columns 1..3; the one at (3.5, 2.5) covers 2..4, of which only
    // column 4 is new, hence {4, 1, 1, 3}. The commands report 7 columns, not 8, because column 7
    // is transparent.
    const std::vector<Frame> frames = {
        {"first stamp", [](ScratchMask& m) { m.Stamp(2.5f, 2.5f); }, true, {1, 1, 3, 3}},
        {"same spot again", [](ScratchMask& m) { m.Stamp(2.5f, 2.5f); }, false, {}},
        {"no stamp", [](ScratchMask&) {}, false, {}},
        {"transparent pixels only", [](ScratchMask& m) { m.Stamp(8.5f, 3.5f); }, false, {}},
        {"one new column", [](ScratchMask& m) { m.Stamp(3.5f, 2.5f); }, true, {4, 1, 1, 3}},
        {"painted back",
         [](ScratchMask& m) {
             m.SetMode(ScratchMode::PaintBack);
             m.Stamp(2.5f, 2.5f);
         },
         true, {1, 1, 3, 3}},
        {"erase all is a command, not scratching", [](ScratchMask& m) { m.EraseAll(); }, false, {0, 0, 7, 8}},
        {"cover all", [](ScratchMask& m) { m.CoverAll(); }, false, {0, 0, 7, 8}},
        {"cover all when covered", [](ScratchMask& m) { m.CoverAll(); }, false, {}},
    };
    Fixture f;
    // Must be taken before the loop, or the whole-card rectangle would still be pending in the
    // first frame's result.
    EXPECT_EQ(f.mask.TakeDirtyRect(), (RectInt{0, 0, kSide, kSide}));  // a new card uploads whole
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        f.mask.BeginFrame();
        frame.act(f.mask);
        EXPECT_EQ(f.mask.ChangedThisFrame(), frame.changed);
        EXPECT_EQ(f.mask.TakeDirtyRect(), frame.dirty);
        // DirtyRect only looks, so it shows that taking the rectangle emptied it.
        EXPECT_EQ(f.mask.DirtyRect(), RectInt{});
    }
}

// Long strokes in single moves: the pixel under every point of the path is erased, and nothing
// farther than the brush reaches.
TEST(ScratchMask, FastDragLeavesNoGaps) {
    constexpr int kCard = 64;
    const std::vector<uint8_t> alpha(kCard * kCard, 255);
    ScratchMask mask({.width = kCard, .height = kCard, .pixels = alpha});
    mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3});
    struct Segment {
        float x0, y0, x1, y1;
    };
    const std::vector<Segment> path = {{2.0f, 2.0f, 60.0f, 45.0f}, {60.0f, 45.0f, 10.5f, 60.25f}};
    // Sets the start of the stroke; the loop then needs just the end of each segment, as the
    // second begins where the first ends.
    mask.StrokeTo(path[0].x0, path[0].y0);
    for (const Segment& s : path) {
        mask.StrokeTo(s.x1, s.y1);
    }
    mask.EndStroke();
    // A drag that starts far off the card still reaches its edge.
    mask.StrokeTo(-100000.0f, 30.5f);
    // The way in is far longer than the card, yet the row must be erased from column 0 up to here.
    mask.StrokeTo(20.5f, 30.5f);
    mask.EndStroke();

    const auto distanceTo = [](const Segment& s, float px, float py) {
        const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
        // Projects the point onto the segment's line as a fraction of its length. Clamping to 0..1
        // makes points beyond an end measure to that end. The segment must not have zero length,
        // which would divide by 0.
        const float t = std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - s.x0 - t * dx, py - s.y0 - t * dy);
    };
    for (const Segment& s : path) {
        // The longer segment is about 72 px, so 1000 steps sample it every 0.07 px and no
        // pixel-wide gap slips between samples.
        for (int k = 0; k <= 1000; ++k) {
            const float x = s.x0 + (s.x1 - s.x0) * static_cast<float>(k) / 1000.0f;
            const float y = s.y0 + (s.y1 - s.y0) * static_cast<float>(k) / 1000.0f;
            ASSERT_EQ(mask.MaskAt(static_cast<int>(x), static_cast<int>(y)), 0) << "gap at " << x << ", " << y;
        }
    }
    for (int x = 0; x <= 20; ++x) {
        EXPECT_EQ(mask.MaskAt(x, 30), 0) << x;
    }
    for (int y = 0; y < kCard; ++y) {
        for (int x = 0; x < kCard; ++x) {
            const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
            // A corner of the 3 x 3 brush is about 2.12 px from its centre, so 2.5 leaves room for
            // rounding to pixels. The last line allows for the level drag: rows 29..31, ending one
            // pixel past column 20.
            const bool nearPath = distanceTo(path[0], cx, cy) < 2.5f || distanceTo(path[1], cx, cy) < 2.5f ||
                                  (y >= 29 && y <= 31 && x <= 21);
            if (!nearPath) {
                ASSERT_EQ(mask.MaskAt(x, y), 255) << "stray erase at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(mask.ErasedFraction(), mask.RecountErasedFraction());
}

// Random strokes with a soft brush in both modes on a card of random alphas: after every frame
// the kept fraction equals a full recount, the change flag and the dirty rectangle match a
// comparison of the mask with its copy from the frame's start.
TEST(ScratchMask, IncrementalStateMatchesFullRecountAfterRandomStrokes) {
    // A fixed seed repeats the same run with a given standard library. The distribution's method
    // is left to the library, so another one may draw different values.
    std::mt19937 rng(20240611);
    const auto uniform = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    constexpr int kW = 37, kH = 23;
    std::vector<uint8_t> alpha(kW * kH);
    for (uint8_t& a : alpha) {
        // About three pixels in ten are transparent; the rest take any alpha from 1 up, so the
        // weights vary.
        a = uniform(0, 9) < 3 ? 0 : static_cast<uint8_t>(uniform(1, 255));
    }
    // One odd and one even side, so both ways of centring a brush are used.
    std::vector<uint8_t> brush(5 * 4);
    for (uint8_t& b : brush) {
        b = static_cast<uint8_t>(uniform(0, 3) == 0 ? 0 : uniform(1, 255));
    }
    ScratchMask mask({.width = kW, .height = kH, .pixels = alpha});
    mask.SetBrush({.width = 5, .height = 4, .pixels = brush});
    (void)mask.TakeDirtyRect();

    for (int frame = 0; frame < 400; ++frame) {
        SCOPED_TRACE(frame);
        // A real copy is needed, because the frame's actions change the mask this is compared
        // with.
        const std::vector<uint8_t> before(mask.Mask().begin(), mask.Mask().end());
        mask.BeginFrame();
        mask.SetMode(uniform(0, 2) == 0 ? ScratchMode::PaintBack : ScratchMode::Erase);
        // Of 41 equally likely values, 0 and 1 are the whole-card commands and the others draw
        // strokes, so partial states have time to build up.
        const int action = uniform(0, 40);
        if (action == 0) {
            mask.EraseAll();
        } else if (action == 1) {
            mask.CoverAll();
        } else {
            for (int moves = uniform(1, 4); moves > 0; --moves) {
                // Drawn in tenths of a pixel and up to 8 px beyond each side, so strokes also
                // start, end and pass off the card.
                mask.StrokeTo(static_cast<float>(uniform(-80, kW * 10 + 80)) / 10.0f,
                              static_cast<float>(uniform(-80, kH * 10 + 80)) / 10.0f);
            }
            // Ends one stroke in four; the others stay open and continue in the next frame,
            // possibly in the other mode or after a command.
            if (uniform(0, 3) == 0) {
                mask.EndStroke();
            }
        }
        ASSERT_EQ(mask.ErasedFraction(), mask.RecountErasedFraction());

        bool allErased = true, allCovered = true, changed = false;
        // Starts as an inside-out box, so the first changed pixel sets all four sides.
        int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>(y) * kW + x;
                // Transparent pixels affect neither the flags nor the box.
                if (alpha[i] == 0) {
                    continue;
                }
                allErased = allErased && mask.MaskAt(x, y) == 0;
                allCovered = allCovered && mask.MaskAt(x, y) == 255;
                if (mask.MaskAt(x, y) != before[i]) {
                    changed = true;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            }
        }
        ASSERT_EQ(mask.IsFullyErased(), allErased);
        ASSERT_EQ(mask.IsFullyCovered(), allCovered);
        const RectInt dirty = mask.TakeDirtyRect();
        if (action > 1) {
            ASSERT_EQ(mask.ChangedThisFrame(), changed);
            // x1 and y1 are the last changed pixels themselves, so the size needs + 1: columns
            // 4..4 give a width of 1.
            const RectInt changedBox = changed ? RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1} : RectInt{};
            ASSERT_EQ(dirty, changedBox);
        } else {
            ASSERT_FALSE(mask.ChangedThisFrame());  // commands are not scratching
            // A command may report more than the changed pixels, so the box need only contain
            // them.
            ASSERT_TRUE(!changed || (dirty.x <= x0 && dirty.y <= y0 && dirty.x + dirty.width > x1 &&
                                     dirty.y + dirty.height > y1));
        }
    }
}

TEST(ScratchMask, ReadsAlphaChannelWithRowStrideAndScalesBrush) {
    // A 2 x 2 RGBA card in rows of 12 bytes (4 of padding); colour bytes never count as alpha.
    const std::vector<uint8_t> rgba = {9, 9, 9, 0,   9, 9, 9, 200, 7, 7, 7, 7,
                                       9, 9, 9, 255, 0, 0, 0, 1,   7, 7, 7, 7};
    // Row 1 starts at byte 12, so the alphas sit at bytes 3, 7, 15 and 19: 0, 200, 255, 1. Taking
    // rows as 8 bytes long would read the padding.
    ScratchMask card({.width = 2, .height = 2, .pixels = rgba, .channels = 4, .rowStride = 12});
    EXPECT_EQ(std::vector<uint8_t>(card.CardAlpha().begin(), card.CardAlpha().end()),
              (std::vector<uint8_t>{0, 200, 255, 1}));
    const std::vector<uint8_t> rgb(2 * 2 * 3, 0);
    ScratchMask opaque({.width = 2, .height = 2, .pixels = rgb, .channels = 3});
    // An image without an alpha channel counts as opaque, although its colour bytes are all 0.
    EXPECT_EQ(opaque.CardAlpha()[0], 255);

    // A 3 x 3 grey + alpha brush doubled to 6 x 6, stamped on a pixel corner.
    std::vector<uint8_t> greyAlpha;
    for (int i = 0; i < 9; ++i) {
        // Grey is 0 and alpha 255, so a brush read from the wrong channel would erase nothing.
        greyAlpha.insert(greyAlpha.end(), {0, 255});
    }
    Fixture f;
    (void)f.mask.TakeDirtyRect();
    f.mask.SetBrush({.width = 3, .height = 3, .pixels = greyAlpha, .channels = 2}, 2.0f);
    EXPECT_EQ(f.mask.BrushWidth(), 6);
    EXPECT_EQ(f.mask.BrushHeight(), 6);
    f.mask.Stamp(4.0f, 4.0f);
    // Half of 6 is 3, so the brush starts at 4 - 3 = 1 and covers columns and rows 1..6. Those 36
    // pixels are all opaque.
    EXPECT_EQ(f.mask.TakeDirtyRect(), (RectInt{1, 1, 6, 6}));
    EXPECT_EQ(f.mask.ErasedFraction(), Fraction(Weight(36, 0)));
}

TEST(ScratchMask, MalformedImagesAreLoggedAndLeaveNothingToScratch) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    const std::vector<uint8_t> tooShort(10, 255);
    // A 4 x 4 single-channel card needs 16 bytes and gets 10, so the mask ends up with no size and
    // later calls have nothing to change.
    ScratchMask mask({.width = 4, .height = 4, .pixels = tooShort});
    EXPECT_EQ(mask.Width(), 0);
    mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3});
    EXPECT_FALSE(mask.Stamp(1.0f, 1.0f));

    Fixture f;
    // The bad image also takes away the working brush that the fixture had set.
    f.mask.SetBrush({.width = 4, .height = 4, .pixels = tooShort});
    EXPECT_EQ(f.mask.BrushWidth(), 0);
    EXPECT_FALSE(f.mask.Stamp(1.5f, 1.5f));
    f.mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3}, -1.0f);
    EXPECT_FALSE(f.mask.Stamp(1.5f, 1.5f));
    // Puts a valid brush back, so only the NaN coordinate can keep the stroke from starting.
    f.mask.SetBrush({.width = 3, .height = 3, .pixels = kHard3x3});
    f.mask.StrokeTo(NAN, 1.0f);
    EXPECT_FALSE(f.mask.IsStroking());

    // The messages are fetched before capture is switched off at the end.
    const std::string log = Log::Captured();
    EXPECT_NE(log.find("card image of 4 x 4"), std::string::npos) << log;
    EXPECT_NE(log.find("brush image of 4 x 4"), std::string::npos) << log;
    EXPECT_NE(log.find("brush scale -1"), std::string::npos) << log;
    Log::SetCapture(false);
}

TEST(ScratchMask, RebuildStartsCoveredOnTheNewCard) {
    Fixture f;
    f.mask.SetMode(ScratchMode::Erase);
    f.mask.StrokeTo(1.5f, 1.5f);
    f.mask.BeginFrame();
    // Leaves a stroke open and the change flag set, so that Rebuild has both to reset.
    f.mask.StrokeTo(3.5f, 1.5f);
    ASSERT_TRUE(f.mask.ChangedThisFrame());

    const std::vector<uint8_t> wide(16 * 4, 255);
    f.mask.Rebuild({.width = 16, .height = 4, .pixels = wide});
    EXPECT_EQ(f.mask.Width(), 16);
    EXPECT_EQ(f.mask.Height(), 4);
    EXPECT_TRUE(f.mask.IsFullyCovered());
    EXPECT_FALSE(f.mask.ChangedThisFrame());
    EXPECT_FALSE(f.mask.IsStroking());
    EXPECT_EQ(f.mask.TakeDirtyRect(), (RectInt{0, 0, 16, 4}));

    // Brush and mode carry over; the old stroke does not join the next one.
    f.mask.StrokeTo(12.5f, 1.5f);
    // A lone stamp clears 9 of the 64 opaque pixels. Joined to the old point at x 3.5, it would
    // have cleared columns 2..13, 36 pixels.
    EXPECT_EQ(f.mask.ErasedFraction(), static_cast<float>(9.0 / 64.0));
    EXPECT_EQ(f.mask.TakeDirtyRect(), (RectInt{11, 0, 3, 3}));
}
