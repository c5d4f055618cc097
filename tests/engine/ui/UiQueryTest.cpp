// The queries behind `dump` and `click`: rects in reference pixels, visibility, alpha, text,
// sprite and handler names, and the receiver of a tap at a point.
#include <algorithm>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiQuery.h"
#include "engine/ui/UiText.h"

using namespace Engine;

namespace {

// Gives each test the same button: 300 pixels square, with a named sprite, a named handler and a
// text child that lies over its centre.
class UiQueryTest : public UiFixture {
protected:
    UiQueryTest() {
        // The image's name travels through the texture to the sprite, and Describe reports it as
        // the sprite name.
        Image img(40, 20, 4, "play_button");
        img.Fill({0, 200, 0, 255});
        sprite = Sprite::Create(std::make_shared<Texture>(std::move(img)));
        UiImage* image = ImageAt("PlayButton", nullptr, {540, 1500}, 300);
        image->sprite = sprite;
        play = image->GetGameObject().AddComponent<Button>();
        // The handler does nothing because the queries look at its name, not its effect.
        play->onClick.Add("UiHome::OnPlayButton", [] {});
        label = MakeRect("Text", &image->GetGameObject(), {.size = {300, 100}})->GetGameObject().AddComponent<UiText>();
        label->text = "Play";
        // The label covers the button's centre, so as a raycast target it would be hit there
        // before the button.
        label->raycastTarget = false;
        world.Step();
    }
    SpritePtr sprite;
    Button* play = nullptr;
    UiText* label = nullptr;
};

}  // namespace

TEST_F(UiQueryTest, DescribesButtonsTextsAndImages) {
    const UiObjectInfo b = UiQuery::Describe(play->GetGameObject());
    ASSERT_TRUE(b.rect.has_value());
    // The centre (540, 1500) less half of 300 on each axis gives the corner (390, 1350).
    EXPECT_TRUE(RectNear(*b.rect, {390, 1350, 300, 300}));
    EXPECT_TRUE(b.visible);
    EXPECT_FLOAT_EQ(b.alpha, 1.0f);
    EXPECT_EQ(b.sprite, "play_button");
    // The text belongs to the child object and is not reported for the button that holds it.
    EXPECT_FALSE(b.text.has_value());
    EXPECT_TRUE(b.isButton);
    EXPECT_TRUE(b.interactable);
    EXPECT_EQ(b.onClick, (std::vector<std::string>{"UiHome::OnPlayButton"}));

    const UiObjectInfo t = UiQuery::Describe(label->GetGameObject());
    EXPECT_EQ(t.text, "Play");
    EXPECT_FALSE(t.isButton);

    // Group and colour alphas multiply; a group with interactable off shows in the dump.
    auto* group = play->GetGameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    group->interactable = false;
    label->color.a = 0.5f;
    // The label takes 0.5 from the group on its parent and has 0.5 in its own colour, which makes
    // 0.25.
    EXPECT_FLOAT_EQ(UiQuery::Describe(label->GetGameObject()).alpha, 0.25f);
    // The button's own flag is still true; the group alone turns it off.
    EXPECT_FALSE(UiQuery::Describe(play->GetGameObject()).interactable);
    group->alpha = 0.0f;
    EXPECT_FALSE(UiQuery::IsVisible(label->GetGameObject()));
}

TEST_F(UiQueryTest, VisibilityNeedsActiveOnScreenAndUnclipped) {
    GameObject& obj = play->GetGameObject();
    EXPECT_TRUE(UiQuery::IsVisible(obj));
    obj.SetActive(false);
    EXPECT_FALSE(UiQuery::IsVisible(obj));
    obj.SetActive(true);
    // Anchored at the left edge, the rect now spans x 1898 to 2198, wholly past the 1080 pixel
    // width.
    obj.GetComponent<RectTransform>()->SetAnchoredPosition({2048, -1500});  // slid off to the right
    EXPECT_FALSE(UiQuery::IsVisible(obj));
    // Put back on screen so that the camera check at the end can fail for no other reason.
    obj.GetComponent<RectTransform>()->SetAnchoredPosition({540, -1500});

    UiImage* window = ImageAt("Window", nullptr, {200, 200}, 200);
    window->GetGameObject().AddComponent<RectMask>();
    // The position counts from the window's corner at (100, 100), so the centre is (300, 300) and
    // the rect spans 275 to 325. The window ends at 300, so one quarter shows: partly clipped
    // still counts as visible.
    UiImage* inside = ImageAt("Inside", &window->GetGameObject(), {200, 200}, 50);
    EXPECT_TRUE(UiQuery::IsVisible(inside->GetGameObject()));
    inside->GetRectTransform().SetAnchoredPosition({200, -500});  // below the window
    EXPECT_FALSE(UiQuery::IsVisible(inside->GetGameObject()));
    inside->SetEnabled(false);
    // Back inside the window, so the disabled image is the one thing left that can hide it.
    inside->GetRectTransform().SetAnchoredPosition({200, -200});
    EXPECT_FALSE(UiQuery::IsVisible(inside->GetGameObject()));  // its only graphic is off
    camera->SetEnabled(false);
    EXPECT_FALSE(UiQuery::IsVisible(obj));  // nothing draws the canvas
}

TEST_F(UiQueryTest, ClickFindsButtonsByHandlerAndSeesWhatLiesOnTop) {
    // The search finds the handler by its method name, without the UiHome:: in front.
    auto found = UiQuery::ClickableButtons("OnPlayButton");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], play);
    EXPECT_TRUE(UiQuery::ClickableButtons("OnShopButton").empty());
    const Vector2 centre = UiQuery::ScreenRect(play->GetGameObject())->Center();
    EXPECT_EQ(UiQuery::ClickReceiverAt(centre), &play->GetGameObject());  // the label does not catch it

    // A popup backdrop over the button takes the tap.
    UiImage* backdrop = MakeImage("Backdrop", nullptr, {});
    backdrop->GetRectTransform().Stretch();
    EXPECT_EQ(UiQuery::TopmostAt(centre), &backdrop->GetGameObject());
    // The backdrop has no button, so the tap has no receiver; it does not fall through to the
    // button beneath.
    EXPECT_EQ(UiQuery::ClickReceiverAt(centre), nullptr);

    play->interactable = false;
    EXPECT_TRUE(UiQuery::ClickableButtons("OnPlayButton").empty());
}

TEST_F(UiQueryTest, WorldObjectsGetRectsThroughTheMainCamera) {
    GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* main = camObj->AddComponent<Camera>();
    main->orthographicSize = 8.0f;  // 16 units tall, 9 wide on 540 x 960
    GameObject* character = world.CreateObject("Character");
    character->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    auto* r = character->AddComponent<SpriteRenderer>();
    // An image of 200 x 400 pixels gives 2 x 4 units, so 100 pixels make one unit.
    r->sprite = Sprite::Create(std::make_shared<Texture>(Image(200, 400, 4, "body")));  // 2 x 4 units
    r->color.a = 0.5f;
    world.Step();
    const UiObjectInfo info = UiQuery::Describe(*character);
    ASSERT_TRUE(info.rect.has_value());
    const float k = 1920.0f / 16.0f;  // reference pixels per world unit
    // The sprite is centred on (1, 2), so its left edge is at 1 - 1 = 0 and its top at 2 + 2 = 4
    // units. With k = 120 that is the rect (540, 480) sized 240 x 480; world y grows upwards and
    // is therefore subtracted.
    EXPECT_TRUE(RectNear(*info.rect, {540 + (1 - 1) * k, 960 - (2 + 2) * k, 2 * k, 4 * k}, 0.5f));
    EXPECT_TRUE(info.visible);
    EXPECT_FLOAT_EQ(info.alpha, 0.5f);
    EXPECT_EQ(info.sprite, "body");
    // The view reaches 4.5 units to each side, so x = 20 is far outside it.
    character->GetTransform().SetPosition({20.0f, 2.0f, 0.0f});
    EXPECT_FALSE(UiQuery::IsVisible(*character));
}

TEST_F(UiQueryTest, DrawOrderListsWhatDrawsBottomFirst) {
    // The scene's camera draws under the UI camera; canvases by sorting order, each tree depth
    // first; a canvas inside another draws as a renderable of its own.
    GameObject* camObj = world.CreateObject("Main Camera");
    auto* main = camObj->AddComponent<Camera>();
    main->depth = 0.0f;  // the UI camera's is 1
    GameObject* scenery = world.CreateObject("Scenery");
    scenery->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(std::make_shared<Texture>(Image(20, 20, 4, "hill")));
    GameObject* idle = world.CreateObject("Empty");
    idle->AddComponent<SpriteRenderer>();  // no sprite: draws nothing
    UiImage* popup = MakeImage("Popup", nullptr, {});
    GameObject* over = world.CreateObject("Over");
    auto* overCanvas = over->AddComponent<Canvas>();
    overCanvas->sortingOrder = 5;
    UiImage* top = MakeImage("Top", over, {});
    GameObject* nested = world.CreateObject("Nested", Root());
    // Order 3 puts this canvas after the root canvas's own content and before the separate canvas
    // at 5, although it is a child of the root.
    nested->AddComponent<Canvas>()->sortingOrder = 3;
    UiImage* inNested = MakeImage("InNested", nested, {});
    RectTransform* bare = MakeRect("Bare", nullptr, {});  // a container draws nothing
    world.Step();

    const std::vector<const GameObject*> order = UiQuery::DrawOrder();
    // An object that is not drawn gets -1. Scenery is pinned at 0 and the greater-than checks form
    // a chain from it, so they also prove that each later object is in the list.
    auto rank = [&](const GameObject& obj) {
        auto it = std::find(order.begin(), order.end(), &obj);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    EXPECT_EQ(rank(*scenery), 0);
    EXPECT_EQ(rank(*idle), -1);
    EXPECT_EQ(rank(bare->GetGameObject()), -1);
    EXPECT_GT(rank(play->GetGameObject()), rank(*scenery));
    EXPECT_GT(rank(popup->GetGameObject()), rank(play->GetGameObject()));  // a later sibling
    EXPECT_GT(rank(inNested->GetGameObject()), rank(popup->GetGameObject()));
    EXPECT_GT(rank(top->GetGameObject()), rank(inNested->GetGameObject()));
    // Depth first means the label comes before the popup, its parent's sibling: scenery, button,
    // label, popup, nested image, top image.
    EXPECT_EQ(rank(label->GetGameObject()), rank(play->GetGameObject()) + 1) << "a child right after its parent";
}
