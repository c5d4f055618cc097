// Scroll areas: dragging moves the content and takes the click from the button under the finger,
// inertia and its decay, elastic and clamped ends, normalized position, clipping of hits.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"

using namespace Engine;

namespace {

class ScrollAreaTest : public UiFixture {
protected:
    ScrollAreaTest() {
        // A 600 x 800 viewport in the middle of the screen (x 240..840, y 560..1360), a content
        // 2000 high hanging from its top, and a button 150 below the content's top.
        UiImage* view = MakeImage("Viewport", nullptr, {.size = {600, 800}});
        scroll = view->GetGameObject().AddComponent<ScrollArea>();
        scroll->horizontal = false;
        content = MakeRect("Content", &view->GetGameObject(),
                           {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 2000}});
        scroll->content = content;
        UiImage* img = MakeImage("Item", &content->GetGameObject(),
                                 {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pos = {0, -150}, .size = {400, 100}});
        item = &img->GetRectTransform();
        button = img->GetGameObject().AddComponent<Button>();
        button->onClick.Add("ItemCellView::OnItemButton", [this] { ++clicks; });
        scroll->onValueChanged.Add([this](Vector2 n) { changes.push_back(n); });
        world.Step();
    }
    // Drags from `from` by `dy` reference pixels (negative = up) in steps of 10, one per frame.
    void DragBy(Vector2 from, float dy, bool release = true) {
        Press(from);
        const int steps = static_cast<int>(std::abs(dy) / 10.0f);
        for (int i = 1; i <= steps; ++i) Move({from.x, from.y + (dy < 0 ? -10.0f : 10.0f) * static_cast<float>(i)});
        if (release) Release({from.x, from.y + dy});
    }

    ScrollArea* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    std::vector<Vector2> changes;
};

}  // namespace

TEST_F(ScrollAreaTest, DragMovesTheContentAndCancelsTheClick) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4);  // at the top
    DragBy({540, 710}, -300, /*release=*/false);
    EXPECT_TRUE(scroll->IsDragging());
    // The drag begins 20 px from the press; the content follows the rest of the way.
    EXPECT_NEAR(content->AnchoredPosition().y, 280.0f, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 280.0f / 1200.0f, 1e-3);
    EXPECT_FALSE(button->IsPressed());  // its press ended when the drag took over
    Release({540, 410});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_FALSE(changes.empty());

    // Scrolled above the viewport's top, the button is clipped away from the pointer.
    EXPECT_LT(Centre(*item).y, 560.0f);
    for (const RaycastResult& hit : EventSystem::RaycastReference({540, 430})) EXPECT_NE(hit.gameObject->Name(), "Item");
}

TEST_F(ScrollAreaTest, SmallMovesStillClickADragNeverDoes) {
    DragBy({540, 710}, -10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);

    // Down and back up: released over the button again, still no click.
    Press({540, 710});
    for (int i = 1; i <= 10; ++i) Move({540.0f, 710.0f + 10.0f * static_cast<float>(i)});
    for (int i = 9; i >= 0; --i) Move({540.0f, 710.0f + 10.0f * static_cast<float>(i)});
    ASSERT_TRUE(item->ReferenceRect().Contains({540, 710}));
    Release({540, 710});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollAreaTest, InertiaCarriesOnAndDecays) {
    DragBy({540, 1300}, -400);
    const float atRelease = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 300.0f);  // about 600 px/s of finger speed
    world.StepFrames(30);
    const float later = content->AnchoredPosition().y;
    EXPECT_GT(later, atRelease + 50.0f);
    world.StepSeconds(5.0);
    EXPECT_EQ(scroll->Velocity().y, 0.0f);
    const float settled = content->AnchoredPosition().y;
    world.StepFrames(10);
    EXPECT_EQ(content->AnchoredPosition().y, settled);
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3f);
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 1.0f + 1e-3f);
}

TEST_F(ScrollAreaTest, ElasticEndSpringsBackClampedEndHolds) {
    DragBy({540, 900}, 300, /*release=*/false);  // pull the top end down
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, -20.0f);
    EXPECT_GT(pulled, -280.0f);  // rubber band: less than the finger moved
    Release({540, 1200});
    world.StepSeconds(1.0);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1.0f);

    scroll->movementType = ScrollArea::MovementType::Clamped;
    DragBy({540, 900}, 300);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3);
    DragBy({540, 1300}, -700);
    world.StepSeconds(3.0);
    EXPECT_LE(content->AnchoredPosition().y, 1200.0f + 1e-3f);
}

TEST_F(ScrollAreaTest, NormalizedPositionMovesTheContentAndReports) {
    changes.clear();
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 1200.0f, 1e-3);
    world.Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.0f, 1e-4);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3);
    // A horizontal drag does nothing to a vertical list.
    const float x = content->AnchoredPosition().x;
    Press({300, 1300});
    for (int i = 1; i <= 10; ++i) Move({300.0f + 30.0f * static_cast<float>(i), 1300});
    Release({600, 1300});
    EXPECT_EQ(content->AnchoredPosition().x, x);
}
