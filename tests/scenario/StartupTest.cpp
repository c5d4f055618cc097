#include "GameFixture.h"
#include "game/core/Loading.h"

using Core::Loading;

TEST_F(ScenarioTest, HomeSceneActivatesOnFrame300AndTheOverlayHidesOnFrame330) {
    GameWorld& g = Start();
    g.Frames(300);  // frames 0 .. 299
    EXPECT_EQ(g.ActiveScene(), "Startup");
    g.Frames(1);    // frame 300: 5.0 s
    EXPECT_EQ(g.ActiveScene(), "UI");
    Engine::GameObject* overlay = Loading::Instance()->LoadingGo();
    g.Frames(29);   // up to frame 329
    EXPECT_TRUE(overlay->ActiveSelf());
    g.Frames(1);    // frame 330: 5.5 s
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FLOAT_EQ(Loading::Instance()->BarValue(), 1.0f);
}

TEST_F(ScenarioTest, PauseHoldsTheBarAndTheHomeScene) {
    GameWorld& g = Start();
    g.Frames(100);
    Loading::Instance()->SetPause(true);
    float held = Loading::Instance()->BarValue();
    g.Frames(600);
    EXPECT_EQ(g.ActiveScene(), "Startup");
    EXPECT_FLOAT_EQ(Loading::Instance()->BarValue(), held);
    Loading::Instance()->SetPause(false);
    // Frames 0..99 advanced the bar by 99 steps (frame 0 starts it), so 201 of the 300 are left.
    g.Frames(200);
    EXPECT_EQ(g.ActiveScene(), "Startup");
    g.Frames(1);
    EXPECT_EQ(g.ActiveScene(), "UI");
}

TEST_F(ScenarioTest, SceneChangeRestartsTheBarAndASecondChangeWhileHeldBackCompletes) {
    GameWorld& g = Start();
    g.Frames(400);
    ASSERT_EQ(g.ActiveScene(), "UI");
    Loading* loading = Loading::Instance();
    loading->Load("Main", true);
    EXPECT_FLOAT_EQ(loading->BarValue(), 0.0f);
    EXPECT_TRUE(loading->LoadingGo()->ActiveSelf());
    g.Frames(10);  // the first load is held back, its bar running
    EXPECT_GT(loading->BarValue(), 0.0f);
    loading->Load("UI", false);
    EXPECT_FLOAT_EQ(loading->BarValue(), 0.0f);  // restarted
    g.Frames(31);
    EXPECT_EQ(g.ActiveScene(), "UI");  // the newer load activated: it did not hang behind the first
    EXPECT_TRUE(g.world->FindByName("HomeCanvas") != nullptr);
    g.Frames(80);  // 1 s delay + 0.25 s to a full bar, then the overlay hides
    EXPECT_FALSE(loading->LoadingGo()->ActiveSelf());
}

TEST_F(ScenarioTest, PlayButtonOpensTheMakeoverWhichHidesTheOverlay) {
    GameWorld& g = Start();
    g.Frames(340);
    ASSERT_TRUE(g.Click("OnPlayButton"));
    g.Frames(30);
    EXPECT_EQ(g.ActiveScene(), "Main");
    g.Frames(2);
    EXPECT_FALSE(Loading::Instance()->LoadingGo()->ActiveSelf());
}

TEST_F(ScenarioTest, TheStartUpSceneRegistersATemplateForEveryPopupKind) {
    Start();
    std::string error;
    EXPECT_TRUE(Scenes::CheckStartup(error)) << error;
}
