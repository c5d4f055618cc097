/*
 * Draws sprites through a software-readable frame and checks single pixels against positions
 * worked out by hand. A test sets up a renderer, calls Redraw, then probes the picture; a change
 * to the renderer shows in the pixels after the next Redraw. The fixture's camera puts the world
 * origin at pixel (32, 32) with 10 pixels per unit, and world y runs up while screen y runs down.
 * Probes sit a little inside or outside the expected edges, so rounding at an edge does not decide
 * a result.
 */
#include "RenderFixture.h"

using namespace Engine;
using namespace Engine::Test;

namespace {

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};

struct Probe {
    int x, y;
    Rgb color;
};

// Uses EXPECT, so one wrong pixel does not hide the others; the label and position tell which
// probe failed.
void ExpectPixels(const RenderFixture& f, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& p : probes) EXPECT_TRUE(Near(f.Pixel(p.x, p.y), p.color)) << what << " at " << p.x << "," << p.y;
}

// Texels: the left half one colour, the right half another.
Image HalvesImage(int w, int h, Rgb left, Rgb right) {
    Image img(w, h, 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division puts the middle column of an odd width in the right half: width 5
            // gives 2 columns left and 3 right.
            const Rgb& c = x < w / 2 ? left : right;
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(c[0]), p[1] = uint8_t(c[1]), p[2] = uint8_t(c[2]), p[3] = 255;
        }
    }
    return img;
}

using SpriteDrawTest = RenderFixture;

}  // namespace

TEST_F(SpriteDrawTest, SimpleSpriteCoversItsRectAtThePivot) {
    // 20 x 20 texels at 10 per unit: 2 x 2 units around the origin = screen 22..42.
    auto* r = AddSprite("Square", MakeSprite(SolidImage(20, 20, kRed)));
    Redraw();
    ExpectPixels(*this, {{32, 32, kRed}, {23, 23, kRed}, {41, 41, kRed}, {20, 32, kBlack}, {44, 32, kBlack},
                         {32, 20, kBlack}, {32, 44, kBlack}}, "centred");

    r->sprite = MakeSprite(SolidImage(20, 20, kRed), {.pivot = {0.0f, 0.0f}});
    Redraw();  // grows right and up from the origin: screen x 32..52, y 12..32
    // The pivot is the sprite's bottom-left corner, so its height goes towards smaller screen y:
    // 32 - 20 = 12.
    ExpectPixels(*this, {{34, 30, kRed}, {50, 14, kRed}, {30, 30, kBlack}, {34, 34, kBlack}}, "bottom-left pivot");
}

TEST_F(SpriteDrawTest, TransformRotatesAndScalesTheQuad) {
    GameObject* parent = world.CreateObject("Parent");
    auto* r = AddSprite("Bar", MakeSprite(SolidImage(10, 40, kRed)));  // 1 x 4 units, upright
    r->GetTransform().SetParent(&parent->GetTransform());
    r->GetTransform().SetLocalRotation(90.0f);  // now lying: screen x 12..52, y 27..37
    Redraw();
    // (32, 15) lay inside the upright bar, which spanned y 12..52, so black there shows that the
    // bar really turned.
    ExpectPixels(*this, {{14, 32, kRed}, {50, 32, kRed}, {32, 15, kBlack}, {32, 50, kBlack}}, "rotated 90");

    r->sprite = MakeSprite(SolidImage(20, 20, kRed));
    r->GetTransform().SetLocalRotation(45.0f);  // a diamond reaching 14.1 px along each axis
    Redraw();
    // (44, 32) is about 12 px from the centre, outside the unrotated square but within 14.1. (41,
    // 41) is about 9.5 px away on both axes; the sum of 19 exceeds 14.1, so that old corner is now
    // empty.
    ExpectPixels(*this, {{44, 32, kRed}, {32, 20, kRed}, {41, 41, kBlack}, {23, 23, kBlack}}, "rotated 45");

    r->GetTransform().SetLocalRotation(0.0f);
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});  // 40 x 20 px: x 12..52
    Redraw();
    // The scale is set on the parent, so this also checks that it reaches the child. Black at (32,
    // 20) shows the height stayed at y 22..42.
    ExpectPixels(*this, {{14, 32, kRed}, {50, 32, kRed}, {10, 32, kBlack}, {32, 20, kBlack}}, "scaled");
}

TEST_F(SpriteDrawTest, FlipMirrorsTheDrawingAboutThePivot) {
    auto* r = AddSprite("Halves", MakeSprite(HalvesImage(20, 10, kRed, kBlue)));
    Redraw();
    ExpectPixels(*this, {{25, 32, kRed}, {39, 32, kBlue}}, "unflipped");
    r->flipX = true;
    Redraw();
    ExpectPixels(*this, {{25, 32, kBlue}, {39, 32, kRed}}, "flipX");
    // With a centred pivot the mirrored rectangle is the same one, so the bounds do not move.
    EXPECT_EQ(r->WorldBounds(), (Rect{-1.0f, -0.5f, 2.0f, 1.0f}));

    r->flipX = false;
    r->sprite = MakeSprite(HalvesImage(20, 10, kRed, kBlue), {.pivot = {0.0f, 0.5f}});
    r->flipX = true;  // mirrored about the left edge: now left of the origin
    Redraw();
    // The sprite now spans x 12..32. Its red half stays next to the pivot and blue becomes the
    // outer end.
    ExpectPixels(*this, {{14, 32, kBlue}, {29, 32, kRed}, {36, 32, kBlack}}, "flipX about a side pivot");
    EXPECT_EQ(r->WorldBounds(), (Rect{-2.0f, -0.5f, 2.0f, 1.0f}));
}

TEST_F(SpriteDrawTest, SlicedKeepsCornersAndStretchesTheMiddle) {
    // 30 x 30 texels, 10-texel borders: corners red, edges green, centre blue.
    Image img(30, 30, 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Counts on how many axes the texel lies in a border: (5, 5) gives 2, a corner; (15,
            // 5) gives 1, an edge; (15, 15) gives 0, the centre.
            const int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            const Rgb c = edges == 2 ? kRed : edges == 1 ? kGreen : kBlue;
            uint8_t* p = img.At(x, y);
            p[0] = uint8_t(c[0]), p[1] = uint8_t(c[1]), p[2] = uint8_t(c[2]), p[3] = 255;
        }
    }
    auto* r = AddSprite("Panel", MakeSprite(std::move(img), {.borderLeft = 10, .borderBottom = 10,
                                                             .borderRight = 10, .borderTop = 10}));
    r->drawMode = SpriteRenderer::DrawMode::Sliced;
    r->size = {5.0f, 4.0f};  // 50 x 40 px: x 7..57, y 12..52; corners stay 10 px
    Redraw();
    // With 10 px borders the centre cell covers x 17..47 and y 22..42.
    ExpectPixels(*this, {{12, 17, kRed}, {52, 17, kRed}, {12, 47, kRed}, {52, 47, kRed}, {32, 17, kGreen},
                         {32, 47, kGreen}, {12, 32, kGreen}, {52, 32, kGreen}, {25, 32, kBlue}, {40, 26, kBlue},
                         {5, 32, kBlack}, {59, 32, kBlack}, {32, 10, kBlack}},
                 "sliced 5 x 4");
    EXPECT_EQ(r->WorldBounds(), (Rect{-2.5f, -2.0f, 5.0f, 4.0f}));

    r->size = {1.0f, 1.0f};  // smaller than the borders: the corners shrink to 5 px and meet
    Redraw();
    // The panel is 10 px wide, x 27..37, but the two borders ask for 20, so each is halved and
    // they meet at 32.
    ExpectPixels(*this, {{29, 29, kRed}, {35, 35, kRed}, {29, 35, kRed}, {25, 32, kBlack}}, "sliced below borders");

    // Cell edges between pixels: neighbouring cells still meet, no background shows between them.
    for (float x : {0.03f, 0.05f, 0.07f, 0.25f}) {
        // 41.3 x 33.7 px. At offset 0.03 the panel spans x 11.65..52.95 with cell edges at 21.65
        // and 42.95, so the scan from 16 to 50 crosses both and stays inside the panel.
        r->size = {4.13f, 3.37f};
        r->GetTransform().SetPosition({x, x, 0.0f});
        Redraw();
        int gaps = 0;
        for (int px = 16; px <= 50; ++px) gaps += Pixel(px, 32) == kBlack;
        for (int py = 18; py <= 44; ++py) gaps += Pixel(32, py) == kBlack;
        EXPECT_EQ(gaps, 0) << "at " << x;
    }
}

TEST_F(SpriteDrawTest, ColourTintsAndAlphaBlends) {
    camera->backgroundColor = Color::Hex(0x0000FF);
    auto* r = AddSprite("Tinted", MakeSprite(SolidImage(20, 20, {200, 100, 50})));
    r->color = {0.5f, 1.0f, 1.0f, 1.0f};
    Redraw();
    EXPECT_TRUE(Near(Pixel(32, 32), {100, 100, 50}));

    r->color = {1.0f, 1.0f, 1.0f, 0.5f};  // half over the blue background
    Redraw();
    // Blue is 50 * 0.5 + 255 * 0.5 = 152.5, rounded to 153.
    EXPECT_TRUE(Near(Pixel(32, 32), {100, 50, 153}));

    r->sprite = MakeSprite(SolidImage(20, 20, {255, 255, 255}, 128));  // texel alpha times colour alpha
    r->color = {1.0f, 0.0f, 0.0f, 0.5f};
    Redraw();
    // The alphas multiply to 128 / 255 * 0.5, about 0.25, giving red 64 and leaving 191 of the
    // blue. The wider tolerance allows for rounding in both steps.
    EXPECT_TRUE(Near(Pixel(32, 32), {64, 0, 191}, 3));

    r->color = Color::White().WithAlpha(0.0f);
    Redraw();
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 255}));
}

TEST_F(SpriteDrawTest, ScreenRectFollowsTheCamera) {
    auto* r = AddSprite("Square", MakeSprite(SolidImage(20, 20, kRed)), {1.0f, 1.0f, 0.0f});
    // The centre (1, 1) lands on pixel (42, 22), and half of 20 px is taken off both ways.
    EXPECT_EQ(r->ScreenRect(*camera), (Rect{32.0f, 12.0f, 20.0f, 20.0f}));
    camera->orthographicSize *= 2.0f;  // 5 px per unit
    // At 5 px per unit the centre is (37, 27) and the size 10. No Redraw is needed, as the
    // rectangle follows the camera's current values.
    EXPECT_EQ(r->ScreenRect(*camera), (Rect{32.0f, 22.0f, 10.0f, 10.0f}));
    r->sprite = nullptr;
    // A renderer without a sprite gives an empty rectangle.
    EXPECT_EQ(r->ScreenRect(*camera), Rect{});
}
