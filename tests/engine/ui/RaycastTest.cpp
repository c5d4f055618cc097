// Raycasts: topmost first by sibling and canvas order, layers, groups, masks and inactive objects.
#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace Engine;

namespace {

class RaycastTest : public UiFixture {
protected:
    std::vector<std::string> NamesAt(Vector2 ref) {
        std::vector<std::string> names;
        // Keeps the order of the hits, so comparing the lists checks the sorting as well as the
        // filtering.
        for (const RaycastResult& hit : EventSystem::RaycastReference(ref)) names.push_back(hit.gameObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(RaycastTest, TopmostFirstInReverseDrawOrder) {
    UiImage* back = ImageAt("Back", nullptr, {500, 500}, 400);
    MakeImage("Child", &back->GetGameObject(), {.size = {100, 100}});  // centred on the back panel
    ImageAt("Front", nullptr, {600, 600}, 200);
    // Back covers 300..700 and Child 450..550. The point is exactly on the corner of Front, 600 -
    // 100 = 500, and that corner does not count as a hit.
    EXPECT_EQ(NamesAt({500, 500}), (Names{"Child", "Back"}));
    EXPECT_EQ(NamesAt({620, 620}), (Names{"Front", "Back"}));
    EXPECT_EQ(NamesAt({100, 100}), Names{});

    // Moving the back panel to the last sibling place puts it, and its child, on top.
    back->GetTransform().SetAsLastSibling();
    // Child moves along with its parent but covers only 450..550, so it is missing from this list.
    EXPECT_EQ(NamesAt({620, 620}), (Names{"Back", "Front"}));
    // Screen pixels in, same answer.
    const auto hits = EventSystem::RaycastAll(Canvas::ReferenceToScreen({500, 500}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Child");
    EXPECT_EQ(hits[0].layer, "UI");
}

TEST_F(RaycastTest, CanvasesOrderBySortingOrder) {
    Canvas* overlay = world.CreateObject("Overlay")->AddComponent<Canvas>();
    ImageAt("OnOverlay", &overlay->GetGameObject(), {500, 500});
    ImageAt("OnMain", nullptr, {500, 500});
    EXPECT_EQ(NamesAt({500, 500}), (Names{"OnOverlay", "OnMain"}));  // the later canvas draws later
    // Sorting order outranks the order of creation. No world step follows the change, so the
    // raycast has to read the current value.
    canvas->sortingOrder = 10;
    EXPECT_EQ(NamesAt({500, 500}), (Names{"OnMain", "OnOverlay"}));
    overlay->sortingOrder = 11;
    EXPECT_EQ(NamesAt({500, 500}), (Names{"OnOverlay", "OnMain"}));
}

// The same two images lie on one spot throughout, with B on top. The switches are flipped one at a
// time and queried without a world step, so each has to work at once.
TEST_F(RaycastTest, TargetsGroupsMasksAndInactiveObjectsFilterHits) {
    UiImage* a = ImageAt("A", nullptr, {500, 500});
    UiImage* b = ImageAt("B", nullptr, {500, 500});
    EXPECT_EQ(NamesAt({500, 500}), (Names{"B", "A"}));

    b->raycastTarget = false;
    EXPECT_EQ(NamesAt({500, 500}), Names{"A"});
    b->raycastTarget = true;

    auto* group = b->GetGameObject().AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(NamesAt({500, 500}), Names{"A"});
    group->blocksRaycasts = true;
    group->interactable = false;  // gates buttons, not hits
    group->alpha = 0.0f;          // invisible still catches the pointer
    EXPECT_EQ(NamesAt({500, 500}), (Names{"B", "A"}));

    b->GetGameObject().SetActive(false);
    EXPECT_EQ(NamesAt({500, 500}), Names{"A"});
    // Disabling the image component is enough; its object stays active.
    a->SetEnabled(false);
    EXPECT_EQ(NamesAt({500, 500}), Names{});
}

TEST_F(RaycastTest, MaskClipsHitsOfWhatIsBelowIt) {
    UiImage* window = ImageAt("Window", nullptr, {300, 300}, 200);  // 200..400
    window->GetGameObject().AddComponent<RectMask>();
    ImageAt("Inside", &window->GetGameObject(), {190, 100}, 100);  // 340..440: pokes out to the right
    EXPECT_EQ(NamesAt({380, 300}), (Names{"Inside", "Window"}));
    // The point lies inside the child but beyond the window's edge at 400, so the mask drops the
    // child and the window itself is not hit.
    EXPECT_EQ(NamesAt({420, 300}), Names{});
}

TEST_F(RaycastTest, HitsCarryTheirLayerForTheOverUiTest) {
    UiImage* ui = ImageAt("Panel", nullptr, {500, 500});
    UiImage* other = ImageAt("Marker", nullptr, {800, 800});
    // The layer does not hide the marker from raycasts. It only stops IsOverLayer, which looks for
    // the UI layer when none is named, from counting the hit.
    other->GetGameObject().SetLayer("Ignore Raycast");
    EXPECT_EQ(ui->GetGameObject().Layer(), "UI");  // rects join the UI layer
    EXPECT_TRUE(EventSystem::IsOverLayer(Canvas::ReferenceToScreen({500, 500})));
    EXPECT_FALSE(EventSystem::IsOverLayer(Canvas::ReferenceToScreen({800, 800})));
    EXPECT_EQ(NamesAt({800, 800}), Names{"Marker"});
    // Nothing lies here, so an empty hit list must also answer false.
    EXPECT_FALSE(EventSystem::IsOverLayer(Canvas::ReferenceToScreen({100, 1800})));
}

TEST_F(RaycastTest, RotatedAndScaledElementsHitByTheirShape) {
    UiImage* bar = ImageAt("Bar", nullptr, {540, 960}, 100);
    bar->GetRectTransform().SetSizeDelta({400, 40});
    bar->GetTransform().SetLocalRotation(90.0f);  // now 40 wide, 400 tall
    // 160 px above the centre: inside the turned bar, which reaches 200 px up, but outside the
    // unturned one, only 20 px. The next point, 160 px to the side, is the opposite case.
    EXPECT_EQ(NamesAt({540, 800}), Names{"Bar"});
    EXPECT_EQ(NamesAt({700, 960}), Names{});
    // Scale works along the bar's own axes, so 3 on y widens it on screen: 40 * 3 = 120, covering
    // 480..600. The point at 590 would miss the unscaled 520..560.
    bar->GetTransform().SetLocalScale({1.0f, 3.0f, 1.0f});  // 120 wide after the turn
    EXPECT_EQ(NamesAt({590, 960}), Names{"Bar"});
}
