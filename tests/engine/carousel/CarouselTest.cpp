#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/ReferencePointer.h"
#include "engine/carousel/Carousel.h"
#include "engine/input/Input.h"
#include "engine/loop/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HitArea.h"
#include "engine/ui/UiImage.h"

using Engine::Carousel;
using Engine::Vector2;

namespace {

// A carousel across the whole 1080-wide canvas (800 high, centred), with five 600 x 700 panels in
// 800-wide slots 100 apart: one panel every 900 reference pixels, 300 between two panels. The pointer moves in reference
// pixels, one call per frame, and every notification is written down.
class CarouselTest : public ::testing::Test, protected ReferencePointer {
protected:
    CarouselTest() : ReferencePointer(world) {
        Engine::Screen::SetSize(540, 960);
        Engine::Input::Reset();
        world.AddSystem(&input);
        world.AddSystem(&events);
        Engine::GameObject* cam = world.CreateObject("UiCamera");
        cam->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<Engine::Camera>()->layers = {"UI"};
        canvas = world.CreateObject("Canvas")->AddComponent<Engine::Canvas>();

        Engine::GameObject* obj = world.CreateObject("Carousel", &canvas->GetGameObject());
        view = obj->AddComponent<Engine::RectTransform>();
        view->SetSizeDelta({1080.0f, 800.0f});
        carousel = obj->AddComponent<Carousel>();  // brings its own drag area
        carousel->panelWidth = 800.0f;
        carousel->panelSpacing = 100.0f;
        carousel->onPanelCentring.Add([this](int i) {
            log.push_back("centring " + std::to_string(i));
            draggingAtCentring.push_back(carousel->IsDragging());
        });
        carousel->onPanelCentered.Add([this](int i) { log.push_back("centred " + std::to_string(i)); });
    }

    Engine::RectTransform* MakePanel(int i, Engine::GameObject* parent) {
        Engine::GameObject* obj = world.CreateObject("Panel" + std::to_string(i), parent);
        auto* rt = obj->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta({600.0f, 700.0f});
        obj->AddComponent<Engine::UiImage>();
        return rt;
    }
    void AddPanels(int count = 5) {
        for (int i = 0; i < count; ++i) carousel->AddPanel(MakePanel(i, &canvas->GetGameObject()));
    }
    // A row of `count` slots whose panels come from a source that writes down every bind and
    // release ("bind 3", "release 1").
    void SetupSource(int count, int starting) {
        carousel->startingPanel = starting;
        carousel->Setup({.count = count,
                         .make = [this](Engine::World&, Engine::Transform* parent) {
                             return &MakePanel(made++, &parent->Owner())->GetGameObject();
                         },
                         .bind = [this](Engine::RectTransform& panel, int i) {
                             binds.push_back("bind " + std::to_string(i));
                             shows[&panel] = i;
                         },
                         .release = [this](Engine::RectTransform& panel, int i) {
                             binds.push_back("release " + std::to_string(i));
                             EXPECT_EQ(shows[&panel], i);
                             shows.erase(&panel);
                         }});
    }
    // Every slot from first to last has a panel, active, in its slot, showing that slot; no other
    // slot has one.
    void ExpectShown(int first, int last) {
        EXPECT_EQ(carousel->FirstPanelShown(), first);
        EXPECT_EQ(carousel->LastPanelShown(), last);
        for (int i = std::max(0, first - 3); i <= last + 3 && i < carousel->PanelCount(); ++i) {
            SCOPED_TRACE(i);
            Engine::RectTransform* panel = carousel->Panel(i);
            if (i < first || i > last) {
                EXPECT_EQ(panel, nullptr);
                continue;
            }
            ASSERT_NE(panel, nullptr);
            EXPECT_TRUE(panel->GetGameObject().ActiveInHierarchy());
            EXPECT_EQ(shows[panel], i);
            EXPECT_NEAR(PanelCentreX(i), 540.0f + 900.0f * static_cast<float>(i - carousel->CurrentPanel()), 0.01f);
        }
        EXPECT_EQ(static_cast<int>(shows.size()), last - first + 1);
    }
    void SetupAt(int panel) {
        AddPanels();
        carousel->startingPanel = panel;
        carousel->Setup();
        world.Step();
        log.clear();
    }

    // The panel's centre across the screen, reference pixels (540 = the middle).
    float PanelCentreX(int i) const { return carousel->Panel(i)->ReferenceRect().Center().x; }

    // The finger goes down left or right of the middle, moves `dx` in `frames` even steps, stays
    // still for `hold` frames and lifts.
    struct Stroke {
        float dx;
        int frames;
        int hold = 0;
    };
    float Drag(float x, const Stroke& s) {
        const float y = 960.0f;
        for (int f = 1; f <= s.frames; ++f) Move({x + s.dx * static_cast<float>(f) / static_cast<float>(s.frames), y});
        x += s.dx;
        for (int f = 0; f < s.hold; ++f) Move({x, y});
        return x;
    }
    void Gesture(const std::vector<Stroke>& strokes) {
        float total = 0.0f;
        for (const Stroke& s : strokes) total += s.dx;
        float x = 540.0f - total * 0.5f;
        Press({x, 960.0f});
        for (const Stroke& s : strokes) x = Drag(x, s);
        Release({x, 960.0f});
    }

    Engine::InputSystem input;
    Engine::EventSystem events;
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* view = nullptr;
    Carousel* carousel = nullptr;
    std::vector<std::string> log;
    std::vector<bool> draggingAtCentring;
    int made = 0;
    std::vector<std::string> binds;
    std::map<Engine::RectTransform*, int> shows;  // panel -> the slot it was bound to
};

using Log = std::vector<std::string>;

}  // namespace

// Where a drag ends between panels decides where the row settles, and the notifications come in
// order: centring when the row starts to move and whenever the nearest panel changes, centred
// once it rests. Finger to the left shows the panels further right (higher indices).
TEST_F(CarouselTest, ReleaseSnapsAndNotifiesInOrder) {
    struct Row {
        const char* what;
        int start;
        std::vector<Stroke> strokes;
        int settles;
        Log notifications;
    };
    const Row rows[] = {
        {"small slow drag snaps back", 2, {{-200.0f, 20, 10}}, 2, {"centring 2", "centred 2"}},
        {"small drag the other way", 2, {{250.0f, 25, 10}}, 2, {"centring 2", "centred 2"}},
        {"past half moves one on", 2, {{-600.0f, 60, 10}}, 3, {"centring 2", "centring 3", "centred 3"}},
        {"past half moves one back", 2, {{600.0f, 60, 10}}, 1, {"centring 2", "centring 1", "centred 1"}},
        {"flick moves one on", 2, {{-150.0f, 5}}, 3, {"centring 2", "centring 3", "centred 3"}},
        {"flick moves one back", 2, {{150.0f, 5}}, 1, {"centring 2", "centring 1", "centred 1"}},
        {"fast drag past half still moves one", 2, {{-600.0f, 10}}, 3, {"centring 2", "centring 3", "centred 3"}},
        {"there and back again", 2, {{-600.0f, 30}, {600.0f, 30, 10}}, 2,
         {"centring 2", "centring 3", "centring 2", "centred 2"}},
        {"pulled past the first panel", 0, {{600.0f, 40, 10}}, 0, {"centring 0", "centred 0"}},
        {"flicked past the last panel", 4, {{-150.0f, 5}}, 4, {"centring 4", "centred 4"}},
    };
    // The same in a row of five slots whose panels come from a source.
    for (const bool source : {false, true}) for (const Row& r : rows) {
        SCOPED_TRACE(r.what + std::string(source ? " (from a source)" : ""));
        carousel->startingPanel = r.start;
        if (source) {
            SetupSource(5, r.start);
        } else {
            if (carousel->PanelCount() == 0) AddPanels();
            carousel->Setup();
        }
        world.Step();
        log.clear();
        Gesture(r.strokes);
        world.StepFrames(60);
        EXPECT_EQ(log, r.notifications);
        EXPECT_EQ(carousel->CurrentPanel(), r.settles);
        EXPECT_FALSE(carousel->IsMoving());
        EXPECT_NEAR(PanelCentreX(r.settles), 540.0f, 0.01f);
        EXPECT_FLOAT_EQ(carousel->Position(), 900.0f * static_cast<float>(r.settles));
    }
}

// IsDragging is true from the frame the finger passes the drag threshold to its release, and
// false while the row snaps; centring during the drag sees it set, during the snap cleared.
TEST_F(CarouselTest, DraggingOnlyWhileTheFingerDrags) {
    SetupAt(2);
    Press({800.0f, 960.0f});
    EXPECT_FALSE(carousel->IsDragging());
    Move({790.0f, 960.0f});  // under the 20-pixel threshold
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_TRUE(log.empty());
    for (float x = 760.0f; x >= 200.0f; x -= 40.0f) {
        Move({x, 960.0f});
        EXPECT_TRUE(carousel->IsDragging());
    }
    for (int f = 0; f < 10; ++f) Move({200.0f, 960.0f});
    EXPECT_TRUE(carousel->IsDragging());
    Release({200.0f, 960.0f});
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_TRUE(carousel->IsMoving());
    EXPECT_EQ(carousel->TargetPanel(), 3);
    world.StepFrames(60);
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_EQ(log, (Log{"centring 2", "centring 3", "centred 3"}));
    EXPECT_EQ(draggingAtCentring, (std::vector<bool>{true, true}));

    // A tap is no drag and moves nothing.
    log.clear();
    Press({540.0f, 960.0f});
    Release({540.0f, 960.0f});
    world.StepFrames(10);
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_TRUE(log.empty());
}

// The whole rect of the carousel takes the finger: a swipe that starts between two panels, or
// above and below them, moves the row as one on a panel does; one outside the rect does not.
TEST_F(CarouselTest, ASwipeStartingAnywhereInsideTheCarouselMovesTheRow) {
    struct Row {
        const char* what;
        Vector2 start;
        int settles;
    };
    // Panel 2 centred spans x 240..840 and y 610..1310; the carousel's rect y 560..1360.
    const Row rows[] = {
        {"on the panel", {700.0f, 960.0f}, 3},
        {"in the gap to the next panel", {990.0f, 960.0f}, 3},
        {"in the gap to the previous panel", {90.0f, 960.0f}, 3},
        {"above the panels", {700.0f, 585.0f}, 3},
        {"below the panels", {990.0f, 1340.0f}, 3},
        {"above the carousel", {700.0f, 500.0f}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        carousel->startingPanel = 2;
        if (carousel->PanelCount() == 0) AddPanels();
        carousel->Setup();
        world.Step();
        Press(r.start);
        for (int f = 1; f <= 30; ++f) Move({r.start.x - 20.0f * static_cast<float>(f), r.start.y});
        Release({r.start.x - 600.0f, r.start.y});
        world.StepFrames(60);
        EXPECT_EQ(carousel->CurrentPanel(), r.settles);
    }
    // Its hit area is drawn clear and counts as not visible.
    EXPECT_FLOAT_EQ(view->GetGameObject().GetComponent<Engine::HitArea>()->Alpha(), 0.0f);
}

// Setup centres the starting panel at once (clamped to the panels there are) and notifies nothing.
TEST_F(CarouselTest, StartingPanelIsCentredAtSetup) {
    AddPanels();
    struct Row {
        int starting, centred;
    };
    for (const Row& r : {Row{0, 0}, Row{3, 3}, Row{4, 4}, Row{9, 4}, Row{-2, 0}}) {
        SCOPED_TRACE(r.starting);
        carousel->startingPanel = r.starting;
        carousel->Setup();
        EXPECT_EQ(carousel->CurrentPanel(), r.centred);
        world.Step();
        EXPECT_NEAR(PanelCentreX(r.centred), 540.0f, 0.01f);
        if (r.centred + 1 < 5) {
            EXPECT_NEAR(PanelCentreX(r.centred + 1), 1440.0f, 0.01f);
        }
        EXPECT_TRUE(log.empty());
    }
}

// Panels made as children of the content need no AddPanel: the first frame sets the carousel up.
TEST_F(CarouselTest, ChildrenOfTheContentArePanels) {
    for (int i = 0; i < 4; ++i) MakePanel(i, &carousel->Content().GetGameObject());
    carousel->startingPanel = 3;
    world.Step();
    EXPECT_EQ(carousel->PanelCount(), 4);
    EXPECT_EQ(carousel->CurrentPanel(), 3);
    EXPECT_NEAR(PanelCentreX(3), 540.0f, 0.01f);
    EXPECT_NEAR(PanelCentreX(2), -360.0f, 0.01f);
}

// GoToPanel: animated, it snaps with every centring on the way; at once, it only reports the
// centred panel.
TEST_F(CarouselTest, GoToPanelAnimatedOrAtOnce) {
    SetupAt(1);
    carousel->GoToPanel(4, true);
    world.StepFrames(30);  // within the 0.35 s snap
    EXPECT_EQ(log, (Log{"centring 1", "centring 2", "centring 3", "centring 4", "centred 4"}));
    EXPECT_NEAR(PanelCentreX(4), 540.0f, 0.01f);

    log.clear();
    carousel->GoToPanel(0, false);
    EXPECT_EQ(log, (Log{"centred 0"}));
    EXPECT_EQ(carousel->CurrentPanel(), 0);
    world.Step();
    EXPECT_NEAR(PanelCentreX(0), 540.0f, 0.01f);

    log.clear();
    carousel->GoToPanel(0, true);  // already there: nothing moves, nothing is said
    world.StepFrames(30);
    EXPECT_TRUE(log.empty());
}

// With no slot width the slots are as wide as the carousel; a resize keeps the centred panel.
TEST_F(CarouselTest, SlotsFollowTheViewWidth) {
    carousel->panelWidth = 0.0f;
    carousel->panelSpacing = 0.0f;
    SetupAt(2);
    EXPECT_FLOAT_EQ(carousel->Pitch(), 1080.0f);
    EXPECT_NEAR(PanelCentreX(3), 1620.0f, 0.01f);
    view->SetSizeDelta({800.0f, 800.0f});
    world.Step();
    EXPECT_FLOAT_EQ(carousel->Pitch(), 800.0f);
    EXPECT_NEAR(PanelCentreX(2), 540.0f, 0.01f);
    EXPECT_NEAR(PanelCentreX(3), 1340.0f, 0.01f);
    EXPECT_TRUE(log.empty());
}

// Hidden in the middle of a drag, the row is put on a panel at once; shown again, it drags anew.
TEST_F(CarouselTest, DisabledMidDragRestsOnAPanel) {
    SetupAt(2);
    Press({800.0f, 960.0f});
    for (float x = 760.0f; x >= 100.0f; x -= 60.0f) Move({x, 960.0f});
    ASSERT_TRUE(carousel->IsDragging());
    carousel->GetGameObject().SetActive(false);
    EXPECT_FALSE(carousel->IsDragging());
    EXPECT_EQ(carousel->CurrentPanel(), 3);
    EXPECT_FLOAT_EQ(carousel->Position(), 2700.0f);
    Release({100.0f, 960.0f});
    carousel->GetGameObject().SetActive(true);
    log.clear();
    Gesture({{-150.0f, 5}});
    world.StepFrames(60);
    EXPECT_EQ(log, (Log{"centring 3", "centring 4", "centred 4"}));
}

// A long row from a source has panels only in the slots the view shows and one more on each side:
// they are made at the first need, then handed on as the row moves, each release before the bind
// that reuses its panel; far jumps and swipes notify as a row of that many panels does.
TEST_F(CarouselTest, ALongRowFromASourceKeepsPanelsOnlyAroundTheView) {
    SetupSource(1000, 500);
    EXPECT_EQ(carousel->PanelCount(), 1000);
    EXPECT_EQ(carousel->CurrentPanel(), 500);
    world.Step();
    EXPECT_EQ(binds, (Log{"bind 498", "bind 499", "bind 500", "bind 501", "bind 502"}));
    ExpectShown(498, 502);
    EXPECT_TRUE(log.empty());

    // Ten slots on, animated: the notifications of a row of panels (the first step of the snap
    // already passes half of slot 501), a handful of panels.
    binds.clear();
    carousel->GoToPanel(510, true);
    world.StepFrames(30);
    Log expected;
    for (int i = 501; i <= 510; ++i) expected.push_back("centring " + std::to_string(i));
    expected.push_back("centred 510");
    EXPECT_EQ(log, expected);
    ExpectShown(508, 512);
    EXPECT_LE(made, 6);
    for (int i = 503; i <= 512; ++i) EXPECT_NE(std::find(binds.begin(), binds.end(), "bind " + std::to_string(i)), binds.end()) << i;

    // At once to the first slot: the panels move there, no more are made.
    binds.clear();
    log.clear();
    const int before = made;
    carousel->GoToPanel(0, false);
    EXPECT_EQ(log, (Log{"centred 0"}));
    EXPECT_EQ(binds, (Log{"release 508", "release 509", "release 510", "release 511", "release 512", "bind 0", "bind 1", "bind 2"}));
    world.Step();
    ExpectShown(0, 2);
    EXPECT_EQ(made, before);
    EXPECT_EQ(carousel->PanelsMade(), before);

    // The finger drags as on any row; no extra slots keeps only those in sight.
    carousel->extraPanels = 0;
    log.clear();
    Gesture({{-600.0f, 60, 10}});
    world.StepFrames(60);
    EXPECT_EQ(log, (Log{"centring 0", "centring 1", "centred 1"}));
    ExpectShown(0, 2);
    carousel->GoToPanel(700, false);
    world.Step();
    ExpectShown(699, 701);
}

// A row from a source with no slots has no panels and ignores the finger; a new source drops the
// panels of the old one.
TEST_F(CarouselTest, AnEmptyOrReplacedSourceLeavesNoPanelsBehind) {
    SetupSource(0, 0);
    world.Step();
    EXPECT_EQ(carousel->PanelCount(), 0);
    EXPECT_EQ(carousel->CurrentPanel(), -1);
    ExpectShown(0, -1);
    Gesture({{-600.0f, 30, 10}});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(made, 0);

    SetupSource(3, 2);
    world.Step();
    ExpectShown(0, 2);
    EXPECT_EQ(made, 3);
    std::vector<Engine::Ref<Engine::RectTransform>> old;
    for (int i = 0; i < 3; ++i) old.emplace_back(carousel->Panel(i));
    shows.clear();
    SetupSource(1, 0);
    world.Step();
    ExpectShown(0, 0);
    for (auto& p : old) EXPECT_FALSE(p) << "the old source's panels are destroyed";
}
