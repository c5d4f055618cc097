#include "../render/RenderFixture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/ui/Canvas.h"

using namespace Engine;
using Engine::Test::RenderFixture;
using Engine::Test::Rgb;

namespace {

// One 2 x 2 unit red square on a bone that "slide" moves 1 unit right over a second.
const char* kRig = R"({
  "bones": [{"name": "root"}],
  "slots": [{"name": "body", "bone": "root", "attachment": "square"}],
  "attachments": {"square": {"sprite": "rigtest_red", "width": 200, "height": 200}},
  "skins": {"default": {"body": "square"}},
  "animations": {"slide": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 100, "y": 0}]}}}}
})";

struct RigDraw : RenderFixture {
    std::shared_ptr<const SkeletonData> data;
    void SetUp() override {
        TextureCache::Put("rigtest_red", std::make_shared<Texture>(Engine::Test::SolidImage(8, 8, {255, 0, 0})));
        std::string error;
        data = SkeletonLoader::Parse(kRig, "rig.json", error);
        ASSERT_TRUE(data) << error;
    }
    Rgb At(int x, int y) const { return Pixel(x, y); }
};

}  // namespace

TEST_F(RigDraw, WorldRigDrawsItsAttachmentsAndFollowsItsAnimation) {
    auto* rig = world.CreateObject("Rig")->AddComponent<SkeletonAnimation>();
    rig->SetData(data);
    Redraw();
    EXPECT_EQ(At(32, 32), (Rgb{255, 0, 0}));   // the centre: on the square (20 x 20 px)
    EXPECT_EQ(At(45, 32), (Rgb{0, 0, 0}));     // 1.3 units right: off it
    ASSERT_TRUE(rig->AnimationState()->SetAnimation("slide", false));
    for (int i = 0; i < 60; ++i) world.Step();
    Redraw();
    EXPECT_EQ(At(45, 32), (Rgb{255, 0, 0}));   // moved 1 unit right
    EXPECT_EQ(At(20, 32), (Rgb{0, 0, 0}));
    auto rect = rig->ScreenRect(*camera);
    EXPECT_NEAR(rect.width, 20.0f, 1.0f);
}

TEST_F(RigDraw, UiRigDrawsInsideItsCanvas) {
    camera->layers.insert("UI");
    GameObject* canvasObj = world.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->worldCamera = camera;
    GameObject* holder = world.CreateObject("Rig", canvasObj);
    auto* rt = holder->AddComponent<RectTransform>();
    rt->SetSizeDelta({400.0f, 400.0f});
    auto* rig = holder->AddComponent<SkeletonGraphic>();
    rig->SetData(data);
    Redraw();
    // The canvas is 1080 reference px across 64 px; the 200 px square spans about 12 px.
    EXPECT_EQ(At(32, 32), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(32 + 9, 32), (Rgb{0, 0, 0}));
}

// A UI rig out of sight (a doll beside the carousel's view) looks up none of its art; in sight,
// it does.
TEST_F(RigDraw, UiRigOutOfSightLooksUpNoArt) {
    std::string json = kRig;
    json.replace(json.find("rigtest_red"), 11, "rigtest_unseen");
    std::string error;
    auto unseen = SkeletonLoader::Parse(json, "unseen.json", error);
    ASSERT_TRUE(unseen) << error;
    camera->layers.insert("UI");
    GameObject* canvasObj = world.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>()->worldCamera = camera;
    GameObject* holder = world.CreateObject("Rig", canvasObj);
    auto* rt = holder->AddComponent<RectTransform>();
    rt->SetSizeDelta({400.0f, 400.0f});
    rt->SetAnchoredPosition({1500.0f, 0.0f});  // a whole canvas width to the right
    holder->AddComponent<SkeletonGraphic>()->SetData(unseen);
    Redraw();
    EXPECT_FALSE(TextureCache::IsLoaded("rigtest_unseen"));
    rt->SetAnchoredPosition({0.0f, 0.0f});
    Redraw();
    EXPECT_TRUE(TextureCache::IsLoaded("rigtest_unseen"));
}

// A slot overlay draws only its slots of the rig, in the rig's pose, at its own sorting order:
// over a sprite that covers the rest of the rig; nothing while the rig is inactive.
TEST_F(RigDraw, ASlotOverlayDrawsItsSlotsAgainOverWhatCoversTheRig) {
    TextureCache::Put("rigtest_green", std::make_shared<Texture>(Engine::Test::SolidImage(8, 8, {0, 255, 0})));
    TextureCache::Put("rigtest_blue", std::make_shared<Texture>(Engine::Test::SolidImage(8, 8, {0, 0, 255})));
    std::string error;
    auto twoSlots = SkeletonLoader::Parse(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "back", "bone": "root", "attachment": "big"}, {"name": "front", "bone": "root", "attachment": "small"}],
      "attachments": {"big": {"sprite": "rigtest_red", "width": 400, "height": 400},
                      "small": {"sprite": "rigtest_green", "width": 100, "height": 100}},
      "skins": {"default": {"back": "big", "front": "small"}}
    })", "two.json", error);
    ASSERT_TRUE(twoSlots) << error;
    auto* rig = world.CreateObject("Rig")->AddComponent<SkeletonAnimation>();
    rig->SetData(twoSlots);
    SpriteRenderer* cover = AddSprite("Cover", Sprite::Create(TextureCache::Get("rigtest_blue"), {.pixelsPerUnit = 2.0f}));
    cover->sortingOrder = 5;
    auto* overlay = world.CreateObject("Front")->AddComponent<SkeletonSlotOverlay>();  // drawn where the rig is
    overlay->rig = rig;
    overlay->slots = {"front", "no such slot"};
    overlay->sortingOrder = 6;
    Redraw();
    EXPECT_EQ(At(32, 32), (Rgb{0, 255, 0}));  // the front slot, over the cover
    EXPECT_EQ(At(45, 32), (Rgb{0, 0, 255}));  // the back slot stays under the cover
    rig->GetGameObject().SetActive(false);
    Redraw();
    EXPECT_EQ(At(32, 32), (Rgb{0, 0, 255}));
}
