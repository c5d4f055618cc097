// Button pointer rules as a table of pointer sequences, hover with a finger and a mouse, and
// events bubbling up from a child graphic to the button above it.
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace Engine;

namespace {

// Writes its hooks into a log, as a derived control (shrink on press, sound) would use them.
class LoggingButton : public Button {
public:
    // Borrowed from the fixture. It has to be set before the first pointer event, because the
    // hooks use it unchecked.
    std::vector<std::string>* log = nullptr;
    // The base handler runs first in these hooks, so logging adds to the button's own handling and
    // does not replace it.
    void OnPointerEnter(PointerEventData& e) override { Button::OnPointerEnter(e); log->push_back("enter"); }
    void OnPointerExit(PointerEventData& e) override { Button::OnPointerExit(e); log->push_back("exit"); }
    void OnPointerDown(PointerEventData& e) override { Button::OnPointerDown(e); log->push_back("down"); }
    void OnPointerUp(PointerEventData& e) override { Button::OnPointerUp(e); log->push_back("up"); }
};

enum class Op { Press, Move, Release };
struct Step {
    Op op;
    bool onButton;
};

// One sequence with its expected outcome. The two flags switch off the button itself or the group
// around it; either one is enough to stop clicks, while the hooks still run.
struct Row {
    const char* name;
    std::vector<Step> steps;
    bool interactable;
    bool groupInteractable;
    int clicks;
    const char* hooks;  // the log, space separated
};

// A click needs both the press and the release on the button; sliding off and back in between does
// not cancel it. The button that took the press gets its up even when the finger lifts elsewhere,
// which is why the second row ends in "exit up" and the first in "up exit".
const Row kRows[] = {
    {"press, release", {{Op::Press, true}, {Op::Release, true}}, true, true, 1, "enter down up exit"},
    {"press, slide off, release", {{Op::Press, true}, {Op::Move, false}, {Op::Release, false}}, true, true, 0,
     "enter down exit up"},
    {"press, slide off, back on, release",
     {{Op::Press, true}, {Op::Move, false}, {Op::Move, true}, {Op::Release, true}}, true, true, 1,
     "enter down exit enter up exit"},
    {"press off, slide on, release", {{Op::Press, false}, {Op::Move, true}, {Op::Release, true}}, true, true, 0,
     "enter exit"},
    {"not interactable", {{Op::Press, true}, {Op::Release, true}}, false, true, 0, "enter down up exit"},
    {"group not interactable", {{Op::Press, true}, {Op::Release, true}}, true, false, 0, "enter down up exit"},
    {"two taps", {{Op::Press, true}, {Op::Release, true}, {Op::Press, true}, {Op::Release, true}}, true, true, 2,
     "enter down up exit enter down up exit"},
};

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " ") + x;
    return s;
}

class ButtonTest : public UiFixture {
protected:
    // The image gives the pointer something to hit, and the button on the same object receives the
    // events. Both log and clicks belong to the fixture, so buttons made in one test share them.
    LoggingButton* MakeButton(const std::string& name, Vector2 centre) {
        UiImage* img = ImageAt(name, nullptr, centre, 200);
        auto* b = img->GetGameObject().AddComponent<LoggingButton>();
        b->log = &log;
        b->onClick.Add("UiHome::OnPlayButton", [this] { ++clicks; });
        return b;
    }
    std::vector<std::string> log;
    int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, PointerSequences) {
    // The button is 200 px wide around y = 960, so it covers 860..1060 and the second point lies
    // well below it.
    const Vector2 on{540, 960}, off{540, 1500};
    for (const Row& row : kRows) {
        LoggingButton* b = MakeButton(row.name, on);
        b->interactable = row.interactable;
        auto* group = b->GetGameObject().AddComponent<CanvasGroup>();
        group->interactable = row.groupInteractable;
        // The log and the counter are shared by the rows, so they start again from nothing before
        // each sequence.
        log.clear();
        clicks = 0;
        for (const Step& s : row.steps) {
            const Vector2 p = s.onButton ? on : off;
            if (s.op == Op::Press) Press(p);
            if (s.op == Op::Move) Move(p);
            if (s.op == Op::Release) Release(p);
        }
        EXPECT_EQ(clicks, row.clicks) << row.name;
        EXPECT_EQ(Join(log), row.hooks) << row.name;
        // A lifted finger is nowhere, so after the last release the button may be neither pressed
        // nor hovered, wherever the release happened.
        EXPECT_FALSE(b->IsPressed()) << row.name;
        EXPECT_FALSE(b->IsHovered()) << row.name;
        // The next row puts its button on the same spot, so this one has to be gone at once and
        // not at some later step.
        world.DestroyImmediate(&b->GetGameObject());
    }
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClicks) {
    MakeButton("Play", {540, 960});
    const Vector2 screen = Canvas::ReferenceToScreen({540, 960});
    // Input takes screen pixels, hence the conversion. Both events are queued before a single
    // step, and neither may be lost or merged with the other.
    Input::PushPress(screen);
    Input::PushRelease(screen);
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Join(log), "enter down up exit");
}

TEST_F(ButtonTest, EventsBubbleFromAChildGraphicToTheButton) {
    GameObject* holder = &MakeRect("Button", nullptr, {.size = {300, 300}})->GetGameObject();
    auto* b = holder->AddComponent<LoggingButton>();  // no graphic of its own
    b->log = &log;
    b->onClick.Add("UiGame::OnNextButton", [this] { ++clicks; });
    UiImage* label = MakeImage("Label", holder, {.size = {100, 100}});
    ImageAt("Elsewhere", nullptr, {100, 100}, 100);

    // The point hits the label, which has no handler yet, so enter, down, up and the click all
    // climb to the holder.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Join(log), "enter down up exit");

    // A child with a button of its own takes its own clicks.
    auto* inner = label->GetGameObject().AddComponent<Button>();
    int innerClicks = 0;
    inner->onClick.Add("Inner", [&] { ++innerClicks; });
    // The nearest button above the hit graphic now is the label's own, so the outer count stays at
    // 1.
    Tap({540, 960});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, FingerEntersAtPressMouseHovers) {
    MakeButton("Play", {540, 960});
    Move({540, 960});  // a finger that is not down is nowhere
    EXPECT_EQ(Join(log), "");

    // A mouse has a position without being pressed, so moving alone is enough to enter.
    events.pointerKind = EventSystem::PointerKind::Mouse;
    Move({540, 980});
    Move({545, 980});  // still over it: no second enter
    EXPECT_EQ(Join(log), "enter");
    Press({545, 980});
    Release({545, 980});  // the mouse stays over it after the release
    EXPECT_EQ(Join(log), "enter down up");
    EXPECT_EQ(clicks, 1);
    // Only leaving the button brings the exit; for a finger the release itself does.
    Move({100, 100});
    EXPECT_EQ(Join(log), "enter down up exit");
}

TEST_F(ButtonTest, HandlersAreListedAndMatchedByName) {
    LoggingButton* b = MakeButton("Play", {540, 960});
    b->onClick.Add("UiManager::CloseMe", [] {});
    EXPECT_EQ(b->onClick.HandlerNames(), (std::vector<std::string>{"UiHome::OnPlayButton", "UiManager::CloseMe"}));
    // Has accepts the full name or the whole part after "::". A mere ending such as "PlayButton"
    // or an empty string does not match.
    EXPECT_TRUE(b->onClick.Has("OnPlayButton"));
    EXPECT_TRUE(b->onClick.Has("UiHome::OnPlayButton"));
    EXPECT_FALSE(b->onClick.Has("PlayButton"));
    EXPECT_FALSE(b->onClick.Has(""));
    b->onClick.Remove("UiManager::CloseMe");
    EXPECT_EQ(b->onClick.Count(), 1u);
}
