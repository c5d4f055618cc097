// The play screen's HUD and step strip on the real play scene: the cells of the strip for a step,
// when the strip slides, the step-complete slides, the background and themed-set effects, and the
// HUD's events across visits of the play scene.
#include <array>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "engine/assets/Assets.h"
#include "engine/image/Png.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/list/ListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/StepBar.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiSetting.h"

using Controller::GameManager;
using Controller::StepBar;
using Controller::StepCellView;
using Data::GameData;
using UiPopup::UiGame;

// Stores a makeover's progress, runs the play scene on it, then acts through the live singletons
// and reads back sprites, positions, active flags and handler counts. OpenAt does the setup for
// most tests, while Cells and Centred turn the strip's list into something a test can compare.
// Time moves by counted frames, sixty to the second, so a slide is checked by stepping to just
// before and just after its end. Managers, HUD and strip belong to one visit of the scene, so
// pointers to them are fetched again after a restart or a scene load.
class Hud : public ScenarioTest {
protected:
    // A fresh run opened on the play scene at `current`.
    GameManager* OpenAt(int current, int highest) {
        // The steps are stored before the scene loads, because the scene opens on what it finds
        // stored. The restart comes first so that nothing from an earlier loop pass carries over,
        // and pointers from an earlier call must not be used after it.
        GameWorld& g = Restart();
        GameData::SetLevel(0);
        GameData::SetCurrentStep(0, current);
        GameData::SetStep(0, highest);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(40);  // the slides and the strip's jump have landed
        return GameManager::Instance();
    }
    // The filled cell of each data index, in order.
    static std::vector<StepCellView*> Cells(StepBar& bar) {
        // The position in the result is the data index. A cell the list has no view for stays in
        // the result as null, so callers must check before they dereference.
        std::vector<StepCellView*> cells;
        Engine::ListView* list = bar.scroller.Get();
        for (int i = 0; i < list->NumberOfCells(); ++i) cells.push_back(dynamic_cast<StepCellView*>(list->GetCellViewAtDataIndex(i)));
        return cells;
    }
    // The data index whose cell holds the middle of the view.
    static int Centred(const Engine::ListView& list) {
        // Scroll position and cell positions share one axis, so half the view's size added to the
        // scroll gives the middle in cell coordinates. The test is half open: a middle exactly on
        // a border counts for the later cell. An empty list, or a middle that lies in no cell,
        // gives -1.
        const float middle = list.ScrollPosition() + list.ViewSize() / 2.0f;
        for (int i = 0; i < list.NumberOfCells(); ++i) {
            if (middle >= list.CellPosition(i) && middle < list.CellPosition(i) + list.CellSize(i)) return i;
        }
        return -1;
    }
};

// Skin-care steps 0 to 6 sit in a strip of seven cells at their own index. From step 7 the strip
// has fourteen cells and starts at step 7, so step 12 is expected at index 12 - 7 = 5.
TEST_F(Hud, StripCellsShowDoneCurrentAndAheadAndCentreTheCurrentStep) {
    struct Row {
        int step, cells, centred;
    };
    for (const Row& r : {Row{3, 7, 3}, Row{12, 14, 5}}) {
        SCOPED_TRACE("step " + std::to_string(r.step));
        GameManager* gm = OpenAt(r.step, r.step);
        StepBar& bar = *gm->stepBar;
        ASSERT_EQ(bar.numOfCells, r.cells);
        // The step shown by data index 0. At step 12 this is 7, so indices 0 to 4 stand for the
        // done steps 7 to 11, index 5 is the current one and index 6 is step 13, still ahead.
        const int first = r.step < 7 ? 0 : 7;
        for (StepCellView* cell : Cells(bar)) {
            if (!cell) continue;  // out of sight
            const int step = cell->dataIndex + first;
            SCOPED_TRACE("cell " + std::to_string(cell->dataIndex));
            EXPECT_EQ(cell->startingIndex, step);
            EXPECT_EQ(cell->img->sprite, step == r.step ? bar.imgYellow : bar.imgBlue);
            const Engine::SpritePtr want = step == r.step ? bar.iconProgress[static_cast<size_t>(step)]
                                           : step < r.step ? bar.iconDone
                                                           : bar.iconNormal[static_cast<size_t>(step)];
            // Without this a missing sprite on both sides would compare equal below and pass.
            ASSERT_NE(want, nullptr) << "authored art for every step";
            EXPECT_EQ(cell->icon->sprite, want);
        }
        // The loop above skips unfilled cells and would pass on an empty strip, so the current
        // step's own cell has to be there.
        EXPECT_NE(Cells(bar)[static_cast<size_t>(r.centred)], nullptr);
        EXPECT_EQ(Centred(*bar.scroller.Get()), r.centred);
    }
}

// The current step's icon fits inside its yellow cell with the yellow showing all round it: its
// drawn part is well inside the cell's plate and covers at most a little over half of the icon.
TEST_F(Hud, EachCurrentStepIconLeavesTheYellowOfItsCellShowing) {
    Engine::Image cell;
    ASSERT_TRUE(Engine::LoadPngFile(Engine::Assets::ArtFile("ui/step_cell_yellow"), cell));
    for (int step = 0; step <= 20; ++step) {
        // The file names carry two digits, so step 7 reads steps/progress_07 and step 12 reads
        // steps/progress_12.
        const std::string name = std::string("steps/progress_") + (step < 10 ? "0" : "") + std::to_string(step);
        SCOPED_TRACE(name);
        Engine::Image icon;
        ASSERT_TRUE(Engine::LoadPngFile(Engine::Assets::ArtFile(name), icon));
        // The alpha lookup below steps four bytes per pixel and reads the fourth, which is right
        // only for a four-channel image.
        ASSERT_EQ(icon.channels, 4);
        // The bounds start inside out, so the first drawn pixel sets all four of them.
        int x0 = icon.width, x1 = -1, y0 = icon.height, y1 = -1, drawn = 0;
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                // Alpha of 32 or less out of 255 counts as empty, so a faint soft edge neither
                // widens the bounds nor adds to the covered area.
                if (icon.pixels[static_cast<size_t>((y * icon.width + x) * 4 + 3)] <= 32) continue;
                ++drawn;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        }
        // With no drawn pixel the bounds stay inside out and the width comes to -1 - width + 1, a
        // negative number that would pass the limits below.
        ASSERT_GT(drawn, 0);
        // The plate of the 104 px cell is about 90 px across; the icon stays 8 px or more inside it.
        EXPECT_LE(x1 - x0 + 1, cell.width - 18) << "wide";
        EXPECT_LE(y1 - y0 + 1, cell.height - 18) << "tall";
        // The share is of the whole icon image, transparent margin included, not of the bounds
        // found above.
        EXPECT_LE(static_cast<float>(drawn) / static_cast<float>(icon.width * icon.height), 0.55f) << "covers the yellow";
    }
}

// Steps 7 and 12 lie in the same fourteen-cell strip, so this is a plain move between dressing
// steps. The event carries false because no StepComplete came before it.
TEST_F(Hud, StepChangeSlidesFromTheFirstCellToTheNewStepOverAQuarterSecond) {
    GameManager* gm = OpenAt(7, 20);
    StepBar& bar = *gm->stepBar;
    Engine::ListView& list = *bar.scroller.Get();
    std::vector<std::pair<int, bool>> raised;
    UiGame::Instance()->OnStepChanged.Add([&](int step, bool complete) { raised.emplace_back(step, complete); });
    bar.OnStepChanged(12);
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{12, false}}));
    EXPECT_FLOAT_EQ(list.ScrollPosition(), 0.0f) << "the refill starts from the first cell";
    EXPECT_TRUE(list.IsTweening());
    // A quarter second is 15 frames. Fourteen frames must still be sliding and sixteen must have
    // landed, which pins the length with one frame of leeway on either side.
    game->Frames(14);
    EXPECT_TRUE(list.IsTweening());
    game->Frames(2);
    EXPECT_FALSE(list.IsTweening());
    EXPECT_EQ(Centred(list), 5);
}

TEST_F(Hud, StepChangeWhileTheStripIsHiddenMovesNothingButStepCompleteLooksOnlyAtTheListItself) {
    GameManager* gm = OpenAt(7, 20);
    StepBar& bar = *gm->stepBar;
    Engine::ListView& list = *bar.scroller.Get();
    int raised = 0;
    UiGame::Instance()->OnStepChanged.Add([&](int, bool) { ++raised; });
    Engine::GameObject& parent = bar.GetGameObject();
    // First the list alone is hidden, then the strip's own object. Each is shown again at the end
    // of its pass, so that one hidden object at a time is the cause of the result.
    for (Engine::GameObject* hidden : {&list.GetGameObject(), &parent}) {
        SCOPED_TRACE(hidden->Name());
        hidden->SetActive(false);
        bar.OnStepChanged(12);
        EXPECT_EQ(bar.currentStep, 12);
        EXPECT_FALSE(list.IsTweening());
        hidden->SetActive(true);
    }
    // One event per pass: listeners hear of the step even when the strip is hidden, and only the
    // slide is left out.
    EXPECT_EQ(raised, 2);

    parent.SetActive(false);
    bar.StepComplete();
    EXPECT_TRUE(bar.stepComplete);
    EXPECT_TRUE(list.IsTweening()) << "only the list's own object counts";
    parent.SetActive(true);

    // The slide begun just above must be gone as well, since the tween check sees any slide still
    // running on the list.
    list.GetGameObject().SetActive(false);
    bar.StepComplete();
    EXPECT_FALSE(list.IsTweening());
}

TEST_F(Hud, EndOfSkinCarePassesTheFlagWithStepSevenAndShowsStepsSevenOnInTheSevenCells) {
    GameManager* gm = OpenAt(6, 6);
    StepBar& bar = *gm->stepBar;
    std::vector<std::pair<int, bool>> raised;
    UiGame::Instance()->OnStepChanged.Add([&](int step, bool complete) { raised.emplace_back(step, complete); });
    // StepComplete sets the flag that the following OnStepChanged hands to its listeners, so the
    // order of these two calls decides whether they see true or false.
    bar.StepComplete();
    bar.OnStepChanged(7);
    EXPECT_EQ(raised, (std::vector<std::pair<int, bool>>{{7, true}}));
    game->Frames(20);
    // Seven cells here, although a scene opened directly on a dressing step has fourteen. Data
    // index i then stands for step 7 + i, which gives 7 to 13.
    ASSERT_EQ(bar.numOfCells, 7);
    std::vector<int> shown;
    // An unfilled cell becomes -1, so a gap shows up at its place in the comparison instead of
    // being skipped.
    for (StepCellView* cell : Cells(bar)) shown.push_back(cell ? cell->startingIndex : -1);
    EXPECT_EQ(shown, (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
}

TEST_F(Hud, CompleteSwapsTheStripForTheCompletedPlateAndBack) {
    GameManager* gm = OpenAt(20, 20);
    StepBar& bar = *gm->stepBar;
    bar.Complete(true);
    EXPECT_FALSE(bar.progressBar->ActiveSelf());
    EXPECT_FALSE(bar.scroller->GetGameObject().ActiveSelf());
    EXPECT_TRUE(bar.completed->ActiveSelf());
    bar.Complete(false);
    EXPECT_TRUE(bar.progressBar->ActiveSelf());
    EXPECT_TRUE(bar.scroller->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bar.completed->ActiveSelf());
}

TEST_F(Hud, BackgroundChoicesShowOnlyTheLastChosenEffect) {
    OpenAt(21, 21);
    UiGame& hud = *UiGame::Instance();
    ASSERT_EQ(hud.bgFx.size(), 5u);
    struct Row {
        int packId, itemId;
        int shown;  // the one effect on, -1 for none
    };
    // The rows run in order on one HUD, and each starts with the effect the row before it left on.
    // Normally set n shows effect n - 1, so set 4 gives effect 3. Item 6 uses the set number
    // unchanged, so set 3 gives effect 3 and set 5 gives index 5, one past the five effects. The
    // last row leaves effect 3 on for the checks after the loop.
    const Row rows[] = {
        {2, 3, 1},   // set 2 -> effect 1
        {0, 0, -1},  // set 0 hides it
        {3, 6, 3},   // the background at index 6 takes its set number itself
        {1, 1, 0},   // a second effect in a row replaces the first
        {5, 6, -1},  // an index past the effects shows nothing
        {4, 4, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("set " + std::to_string(r.packId) + " item " + std::to_string(r.itemId));
        hud.OnBgItemSelected.Invoke(r.packId, r.itemId);
        for (size_t i = 0; i < hud.bgFx.size(); ++i) EXPECT_EQ(hud.bgFx[i]->ActiveSelf(), static_cast<int>(i) == r.shown) << i;
    }

    // Called twice because a second release must do no harm. Set 1 would otherwise switch effect 3
    // off and effect 0 on, so the two checks below catch either half of a handler that is still
    // attached.
    hud.Release();
    hud.Release();
    hud.OnBgItemSelected.Invoke(1, 1);
    EXPECT_FALSE(hud.bgFx[0]->ActiveSelf()) << "released: choices no longer switch effects";
    EXPECT_TRUE(hud.bgFx[3]->ActiveSelf());
}

TEST_F(Hud, SetEffectsFollowTheWornSetButLeaveTheSecondAlone) {
    GameManager* gm = OpenAt(21, 21);
    UiGame& hud = *UiGame::Instance();
    Controller::Character& her = *gm->character;
    // Indexed by part number. Twelve of the fourteen items are of V3 and two are not, yet the set
    // is still expected to count as worn and to light effect 2.
    const std::array<const char*, 14> v3{"EY_V3", "EB_V3", "F_V3", "MO_V3", "H_V3", "JS_V3", "SK1",
                                         "SO_V3", "S_V3", "HA_V3", "GL_V3", "RR_V3", "NE_V3", "HH1"};
    for (int p = 0; p < Controller::Character::kParts; ++p) her.SetData(p, v3[static_cast<size_t>(p)], false);
    ASSERT_EQ(hud.setFx.size(), 5u);
    // Both starting states are tried, since one alone could not tell an effect left alone from one
    // that is switched on or off.
    for (bool second : {true, false}) {
        hud.setFx[1]->GetGameObject().SetActive(second);
        hud.ActiveSetFx(&her);
        EXPECT_FALSE(hud.setFx[0]->GetGameObject().ActiveSelf());
        EXPECT_EQ(hud.setFx[1]->GetGameObject().ActiveSelf(), second);
        EXPECT_TRUE(hud.setFx[2]->GetGameObject().ActiveSelf());
        EXPECT_FALSE(hud.setFx[3]->GetGameObject().ActiveSelf());
        EXPECT_FALSE(hud.setFx[4]->GetGameObject().ActiveSelf());
    }
    hud.ActiveSetFx(nullptr);
    EXPECT_TRUE(hud.setFx[2]->GetGameObject().ActiveSelf()) << "no character changes nothing";
}

TEST_F(Hud, OkayRightAfterStepCompleteEndsOffScreen) {
    OpenAt(6, 6);
    UiGame& hud = *UiGame::Instance();
    hud.StepComplete();
    game->Frames(5);
    // Okay comes five frames after the slides in were started. Nothing left of those may pull the
    // banner or the button back, so both must rest at their off-screen ends, one on each side.
    hud.OnOkayButton();
    game->Frames(30);
    EXPECT_FLOAT_EQ(hud.stepCompleteBanner->AnchoredPosition().x, -2048.0f);
    EXPECT_FLOAT_EQ(hud.okayButton->AnchoredPosition().x, 2048.0f);
}

// The panel that ends a phase comes in under her: after skin care her head stays clear of it, after
// dressing her whole look; its ribbon carries the title and its card what was done and what is next.
TEST_F(Hud, TheStepCompletePanelLeavesHerInViewAndSaysWhatWasDone) {
    // The finish callbacks capture nothing, which lets them convert to plain function pointers.
    // The manager is passed in because each row restarts the game and gets a new one.
    struct Row {
        const char* what;
        int current, highest;
        void (*finish)(GameManager&);
        std::vector<std::string> inView;  // slots of the rig; empty = every slot but the shadow
        const char* card;
    };
    const Row rows[] = {
        {"skin care", 6, 6, [](GameManager& gm) { gm.OnSkinCareNextButton(); },
         {"head", "face", "eyes", "mouth", "hair_front", "eyebrows"}, UiGame::kSkinCareDone},
        {"dressing", 20, 21, [](GameManager& gm) { gm.OnNextButton(); }, {}, UiGame::kDressingDone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GameWorld& g = Restart();
        // Dressed from head to toe.
        for (const auto& [part, item] : {std::pair{0, "EY1"}, {1, "EB1"}, {3, "MO1"}, {4, "H1"}, {5, "SH1"}, {6, "SK1"}, {7, "SO1"}, {8, "S1"}}) {
            GameData::SetCharacterPart(0, part, item);
        }
        GameData::SetCurrentStep(0, r.current);
        GameData::SetStep(0, r.highest);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(40);
        GameManager* gm = GameManager::Instance();
        r.finish(*gm);
        game->Frames(60);  // the panel has slid in, she has moved to her place
        UiGame& hud = *UiGame::Instance();
        // Zero is the banner's landed place. Its rect is measured below, and a panel still sliding
        // would make the comparison meaningless.
        ASSERT_FLOAT_EQ(hud.stepCompleteBanner->AnchoredPosition().x, 0.0f);
        const Engine::GameObject& panel = hud.stepCompleteBanner->GetGameObject();
        EXPECT_EQ(panel.FindChild("Title")->GetComponent<Engine::UiText>()->Text(), "Step complete!");
        EXPECT_EQ(hud.stepCompleteText->Text(), Core::Tr(r.card));
        const Engine::Rect covered = *Engine::UiQuery::ScreenRect(panel);
        // Slot rects come in window pixels and the panel's rect in reference pixels. With k = 0.5,
        // a slot ending at window pixel 400 ends at 800 in reference pixels.
        const float k = Engine::Canvas::PixelsPerReference();
        int checked = 0;
        for (const auto& [slot, px] : gm->character->Anim()->SlotScreenRects(*Engine::Camera::Main())) {
            const bool wanted = r.inView.empty() ? slot != "shadow"
                                                 : std::find(r.inView.begin(), r.inView.end(), slot) != r.inView.end();
            if (!wanted) continue;
            ++checked;
            const float bottom = (px.y + px.height) / k;  // reference pixels from the top
            // Vertical measures grow downward, so the slot's lower edge must be above the panel's
            // top edge, wherever the two lie sideways.
            EXPECT_LT(bottom, covered.y) << slot << " is under the panel";
        }
        // A slot name that matches nothing would be skipped in silence. The count demands the six
        // named slots after skin care, and at least twenty for the whole look.
        EXPECT_GE(checked, static_cast<int>(r.inView.empty() ? 20 : r.inView.size()));
    }
}

TEST_F(Hud, PlayingAgainAfterGoingHomeLeavesOnlyTheNewSceneHandlers) {
    GameManager* gm = OpenAt(12, 12);
    ASSERT_NE(gm, nullptr);
    UiGame* first = UiGame::Instance();
    EXPECT_EQ(first->OnStepChanged.Count(), 2u) << "the strip's refill and the rig's layout";
    game->world->Scenes().LoadScene(Scenes::kHome);
    game->Frames(5);
    // The first visit's HUD is gone from here on, so the pointer taken before must not be used
    // again.
    EXPECT_EQ(UiGame::Instance(), nullptr);
    game->world->Scenes().LoadScene(Scenes::kPlay);
    game->Frames(40);
    UiGame* hud = UiGame::Instance();
    ASSERT_NE(hud, nullptr);
    // Two handlers again, not four: the count does not grow from one visit to the next.
    EXPECT_EQ(hud->OnStepChanged.Count(), 2u);
    EXPECT_EQ(hud->OnItemSelected.Count(), 1u) << "the item list's";
    EXPECT_EQ(hud->OnBgItemSelected.Count(), 2u) << "the HUD's own effect switch and the rig's ground";
    EXPECT_EQ(hud->bgItem, -1);
    EXPECT_EQ(hud->bgId, -1);
    gm = GameManager::Instance();
    gm->OnNextButton();  // every handler is on a live object of this visit
    game->Frames(40);
    EXPECT_EQ(gm->stepBar->currentStep, 13);
    // The run was stored at step 12, so Next leads to step 13, which sits at index 13 - 7 = 6.
    EXPECT_EQ(Centred(*gm->stepBar->scroller.Get()), 6);
}

TEST_F(Hud, SettingButtonOpensTheSettingsFromInsideTheMakeover) {
    OpenAt(3, 3);
    ASSERT_TRUE(game->Click("OnSettingButton"));
    game->Frames(30);
    auto* setting = game->world->FindObjectOfType<UiPopup::UiSetting>();
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(setting->OpenedFrom(), UiPopup::UiBase::PopupType::InSideGame);
}

// The play screen's controls answer a press as every other button: they shrink and sound while
// pressed, and the click that follows plays no second touch sound.
TEST_F(Hud, EveryPlayScreenButtonShrinksAndSoundsOnThePressOnly) {
    // A null bringIn means the stored steps alone show the button. The clicked check proves that
    // the release still did the button's work, so a press that only shrinks and sounds does not
    // pass.
    struct Row {
        const char* handler;
        int current, highest;
        void (*bringIn)(GameManager&);  // what shows the button, if the step alone does not
        bool (*clicked)(GameManager&, Engine::World&);
    };
    const Row rows[] = {
        {"UiGame::OnSettingButton", 3, 3, nullptr,
         [](GameManager&, Engine::World& world) {
             auto* setting = world.FindObjectOfType<UiPopup::UiSetting>();
             return setting && setting->GetGameObject().ActiveInHierarchy();
         }},
        {"GameManager::OnNextButton", 12, 13, nullptr, [](GameManager& gm, Engine::World&) { return gm.Step() == 13; }},
        {"GameManager::OnPreviousButton", 12, 12, nullptr, [](GameManager& gm, Engine::World&) { return gm.Step() == 11; }},
        {"GameManager::OnSkinCareNextButton", 0, 0, [](GameManager& gm) { gm.ActiveSkinCareNextButton(); },
         [](GameManager& gm, Engine::World&) { return gm.Step() == 1; }},
        {"GameManager::OnOkayButton", 6, 6, [](GameManager& gm) { gm.OnSkinCareNextButton(); },  // the comb done
         [](GameManager& gm, Engine::World&) { return gm.stepBar->numOfCells == 14; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.handler);
        GameManager* gm = OpenAt(r.current, r.highest);
        if (r.bringIn) r.bringIn(*gm);
        // Gives the scene half a second after bringIn, so that a button which has just been called
        // for can be pressed.
        game->Frames(30);
        const GameWorld::PressFeedback press = game->PressAndRelease(r.handler);
        ASSERT_TRUE(press.found);
        EXPECT_TRUE(press.pressable);
        EXPECT_FLOAT_EQ(press.heldScale, 0.8f);
        EXPECT_TRUE(press.touchOnPress);
        EXPECT_FALSE(press.touchOnClick);
        EXPECT_TRUE(r.clicked(*gm, *game->world));
    }
}

TEST_F(Hud, CompletionBurstsShowAndPlay) {
    OpenAt(21, 21);
    UiGame& hud = *UiGame::Instance();
    // The effect's object starts switched off, so PlayFxIcon has to activate it as well as start
    // the burst.
    ASSERT_FALSE(hud.fxIcon->GetGameObject().ActiveSelf()) << "off until the counter shows";
    hud.PlayFxIcon();
    hud.PlayFxFireWork();
    game->Frames(1);
    EXPECT_TRUE(hud.fxIcon->GetGameObject().ActiveInHierarchy());
    EXPECT_GT(hud.fxIcon->ParticleCount(), 0);
    EXPECT_GT(hud.fxFirework->ParticleCount(), 0);
    // Two seconds, after which the icon's burst must have ended by itself, since nothing here
    // stops it.
    game->Frames(120);
    EXPECT_FALSE(hud.fxIcon->IsPlaying()) << "one burst, then done";
}
