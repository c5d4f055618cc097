/*
 * Drives the makeover through steps 0 to 21 on the play scene and checks what a step shows and
 * what is stored for it. A helper saves the current and the highest step and loads the scene; the
 * tests then press buttons, run frames until the slides have ended and read the game manager's
 * objects. The saved game data ties it together: the scene takes its step from there and the
 * buttons write the new step back. The helper only loads a scene into the world it is given, so
 * that world must be started or restarted first.
 */
#include "GameFixture.h"
#include "engine/fx/FrameAnimator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Character.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/StepBar.h"
#include "game/screens/UiManager.h"
#include "game/wardrobe/ItemScroller.h"

using Controller::GameManager;
using Data::GameData;

namespace {

// Seeds the character's steps, restarts the app and opens the play scene directly.
GameManager* OpenAt(ScenarioTest* t, GameWorld& g, int current, int highest) {
    (void)t;
    GameData::SetLevel(0);  // a finished makeover in an earlier row raised it
    GameData::SetCurrentStep(0, current);
    GameData::SetStep(0, highest);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    // Two frames are enough to have the manager and its step, but not for the slides to end. Tests
    // that read button positions run 40 more.
    g.Frames(2);
    return GameManager::Instance();
}

}  // namespace

class MakeoverSteps : public ScenarioTest {};

TEST_F(MakeoverSteps, EveryTransitionAndWhatIsSaved) {
    enum Action { SkinNext, Okay, Next, Previous };
    struct Row {
        int from;
        bool jumpSuit;
        Action action;
        int to;
    };
    // A jump suit makes step 13 drop out in both directions: next goes from 12 to 14 and previous
    // from 14 to 12. Next stops at 20, where only okay leads on to 21, and previous stops at 7, so
    // skin care is not entered again.
    const Row rows[] = {
        {0, false, SkinNext, 1}, {1, false, SkinNext, 2}, {2, false, SkinNext, 3}, {3, false, SkinNext, 4},
        {4, false, SkinNext, 5}, {5, false, SkinNext, 6}, {6, false, SkinNext, 7},
        {7, false, Okay, 7},     {20, false, Okay, 21},   {9, false, Okay, 10},
        {7, false, Next, 8},     {12, false, Next, 13},   {12, true, Next, 14},   {19, false, Next, 20},
        {20, false, Next, 20},   {21, false, Next, 21},
        {7, false, Previous, 7}, {8, false, Previous, 7}, {14, false, Previous, 13}, {14, true, Previous, 12},
        {20, false, Previous, 19},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("from " + std::to_string(r.from) + " action " + std::to_string(r.action));
        GameWorld& g = Restart();
        GameManager* gm = OpenAt(this, g, r.from, r.from);
        ASSERT_NE(gm, nullptr);
        ASSERT_EQ(gm->Step(), r.from);
        // The flag is set directly after opening, so a row does not depend on which clothes are
        // stored.
        gm->character->isWearingJumpSuit = r.jumpSuit;
        switch (r.action) {
            case SkinNext: gm->OnSkinCareNextButton(); break;
            case Okay: gm->OnOkayButton(); break;
            case Next: gm->OnNextButton(); break;
            case Previous: gm->OnPreviousButton(); break;
        }
        g.Frames(40);
        EXPECT_EQ(gm->Step(), r.to);
        EXPECT_EQ(GameData::GetCurrentStep(0), r.to);
        // The highest step only rises. Going back from 14 to 13 stores 13 as the current step and
        // keeps 14 as the highest.
        EXPECT_EQ(GameData::GetStep(0), std::max(r.from, r.to));
        // At 21 there is no further step, so next asks the popup manager for the completion
        // instead, exactly once.
        if (r.action == Next && r.from == 21) {
            EXPECT_EQ(UiPopup::UiManager::Instance()->CompleteRequests(), 1);
        }
    }
}

TEST_F(MakeoverSteps, NextAtTwentyCompletesTheBarAndHidesTheButtonsThenOkayBringsTheBackgrounds) {
    GameWorld& g = Start();
    GameManager* gm = OpenAt(this, g, 20, 20);
    gm->OnNextButton();
    g.Frames(40);
    EXPECT_EQ(gm->Step(), 20);
    EXPECT_TRUE(gm->stepBar->IsComplete());
    // These are the hidden positions of the two buttons; when shown, they rest at 100 and -100.
    EXPECT_FLOAT_EQ(gm->previousStepButton->AnchoredPosition().x, -225.0f);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
    // The bar is complete but the step is still 20; it is okay that moves on to the backgrounds.
    ASSERT_TRUE(g.Click("OnOkayButton"));
    g.Frames(40);
    EXPECT_EQ(gm->Step(), 21);
    EXPECT_FALSE(gm->stepBar->GetGameObject().ActiveSelf());
    EXPECT_TRUE(gm->bgScroller->GetGameObject().ActiveSelf());
    EXPECT_FALSE(gm->itemScroller->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(gm->scrollerParent->AnchoredPosition().y, 150.0f);
}

TEST_F(MakeoverSteps, ResumingAtEveryStepReproducesItsSetUp) {
    for (int step = 0; step <= 21; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        GameWorld& g = Restart();
        // The highest step is 21 in all rounds, so the next button depends only on the step being
        // below 21.
        GameManager* gm = OpenAt(this, g, step, 21);
        g.Frames(40);  // the slides finish
        ASSERT_EQ(gm->Step(), step);
        EXPECT_EQ(gm->stepBar->NumOfCells(), step >= 7 ? 14 : 7);
        EXPECT_EQ(gm->dirtyFace->GetGameObject().ActiveSelf(), step < 3);
        EXPECT_EQ(gm->brush->GetGameObject().ActiveSelf(), step < 5);
        if (step >= 7) {
            EXPECT_FALSE(gm->skinCare->ActiveSelf());
            EXPECT_FALSE(gm->scratchMask->GetGameObject().ActiveSelf());
        }
        EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, step < 21 ? -100.0f : 225.0f);
        // Step 7 has no previous button, which agrees with previous doing nothing there.
        EXPECT_FLOAT_EQ(gm->previousStepButton->AnchoredPosition().x, step >= 8 && step <= 20 ? 100.0f : -225.0f);
        EXPECT_EQ(gm->washingHand->GetGameObject().ActiveSelf(), step == 2);
        if (step >= 7 && step <= 20) {
            // The view widens once, at step 12: 5.5 for steps 7 to 11 and 8 for steps 12 to 20.
            EXPECT_FLOAT_EQ(gm->cam->orthographicSize, step < 12 ? 5.5f : 8.0f);
            EXPECT_TRUE(gm->itemScroller->GetGameObject().ActiveSelf());
            EXPECT_EQ(gm->itemScroller->ListStep(), step);
            EXPECT_FLOAT_EQ(gm->scrollerParent->AnchoredPosition().y, 150.0f);
        }
        if (step == 21) {
            EXPECT_FALSE(gm->stepBar->GetGameObject().ActiveSelf());
            EXPECT_TRUE(gm->bgScroller->GetGameObject().ActiveSelf());
            EXPECT_EQ(gm->character->GetTransform().Position(), gm->character->stayPoint->Position());
        }
        if (step == 4) {
            // Step 4 paints the mask back, so it has to begin fully erased. After a resume nobody
            // has scratched it in this run, so the set-up must clear it itself.
            EXPECT_TRUE(gm->scratchMask->IsFullyErased());
            EXPECT_EQ(gm->scratchMask->Mode(), Engine::ScratchMode::PaintBack);
        }
        if (step == 5) {
            EXPECT_EQ(gm->scratchMask->Mode(), Engine::ScratchMode::Erase);
        }
        EXPECT_EQ(GameData::GetCurrentStep(0), step);
    }
}

TEST_F(MakeoverSteps, BackAndForthShowsNextOnEveryStepBelowTheHighest) {
    GameWorld& g = Start();
    GameManager* gm = OpenAt(this, g, 10, 10);
    g.Frames(40);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);  // at the highest: no next
    gm->OnPreviousButton();
    g.Frames(40);
    EXPECT_EQ(gm->Step(), 9);
    // Going back lowers the current step to 9 but leaves the highest at 10, and next is offered
    // whenever the current step is the lower one.
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, -100.0f);
    gm->OnNextButton();
    g.Frames(40);
    EXPECT_EQ(gm->Step(), 10);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
    EXPECT_EQ(GameData::GetStep(0), 10);
}

TEST_F(MakeoverSteps, ChoosingNothingStoresAnEmptyPartAndPlaysNoPose) {
    GameWorld& g = Start();
    GameManager* gm = OpenAt(this, g, 9, 9);
    gm->SkinCare("ICON_NULL");
    EXPECT_EQ(GameData::GetCharacterPart(0, 2), "");
    // Being free to run a random animation is the sign that no pose is playing: it stays true
    // after choosing nothing and turns false after a real choice.
    EXPECT_TRUE(gm->CanRunRandomAnim());
    gm->SkinCare("MAHONG2");
    EXPECT_EQ(GameData::GetCharacterPart(0, 2), "MAHONG2");
    EXPECT_FALSE(gm->CanRunRandomAnim());
    // The name is copied into a string, so it still holds the first pose when the second choice
    // has been made.
    std::string pose = gm->character->Anim()->AnimationState()->CurrentAnimationName();
    gm->SkinCare("MAHONG3");  // a second choice during the pose does not restart it
    EXPECT_EQ(gm->character->Anim()->AnimationState()->CurrentAnimationName(), pose);
    // Only the pose is left as it was; the second choice is stored all the same.
    EXPECT_EQ(GameData::GetCharacterPart(0, 2), "MAHONG3");
}
