// Text layout: inline sprite markup, word wrap and line breaks, measured with the bundled font.
#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiText.h"

using namespace Engine;

namespace {

// The image is filled before it is moved into the texture, since its pixels must not be used after
// the move. The name given here belongs to the image, while scripts of markup refer to the sprite
// by its index in the label's list.
std::shared_ptr<Sprite> MakeSprite(int w, int h, std::initializer_list<uint8_t> rgba, const char* name) {
    Image img(w, h, 4, name);
    img.Fill(rgba);
    return Sprite::Create(std::make_shared<Texture>(std::move(img)));
}

class TextTest : public UiFixture {
protected:
    TextTest() {
        text = MakeRect("Label", nullptr, {.size = {800, 200}})->GetGameObject().AddComponent<UiText>();
        // The tests ask for the font at the same size of 60, so widths from Font::Measure can be
        // compared directly with layout widths.
        text->fontSize = 60.0f;
        text->sprites = {MakeSprite(64, 32, {255, 0, 0, 255}, "heart")};
    }
    // Counts the runs on all lines whose sprite index is zero or more, so a text run has to carry
    // a negative index. The index need not exist in the label's list: "<sprite index=5>" still
    // counts as one.
    int SpriteRuns(const TextLayout& layout) {
        int n = 0;
        for (const auto& line : layout.lines) {
            for (const auto& run : line.runs) n += run.sprite >= 0;
        }
        return n;
    }
    UiText* text = nullptr;
};

}  // namespace

TEST_F(TextTest, BundledFontLoads) {
    auto font = Font::Get(Font::kDefaultName, 60);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Height(), 50);
    EXPECT_GT(font->Measure("Play"), 60);
    const Image glyphs = font->Render("Play");
    EXPECT_EQ(glyphs.height, font->Height());
    // Channel 3 is alpha, and a pixel counts when it is more than half covered. An image of the
    // right height that was left blank would give 0 here and fail.
    int covered = 0;
    for (int y = 0; y < glyphs.height; ++y) {
        for (int x = 0; x < glyphs.width; ++x) covered += glyphs.At(x, y)[3] > 128;
    }
    EXPECT_GT(covered, 200);
    // An unknown font name gives null rather than a fallback font.
    EXPECT_EQ(Font::Get("NoSuchFont", 20), nullptr);
}

TEST_F(TextTest, InlineSpriteTakesTheLineHeight) {
    text->text = "50";
    // The width of "50" has to be read before the text is replaced below.
    const float plain = text->PreferredSize().x;
    // Measured with the trailing space because the text run ahead of the sprite keeps it.
    const float withSpace = static_cast<float>(Font::Get(Font::kDefaultName, 60)->Measure("50 "));
    text->text = "50 <sprite index=0>";
    // A width of 0 turns wrapping off, so text and sprite must share one line.
    const TextLayout layout = text->Layout(0);
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_EQ(layout.lines[0].runs.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].text, "50 ");
    EXPECT_EQ(layout.lines[0].runs[1].sprite, 0);
    // The sprite keeps its aspect (2:1) at the text's line height.
    EXPECT_NEAR(layout.lines[0].runs[1].width, 2.0f * layout.lineHeight, 0.01f);
    EXPECT_GT(layout.width, plain + layout.lineHeight);
    EXPECT_NEAR(layout.width, withSpace + 2.0f * layout.lineHeight, 1.0f);
}

// Each row pairs a markup string with the number of sprite runs it must yield. Index 5 counts
// although the list holds one sprite: the form of the tag decides, not whether the sprite exists.
// Rows with no sprite must still have width, so rejected markup does not vanish.
TEST_F(TextTest, SpriteMarkupForms) {
    struct Row {
        const char* text;
        int sprites;
    } rows[] = {
        {"<sprite index=0>", 1}, {"<sprite=0>", 1},          {"<sprite index=\"0\">", 1}, {"a<sprite index=0>b<sprite=0>", 2},
        {"<sprite>", 0},         {"<sprite index=x>", 0},    {"<b>bold</b>", 0},           {"<sprite index=5>", 1},
    };
    for (const Row& r : rows) {
        text->text = r.text;
        const TextLayout layout = text->Layout(0);
        EXPECT_EQ(SpriteRuns(layout), r.sprites) << r.text;
        if (r.sprites == 0) {
            EXPECT_GT(layout.width, 0.0f) << r.text << " stays literal";
        }
    }
    // An index without a sprite takes no room.
    text->text = "<sprite index=5>";
    EXPECT_EQ(text->Layout(0).width, 0.0f);
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksAtNewlines) {
    text->text = "Watch a video to get five times the hearts";
    const TextLayout one = text->Layout(0);
    ASSERT_EQ(one.lines.size(), 1u);
    // The same sentence that fits one line without a limit must now take at least three.
    const TextLayout wrapped = text->Layout(400);
    EXPECT_GT(wrapped.lines.size(), 2u);
    for (const auto& line : wrapped.lines) {
        // The space at a wrap belongs to neither line, so it adds no width and shows at neither
        // end. The front and back calls below rely on each line having a run with text in it.
        EXPECT_LE(line.width, 400.0f);
        EXPECT_NE(line.runs.back().text.back(), ' ');
        EXPECT_NE(line.runs.front().text.front(), ' ');
    }
    // Line steps lie between lines and the last line adds its own height: three lines make two
    // steps plus one line height.
    EXPECT_NEAR(wrapped.height, wrapped.lineStep * float(wrapped.lines.size() - 1) + wrapped.lineHeight, 1e-3);

    text->text = "Step 3\n/ 7";
    // A newline breaks the line even with wrapping off, and the newline itself is not part of the
    // next run.
    const TextLayout two = text->Layout(0);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(two.lines[1].runs[0].text, "/ 7");
    // One word longer than the width stays whole on its own line.
    text->text = "Unbelievably";
    EXPECT_EQ(text->Layout(50).lines.size(), 1u);
}
