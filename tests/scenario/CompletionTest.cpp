#include <climits>

#include "GameFixture.h"
#include "engine/ui/UiText.h"
#include "game/core/Loading.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiManager.h"

using Data::GameData;

TEST_F(ScenarioTest, FinishingAMakeoverRewardsTheTapsAndBringsTheNextCharacterHome) {
    GameWorld& g = Start();
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    GameData::SetHeart(7);
    g.Frames(400);
    ASSERT_TRUE(g.Click("OnPlayButton"));
    g.Frames(60);
    ASSERT_EQ(g.ActiveScene(), "Main");
    Controller::GameManager::Instance()->OnNextButton();  // at 21: the completion popup
    g.Frames(2);
    UiPopup::UiComplete* popup = UiPopup::UiManager::Instance()->Complete();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(GameData::Level(), 1);  // her makeover is complete
    EXPECT_FALSE(g.Click("OnGetButton"));  // not before the countdown ends
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g.Click("OnHeartButton"));
    EXPECT_EQ(popup->Taps(), 3);
    g.Frames(300);
    EXPECT_FALSE(g.Click("OnHeartButton"));  // the countdown is over
    EXPECT_EQ(popup->getText->Text(), "Get 53");
    ASSERT_TRUE(g.Click("OnGetButton"));
    EXPECT_EQ(GameData::Heart(), 7 + 53);
    g.Frames(120);
    EXPECT_EQ(g.ActiveScene(), "UI");
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(GameData::Heart(), 60);  // credited once
    EXPECT_EQ(GameData::GetCurrentStep(1), 0);  // the next character starts fresh
    EXPECT_TRUE(GameData::GetFirstTimeCharacter(1));  // and got her starting look at home
}

TEST_F(ScenarioTest, LeavingDuringTheCountdownStillCreditsThePendingHearts) {
    GameWorld& g = Start();
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();
    g.Frames(2);
    ASSERT_TRUE(g.Click("OnHeartButton"));
    Core::Loading::Instance()->Load("UI", false);  // every scene change closes the popups first
    EXPECT_EQ(GameData::Heart(), 51);
}

TEST_F(ScenarioTest, ACompletionOnANearlyFullPurseStopsAtTheLargestCount) {
    GameWorld& g = Start();
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    GameData::SetHeart(2147483600);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();
    g.Frames(2);
    Core::Loading::Instance()->Load("UI", false);  // credits the 50 pending hearts
    EXPECT_EQ(GameData::Heart(), INT_MAX);
}
