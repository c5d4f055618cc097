// Rect layout: anchors, pivot, anchored position and size on screens of two aspects; the canvas
// placed in the UI camera's world; outside moves of the transform taken back.
#include <functional>

#include "UiFixture.h"
#include "engine/ui/UiTweens.h"

using namespace Engine;

namespace {

struct LayoutRow {
    const char* name;
    Place place;
    std::function<Rect(float h)> expected;  // reference pixels for a canvas h high
};

const LayoutRow kRows[] = {
    {"top-left corner", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .pos = {20, -30}, .size = {200, 100}},
     [](float) { return Rect{20, 30, 200, 100}; }},
    {"bottom-right corner", {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .pos = {-10, 10}, .size = {100, 50}},
     [](float h) { return Rect{970, h - 60, 100, 50}; }},
    {"centre", {.pos = {0, 0}, .size = {300, 300}}, [](float h) { return Rect{390, h / 2 - 150, 300, 300}; }},
    {"centre, offset pivot", {.pivot = {0, 0}, .pos = {10, 10}, .size = {300, 300}},
     [](float h) { return Rect{550, h / 2 - 310, 300, 300}; }},
    {"top band", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .pos = {0, -100}, .size = {0, 200}},
     [](float) { return Rect{0, 100, 1080, 200}; }},
    {"stretched, shrunk", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pos = {0, 0}, .size = {-100, -100}},
     [](float h) { return Rect{50, 50, 980, h - 100}; }},
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    RectLayoutTest() : UiFixture(GetParam().first, GetParam().second) {}
};

}  // namespace

TEST_P(RectLayoutTest, AnchorsPivotAndSizeGiveTheReferenceRect) {
    const float h = Canvas::ReferenceHeight();
    EXPECT_NEAR(h, 1080.0f * static_cast<float>(GetParam().second) / static_cast<float>(GetParam().first), 1e-3);
    for (const LayoutRow& row : kRows) {
        RectTransform* rt = MakeRect(row.name, nullptr, row.place);
        world.Step();
        EXPECT_TRUE(RectNear(rt->ReferenceRect(), row.expected(h))) << row.name;
    }
}

TEST_P(RectLayoutTest, NestedRectsFollowTheirParent) {
    const float h = Canvas::ReferenceHeight();
    RectTransform* panel = MakeRect("Panel", nullptr, {});
    panel->Stretch(10, 20, 30, 40);
    RectTransform* corner = MakeRect("Corner", &panel->GetGameObject(),
                                     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}});
    RectTransform* half = MakeRect("Half", &panel->GetGameObject(), {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}});
    world.Step();
    EXPECT_TRUE(RectNear(panel->ReferenceRect(), {10, 40, 1040, h - 60}));
    EXPECT_TRUE(RectNear(corner->ReferenceRect(), {1000, 40, 50, 50}));
    EXPECT_TRUE(RectNear(half->ReferenceRect(), {10, 40, 520, h - 60}));

    // Resizing the parent moves and resizes the children at once.
    panel->Stretch(0, 0, 0, 0);
    EXPECT_TRUE(RectNear(corner->ReferenceRect(), {1030, 0, 50, 50}));
    EXPECT_TRUE(RectNear(half->ReferenceRect(), {0, 0, 540, h}));
}

TEST_P(RectLayoutTest, CanvasLivesInTheUiCameraWorld) {
    // A reference point projects through the UI camera to the same screen pixel.
    RectTransform* rt = MakeRect("Dot", nullptr, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pos = {270, -480}, .size = {10, 10}});
    world.Step();
    const Vector3 w = rt->GetTransform().Position();
    const Vector2 screen = camera->WorldToScreenPoint(w);
    const Vector2 expected = Canvas::ReferenceToScreen({270, 480});
    EXPECT_NEAR(screen.x, expected.x, 1e-3);
    EXPECT_NEAR(screen.y, expected.y, 1e-3);
    // One reference pixel is 2 x orthographicSize / canvas height world units.
    EXPECT_NEAR(rt->WorldRect().width, 10.0f * 2.0f * camera->orthographicSize / Canvas::ReferenceHeight(), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectLayoutTest, ::testing::Values(std::pair{540, 960}, std::pair{540, 1170}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, ScreenResizeRelaysOutAtTheNextFrame) {
    RectTransform* rt = MakeRect("Corner", nullptr, {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .pivot = {1, 0}, .size = {100, 50}});
    world.Step();
    EXPECT_TRUE(RectNear(rt->ReferenceRect(), {980, 1870, 100, 50}));
    Screen::SetSize(540, 1170);
    world.Step();
    EXPECT_TRUE(RectNear(rt->ReferenceRect(), {980, 2290, 100, 50}));
    // Still on the same screen pixels' share of the camera view.
    const Vector2 screen = camera->WorldToScreenPoint(rt->LocalToWorld({0, 0}));
    EXPECT_NEAR(screen.x, 540.0f, 1e-2);
    EXPECT_NEAR(screen.y, 1170.0f, 1e-2);
}

TEST_F(RectTransformTest, WorldPositionSetFromOutsideBecomesTheAnchoredPosition) {
    RectTransform* panel = MakeRect("Panel", nullptr, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {600, 600}});
    RectTransform* piece = MakeRect("Piece", &panel->GetGameObject(), {.size = {40, 40}});
    world.Step();

    // The game moves a UI piece onto a character standing in the same world.
    GameObject* character = world.CreateObject("Character");
    const Vector3 target = canvas->ReferenceToWorld({700, 400});
    character->GetTransform().SetPosition(target);
    piece->GetTransform().SetPosition(character->GetTransform().Position());

    // Read back at once, and kept through the next layout pass.
    EXPECT_NEAR(piece->AnchoredPosition().x, 700 - 300, 1e-2);
    EXPECT_NEAR(piece->AnchoredPosition().y, -400 + 300, 1e-2);
    world.Step();
    EXPECT_NEAR(Centre(*piece).x, 700, 1e-2);
    EXPECT_NEAR(Centre(*piece).y, 400, 1e-2);

    // A parent resize after the move keeps the piece at its anchored offset from the centre.
    panel->SetSizeDelta({800, 600});
    EXPECT_NEAR(Centre(*piece).x, 800, 1e-2);

    // A tween on the anchored position starts from where the outside move put it.
    piece->GetTransform().SetPosition(canvas->ReferenceToWorld({100, 100}));
    auto t = UiTweens::AnchorPos(piece, {0, 0}, {.duration = 1.0f, .ease = Ease::Linear});
    world.Step();  // its first frame already moves it 1/60 of the way
    EXPECT_NEAR(Centre(*piece).x, 100 + 300.0f / 60.0f, 0.01f);
    world.StepFrames(60);
    EXPECT_NEAR(Centre(*piece).x, 400, 1e-2);
    EXPECT_NEAR(Centre(*piece).y, 300, 1e-2);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrAnchoredPosition) {
    RectTransform* left = MakeRect("Left", nullptr, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {400, 400}});
    RectTransform* right = MakeRect("Right", nullptr, {.anchorMin = {1, 0.5f}, .anchorMax = {1, 0.5f}, .pivot = {1, 0.5f}, .size = {400, 400}});
    RectTransform* icon = MakeRect("Icon", &left->GetGameObject(), {.pos = {10, 0}, .size = {20, 20}});
    world.Step();
    const Vector2 before = Centre(*icon);

    icon->GetTransform().SetParent(&right->GetTransform(), /*keepWorld=*/true);
    world.Step();
    EXPECT_NEAR(Centre(*icon).x, before.x, 1e-2);
    EXPECT_NEAR(Centre(*icon).y, before.y, 1e-2);

    icon->GetTransform().SetParent(&left->GetTransform(), /*keepWorld=*/true);
    icon->SetAnchoredPosition({10, 0});
    icon->GetTransform().SetParent(&right->GetTransform(), /*keepWorld=*/false);
    world.Step();
    EXPECT_NEAR(icon->AnchoredPosition().x, 10, 1e-3);
    EXPECT_NEAR(Centre(*icon).x, 1080 - 200 + 10, 1e-2);
}

TEST_F(RectTransformTest, OffsetsAndSizeKeepAnchors) {
    RectTransform* rt = MakeRect("Bar", nullptr, {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 100}});
    rt->SetOffsetMin({20, 10});
    rt->SetOffsetMax({-40, 110});
    EXPECT_TRUE(RectNear(rt->ReferenceRect(), {20, 1920 - 110, 1020, 100}));
    rt->SetSize({500, 50});
    EXPECT_EQ(rt->AnchorMax().x, 1.0f);
    EXPECT_NEAR(rt->Size().x, 500, 1e-3);
    EXPECT_NEAR(rt->Size().y, 50, 1e-3);
}

// A rect grown from nothing (a button scaled up from 0) takes no touches until it has a size:
// the inverse of a zero scale must not fold the whole screen onto its pivot.
TEST_F(RectTransformTest, ARectScaledToNothingContainsNoPoint) {
    RectTransform* panel = MakeRect("Panel", nullptr, {.size = {600, 600}});
    RectTransform* button = MakeRect("Button", &panel->GetGameObject(), {.pos = {100, 0}, .size = {200, 100}});
    world.Step();
    const Vector3 centre = button->LocalToWorld({0, 0});
    const Vector3 far = canvas->ReferenceToWorld({10, 10});
    EXPECT_TRUE(button->ContainsWorldPoint(centre));
    EXPECT_FALSE(button->ContainsWorldPoint(far));
    for (Vector3 scale : {Vector3{0, 0, 0}, Vector3{0, 1, 1}, Vector3{1, 0, 1}}) {
        button->GetTransform().SetLocalScale(scale);
        EXPECT_FALSE(button->ContainsWorldPoint(centre));
        EXPECT_FALSE(button->ContainsWorldPoint(far));
        button->GetTransform().SetLocalScale({1, 1, 1});
        panel->GetTransform().SetLocalScale(scale);  // through the parent too
        EXPECT_FALSE(button->ContainsWorldPoint(far));
        panel->GetTransform().SetLocalScale({1, 1, 1});
    }
}
