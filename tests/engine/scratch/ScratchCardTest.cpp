#include <gtest/gtest.h>

#include "engine/loop/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"

using namespace Engine;

namespace {

SpritePtr SolidSprite(int w, int h, const char* name, float ppu = 10.0f) {
    Image img;
    img.width = w;
    img.height = h;
    img.channels = 4;
    img.name = name;
    img.pixels.assign(static_cast<size_t>(w) * h * 4, 255);
    return Sprite::Create(std::make_shared<Texture>(img), {.pixelsPerUnit = ppu});
}

struct ScratchCardTest : ::testing::Test {
    World world;
    SpriteRenderer* renderer = nullptr;
    ScratchCard* card = nullptr;
    void SetUp() override {
        GameObject* obj = world.CreateObject("Surface");
        renderer = obj->AddComponent<SpriteRenderer>();
        renderer->sprite = SolidSprite(20, 20, "foam");  // 2 x 2 world units, centred on the origin
        card = obj->AddComponent<ScratchCard>();
        card->SetBrush(SolidSprite(4, 4, "brush"));       // 0.4 x 0.4 world units: 4 card pixels
        card->SetMode(ScratchMode::Erase);
    }
};

}  // namespace

TEST_F(ScratchCardTest, StrokesEraseThePictureTheRendererDraws) {
    EXPECT_TRUE(card->IsFullyCovered());
    card->StrokeAtWorld({-0.5f, 0.0f, 0.0f});
    card->StrokeAtWorld({0.5f, 0.0f, 0.0f});
    card->EndStroke();
    const float erased = card->ErasedFraction();
    EXPECT_GT(erased, 0.0f);
    EXPECT_LT(erased, 0.2f);
    // The renderer's texture shows the erased band as transparent.
    const Image& px = renderer->sprite->GetTexture()->Pixels();
    EXPECT_EQ(px.pixels[(10 * 20 + 10) * 4 + 3], 0);   // centre, on the stroke
    EXPECT_EQ(px.pixels[(1 * 20 + 10) * 4 + 3], 255);  // top edge, untouched
    EXPECT_EQ(renderer->sprite->Name(), "foam");
}

TEST_F(ScratchCardTest, ANewSpriteRebuildsTheMaskBeforeTheNextCommand) {
    card->StrokeAtWorld({0.0f, 0.0f, 0.0f});
    ASSERT_GT(card->ErasedFraction(), 0.0f);
    // Set a new picture and make it fully erased in the same frame (the mask step's set-up).
    renderer->sprite = SolidSprite(30, 10, "mask");
    card->EraseAll();
    EXPECT_TRUE(card->IsFullyErased());
    EXPECT_EQ(card->Source()->Name(), "mask");
    card->SetMode(ScratchMode::PaintBack);
    card->StrokeAtWorld({0.0f, 0.0f, 0.0f});
    EXPECT_LT(card->ErasedFraction(), 1.0f);

    // Moving the card rebuilds it fully covered.
    renderer->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(card->IsFullyCovered());
}
