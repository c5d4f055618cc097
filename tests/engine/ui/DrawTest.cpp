// Drawing through the software backend: images in sibling order, sliced and filled images, group
// alpha, clipping, and texts with an inline sprite. The screen is 540 x 960: two reference
// pixels per screen pixel.
#include "UiFixture.h"
#include "engine/render/Cover.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiText.h"

using namespace Engine;

namespace {

// A one-colour sprite, given as red, green, blue and alpha bytes. The image is moved into its
// texture, so no pixels are copied.
SpritePtr Flat(int w, int h, std::initializer_list<uint8_t> rgba, const char* name) {
    Image img(w, h, 4, name);
    img.Fill(rgba);
    return Sprite::Create(std::make_shared<Texture>(std::move(img)));
}

struct Rgb {
    int r, g, b;
};

// An image that counts its draws.
class CountedImage : public UiImage {
public:
    void DrawGraphic(UiDrawContext& ctx) override {
        ++draws;
        UiImage::DrawGraphic(ctx);
    }
    int draws = 0;
};

class DrawTest : public UiFixture {
protected:
    DrawTest() : render(MakeSoftwareBackend(540, 960), false) {
        // The world keeps the address of a fixture member. The black background makes an undrawn
        // pixel read as 0, 0, 0.
        world.AddSystem(&render);
        camera->backgroundColor = Color::Black();
    }
    // The world belongs to the base fixture and outlives render, so the system must be taken out
    // before render is destroyed.
    ~DrawTest() override { world.RemoveSystem(&render); }

    void Frame() {
        world.Step();
        // The assertion returns from Frame alone; the calling test goes on after a failed read.
        ASSERT_TRUE(render.ReadFrame(frame));
    }
    // The drawn colour at a reference point.
    Rgb At(Vector2 ref) const {
        // Two reference pixels share one screen pixel: {240, 300} reads the pixel at 120, 150.
        const Vector2 p = Canvas::ReferenceToScreen(ref);
        const uint8_t* px = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
        return {px[0], px[1], px[2]};
    }
    // Compares each channel on its own, with the tolerance included, and puts both colours into
    // the failure message.
    static ::testing::AssertionResult Near(Rgb a, Rgb b, int tol = 3) {
        if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                             << ", " << b.b << ")";
    }

    RenderSystem render;
    Image frame;
};

}  // namespace

TEST_F(DrawTest, ImagesDrawInSiblingOrderWithGroupAlpha) {
    UiImage* red = ImageAt("Red", nullptr, {300, 300}, 200);
    red->color = Color::Hex(0xFF0000);
    UiImage* green = ImageAt("Green", nullptr, {400, 300}, 200);
    green->sprite = Flat(8, 8, {0, 255, 0, 255}, "green");
    Frame();
    EXPECT_TRUE(Near(At({240, 300}), {255, 0, 0}));
    // Red covers x 200..400 and green 300..500, so 360 lies in the overlap.
    EXPECT_TRUE(Near(At({360, 300}), {0, 255, 0}));  // the later sibling on top
    EXPECT_TRUE(Near(At({600, 300}), {0, 0, 0}));
    EXPECT_TRUE(Near(At({300, 450}), {0, 0, 0}));

    red->GetTransform().SetAsLastSibling();
    auto* group = green->GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(Near(At({360, 300}), {255, 0, 0}));
    // Only green covers this point. At half alpha over black it gives 255 * 0.5 = 127.5, hence 128
    // with a little room for rounding.
    EXPECT_TRUE(Near(At({460, 300}), {0, 128, 0}, 4));
}

TEST_F(DrawTest, SlicedKeepsBordersFilledCutsAcross) {
    // 30 x 30: a red frame 10 px wide around a green middle.
    Image img(30, 30, 4, "frame");
    img.Fill({255, 0, 0, 255});
    // Only red and green are rewritten; blue is already 0 and alpha stays 255 from the fill.
    for (int y = 10; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            uint8_t* p = img.At(x, y);
            p[0] = 0;
            p[1] = 255;
        }
    }
    UiImage* sliced = ImageAt("Sliced", nullptr, {300, 400}, 400);  // 100..500
    sliced->sprite = Sprite::Create(std::make_shared<Texture>(std::move(img)),
                                    {.borderLeft = 10, .borderBottom = 10, .borderRight = 10, .borderTop = 10});
    sliced->type = UiImage::Type::Sliced;
    UiImage* filled = ImageAt("Filled", nullptr, {800, 400}, 400);  // 600..1000
    filled->color = Color::Hex(0x0000FF);
    filled->type = UiImage::Type::Filled;
    // A quarter of 400 px is 100, so the image shows from 600 to 700: 650 is blue and 750 is
    // empty.
    filled->fillAmount = 0.25f;
    Frame();
    EXPECT_TRUE(Near(At({300, 400}), {0, 255, 0}));  // a stretched middle
    EXPECT_TRUE(Near(At({300, 400 - 200 + 5}), {255, 0, 0}, 40));  // the top border stays 10 px
    // This tells slicing from plain stretching. Stretched, the frame would be 400 * 10 / 30 = 133
    // px wide and this point, 30 px below the top edge, would be red.
    EXPECT_TRUE(Near(At({300, 400 - 200 + 30}), {0, 255, 0}));
    EXPECT_TRUE(Near(At({650, 400}), {0, 0, 255}));
    EXPECT_TRUE(Near(At({750, 400}), {0, 0, 0}));
}

TEST_F(DrawTest, MasksClipWhatIsBelowThem) {
    UiImage* window = ImageAt("Window", nullptr, {300, 300}, 200);  // 200..400
    window->color = Color::Hex(0x202020);
    window->GetGameObject().AddComponent<RectMask>();
    // The position counts from the parent's top-left corner: 200 + 190 = 390 is the centre, so the
    // child reaches 40 px beyond the window.
    UiImage* inside = ImageAt("Inside", &window->GetGameObject(), {190, 100}, 100);  // 340..440
    inside->color = Color::Hex(0xFFFFFF);
    Frame();
    EXPECT_TRUE(Near(At({370, 300}), {255, 255, 255}));
    // Inside the child but outside the window, so the mask leaves the background visible.
    EXPECT_TRUE(Near(At({420, 300}), {0, 0, 0}));
}

TEST_F(DrawTest, TextDrawsGlyphsAndItsInlineSprite) {
    RectTransform* rt = MakeRect("Hearts", nullptr,
                                 {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .pos = {100, -100}, .size = {800, 200}});
    auto* text = rt->GetGameObject().AddComponent<UiText>();
    text->fontSize = 80.0f;
    text->horizontalAlignment = UiText::HorizontalAlign::Left;
    text->verticalAlignment = UiText::VerticalAlign::Top;
    text->color = Color::White();
    text->sprites = {Flat(16, 16, {255, 0, 0, 255}, "heart")};
    text->text = "50 <sprite index=0>";
    Frame();

    const TextLayout layout = text->Layout(0);
    // The tag forms a run of its own after the text "50 ". The check stops the test before runs[1]
    // is read if the split went wrong.
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    const TextLayout::Run& heart = layout.lines[0].runs[1];
    // Run positions count from the left edge of the text, so the rect's own offset of 100 is added
    // in both directions.
    const Vector2 centre{100 + heart.x + heart.width / 2, 100 + layout.lineHeight / 2};
    EXPECT_TRUE(Near(At(centre), {255, 0, 0}, 10));
    // Glyphs of "50" are white somewhere left of the heart, nothing right of it.
    int lit = 0;
    for (float x = 100; x < 100 + heart.x; x += 2) {
        // A step of 2 reference pixels visits each screen pixel once. Testing green counts the
        // white glyphs and would ignore the red sprite.
        for (float y = 100; y < 100 + layout.lineHeight; y += 2) lit += At({x, y}).g > 200;
    }
    EXPECT_GT(lit, 50);
    EXPECT_TRUE(Near(At({100 + heart.x + heart.width + 30, 100 + layout.lineHeight / 2}), {0, 0, 0}));
    ASSERT_NE(text->GlyphTexture(), nullptr);
    // Held, so a new texture can never reuse the first one's address.
    const std::shared_ptr<Texture> first = text->GlyphTexture();

    // Colour and alpha changes tint the same glyph texture; a new text rasterises anew.
    text->color = Color::Hex(0xFFFF00).WithAlpha(0.5f);
    Frame();
    EXPECT_EQ(text->GlyphTexture(), first);
    // Yellow has full red, so the tint leaves the heart's red alone and only the alpha shows: 255
    // * 0.5 is about 128.
    EXPECT_TRUE(Near(At(centre), {128, 0, 0}, 10));  // the heart follows the text's alpha
    text->text = "51 <sprite index=0>";
    Frame();
    EXPECT_NE(text->GlyphTexture(), first);
}

// A cover over the frame: what lies under it (another canvas, the earlier siblings in its own
// canvas) is drawn in the first frame only and shown still from its picture; the cover and what
// comes after it stay live. Gone, everything is live again. An opaque cover has nothing under it
// drawn at all.
TEST_F(DrawTest, ACoverStopsTheDrawingOfWhatLiesUnderIt) {
    GameObject* lowObj = world.CreateObject("Low");
    auto* low = lowObj->AddComponent<Canvas>();
    low->sortingOrder = -1;
    GameObject* lowImg = world.CreateObject("LowImage", lowObj);
    lowImg->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    auto* below = lowImg->AddComponent<CountedImage>();
    below->color = Color::Hex(0x0000FF);  // the middle of the screen
    UiImage* earlier = ImageAt("Earlier", nullptr, {300, 300}, 200);
    earlier->color = Color::Hex(0xFF0000);
    RectTransform* popup = MakeRect("Popup", nullptr, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    auto* cover = popup->GetGameObject().AddComponent<Cover>();
    UiImage* dim = MakeImage("Dim", &popup->GetGameObject(), {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    dim->color = Color::Hex(0x000000, 0.5f);
    UiImage* card = ImageAt("Card", &popup->GetGameObject(), {800, 300}, 200);
    card->color = Color::Hex(0x00FF00);
    UiImage* later = ImageAt("Later", nullptr, {800, 800}, 200);
    later->color = Color::Hex(0xFFFFFF);
    const Vector2 middle{540, Canvas::ReferenceHeight() / 2};

    Frame();
    EXPECT_EQ(below->draws, 1);
    EXPECT_TRUE(Near(At({300, 300}), {128, 0, 0}, 4));
    EXPECT_TRUE(Near(At(middle), {0, 0, 128}, 4));
    EXPECT_TRUE(Near(At({800, 300}), {0, 255, 0}));
    EXPECT_TRUE(Near(At({800, 800}), {255, 255, 255}));

    // Under the cover nothing is drawn again: changes there do not show; the cover's own
    // elements and those after it do.
    earlier->color = Color::Hex(0xFFFF00);
    below->color = Color::Hex(0xFF00FF);
    card->color = Color::Hex(0x00FFFF);
    later->color = Color::Hex(0x808080);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(below->draws, 1);
    EXPECT_TRUE(Near(At({300, 300}), {128, 0, 0}, 4));
    EXPECT_TRUE(Near(At(middle), {0, 0, 128}, 4));
    EXPECT_TRUE(Near(At({800, 300}), {0, 255, 255}));
    EXPECT_TRUE(Near(At({800, 800}), {128, 128, 128}));
    EXPECT_TRUE(cover->picture);

    popup->GetGameObject().SetActive(false);
    Frame();
    EXPECT_EQ(below->draws, 2);
    EXPECT_FALSE(cover->picture) << "the picture goes with the cover";
    EXPECT_TRUE(Near(At({300, 300}), {255, 255, 0}));
    EXPECT_TRUE(Near(At(middle), {255, 0, 255}));

    cover->kind = Cover::Kind::Opaque;
    dim->color = Color::Hex(0x204060);
    popup->GetGameObject().SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(below->draws, 2);
    EXPECT_TRUE(Near(At({300, 300}), {0x20, 0x40, 0x60}));
    EXPECT_TRUE(Near(At({800, 300}), {0, 255, 255}));
    EXPECT_TRUE(Near(At({800, 800}), {128, 128, 128}));
}
