// The back key (a phone's, or Escape) in the real scenes: on the topmost popup it does what that
// popup's own close or dismiss control does, sound and credits alike; the completion popup and
// the consent form ignore it; on the video card it is the card's close, without a reward before
// the end; with nothing open it opens the settings in the play scene and does nothing at home.
#include <fstream>
#include <functional>
#include <optional>

#include "GameFixture.h"
#include "engine/object/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGallery.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiGetHeart.h"
#include "game/screens/UiManager.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiShop.h"
#include "game/services/AdsManager.h"
#include "game/services/sdk/MediationService.h"

using Data::GameData;
using UiPopup::UiBase;
using UiPopup::UiManager;

namespace {

// Presses back in a running game and compares what is open, what sounded and what was credited
// before and after. Home and Play each replace the current run with a new one on the same folder,
// set a known heart count and silence the touch sound; Back then pushes the key and runs the
// frames that handle it. The touch sound serves as the sign that a close control was used, so it
// has to be stopped after set-up and before the key. Popups and managers belong to the run they
// were fetched from, so they are fetched again after each Home or Play.
constexpr int kHearts = 500;  // enough for any purchase: back must not buy

// The helpers work on the inherited `game`, so a run must have been started before Back, Shown or
// OpenPopups is called.
class BackKey : public ScenarioTest {
protected:
    // The home screen (a new run on the same data folder), nothing open, the touch sound silent.
    UiManager& Home(Consent consent = Consent::Given) {
        // The old run is destroyed before the new one starts, which lets a table-driven test call
        // this once per row. Files in `dir` stay, so an ads.json written beforehand applies to the
        // new run.
        game.reset();
        GameWorld& g = Start(consent);
        GameData::SetHeart(kHearts);
        // 400 frames go well past the loading, so the home scene and its UiManager are there to be
        // returned.
        g.Frames(400);
        Touch()->StopSound(Core::SFX::Touch);
        return *UiManager::Instance();
    }
    // The play scene at a dressing step, nothing open.
    UiManager& Play() {
        game.reset();
        GameWorld& g = Start();
        GameData::SetHeart(kHearts);
        // Both step values are set before the scene is loaded, so that the play scene starts from
        // step 10.
        GameData::SetCurrentStep(0, 10);
        GameData::SetStep(0, 10);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(60);
        Touch()->StopSound(Core::SFX::Touch);
        return *UiManager::Instance();
    }
    // Presses the key for one frame, then lets the next frame run (answers that wait a frame).
    void Back(const char* key = "Escape") {
        Engine::Input::PushKey(key);
        game->Frames(2);
    }
    static Core::SoundManager* Touch() { return Core::SoundManager::Instance(); }
    // Reading also resets: the sound is stopped afterwards, so a second call returns false unless
    // the touch sound has played again in between.
    static bool TouchPlayed() {
        const bool played = Touch()->IsPlaying(Core::SFX::Touch);
        Touch()->StopSound(Core::SFX::Touch);
        return played;
    }
    bool Shown(const char* name) const {
        Engine::GameObject* obj = game->world->FindByName(name);
        return obj && obj->ActiveInHierarchy();
    }
    // Inactive objects are searched too, and IsOpen alone decides. The order is whatever the
    // search returns, which does not matter to the callers, as they expect at most one open popup.
    std::vector<UiBase*> OpenPopups() const {
        std::vector<UiBase*> open;
        for (UiBase* p : game->world->FindObjectsOfType<UiBase>(/*includeInactive=*/true)) {
            if (p->IsOpen()) open.push_back(p);
        }
        return open;
    }
    // Counts runs of the callbacks given to the confirmation and the out-of-hearts offer; back
    // must leave it at zero.
    int claims = 0;
};

}  // namespace

// One row per popup of the home screen: what is open, which popup back closes and which stays,
// with the close control's touch sound and nothing credited or bought.
TEST_F(BackKey, OnEachPopupItDoesWhatThePopupsOwnCloseControlDoes) {
    // `closes` is the popup back must shut; a null `stays` means that nothing may be open
    // afterwards.
    struct Opened {
        UiBase* closes;
        UiBase* stays = nullptr;
    };
    struct Row {
        const char* what;
        // A function rather than a popup pointer, because the popups exist only once Home has
        // started the row's run.
        std::function<Opened(UiManager&)> open;
        const char* key = "Escape";
    };
    auto setting = [](UiManager& ui) -> UiBase* { return ui.OpenSetting(UiBase::PopupType::OutSideGame); };
    auto confirmation = [this](UiManager& ui) -> UiBase* {
        return ui.OpenConfirmation(2, 3, nullptr, 100, [this] { ++claims; });
    };
    const Row rows[] = {
        {"settings", [&](UiManager& ui) { return Opened{setting(ui)}; }},
        {"settings, by the phone's back key", [&](UiManager& ui) { return Opened{setting(ui)}; }, "AC_Back"},
        {"shop", [](UiManager& ui) { return Opened{ui.OpenShop()}; }},
        {"gallery", [](UiManager& ui) { return Opened{ui.OpenGallery()}; }},
        {"confirmation: its close, which dismisses", [&](UiManager& ui) { return Opened{confirmation(ui)}; }},
        {"out-of-hearts over a confirmation: the offer is dismissed, the confirmation stays unpaid",
         [&](UiManager& ui) {
             // The confirmation is opened first so that the offer lies on top of it; back must
             // take the offer and leave `c` open.
             UiBase* c = confirmation(ui);
             return Opened{ui.OpenGetHeart([this] { ++claims; }), c};
         }},
        {"settings over the shop: only the settings go",
         [&](UiManager& ui) {
             UiBase* shop = ui.OpenShop();
             return Opened{setting(ui), shop};
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        claims = 0;
        UiManager& ui = Home();
        const Opened opened = r.open(ui);
        ASSERT_NE(opened.closes, nullptr);
        // Opening may itself play the touch sound, so a frame runs and the sound is stopped before
        // the key; what TouchPlayed reports later then comes from back.
        game->Frames(1);
        Touch()->StopSound(Core::SFX::Touch);
        Back(r.key);
        EXPECT_FALSE(opened.closes->IsOpen());
        // Compares the whole list, so a popup that back opened by mistake fails the row just as
        // one left open does.
        EXPECT_EQ(OpenPopups(), opened.stays ? std::vector<UiBase*>{opened.stays} : std::vector<UiBase*>{});
        EXPECT_TRUE(TouchPlayed()) << "the close control's touch sound";
        EXPECT_EQ(GameData::Heart(), kHearts);
        EXPECT_EQ(claims, 0);
        EXPECT_EQ(game->ActiveScene(), "UI");
        // The cast is null for the other popups, so this check applies to the out-of-hearts row
        // alone.
        if (auto* offer = dynamic_cast<UiPopup::UiGetHeart*>(opened.closes)) {
            EXPECT_FALSE(offer->HasAction()) << "dismissed: its waiting claim is dropped";
        }
    }
}

TEST_F(BackKey, TheEnlargedPhotoClosesBeforeTheGallery) {
    UiManager& ui = Home();
    UiPopup::UiGallery* gallery = ui.OpenGallery();
    // The enlarged photo is switched on directly, so the test needs no saved photo to tap.
    gallery->photoInfoGo->SetActive(true);
    game->Frames(1);
    Back();
    EXPECT_FALSE(gallery->photoInfoGo->ActiveSelf());
    EXPECT_TRUE(gallery->IsOpen());
    EXPECT_TRUE(TouchPlayed());
    Back();
    EXPECT_FALSE(gallery->IsOpen());
}

TEST_F(BackKey, WithNothingOpenHomeDoesNothingAndThePlaySceneOpensTheSettings) {
    Home();
    Back();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_FALSE(TouchPlayed());
    EXPECT_EQ(game->ActiveScene(), "UI");
    EXPECT_FALSE(game->world->QuitRequested());

    Play();
    Back();
    const std::vector<UiBase*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    auto* setting = dynamic_cast<UiPopup::UiSetting*>(open[0]);
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->OpenedFrom(), UiBase::PopupType::InSideGame);
    EXPECT_TRUE(setting->homeButton->ActiveSelf());
    // Kept rather than asserted: what matters is that it equals the result of a real tap on the
    // settings button, compared further down.
    const bool backSounded = TouchPlayed();
    Back();
    EXPECT_FALSE(setting->IsOpen());
    EXPECT_TRUE(TouchPlayed()) << "closed by its close control";
    ASSERT_TRUE(game->Click("UiGame::OnSettingButton"));
    EXPECT_EQ(TouchPlayed(), backSounded) << "back sounds as a tap on the settings button does";
    Back();
    EXPECT_FALSE(setting->IsOpen());
    Back();
    EXPECT_TRUE(setting->IsOpen()) << "and again";
    EXPECT_EQ(game->ActiveScene(), "Main");
}

TEST_F(BackKey, TheCompletionPopupIgnoresItAtEveryStageButSettingsAboveItClose) {
    GameWorld& g = Start();
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    // A small known count, so that any hearts credited by the key would show in the comparison.
    GameData::SetHeart(5);
    GameData::SetCompleteTut(true);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();  // past the last step
    g.Frames(2);
    UiPopup::UiComplete* popup = UiManager::Instance()->Complete();
    ASSERT_NE(popup, nullptr);
    // Takes a snapshot, presses the key and compares after a single frame instead of the two that
    // Back runs, which leaves the popup's own progress little room to change the phase or the
    // hearts owed.
    auto backDoesNothing = [&](const char* stage) {
        SCOPED_TRACE(stage);
        const int phase = popup->Phase(), owed = popup->Owed(), hearts = GameData::Heart();
        Touch()->StopSound(Core::SFX::Touch);
        Engine::Input::PushKey("AC_Back");
        g.Frames(1);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(popup->Phase(), phase);
        EXPECT_EQ(popup->Owed(), owed);
        EXPECT_EQ(GameData::Heart(), hearts);
        EXPECT_FALSE(TouchPlayed());
    };
    backDoesNothing("posing");
    auto* setting = UiManager::Instance()->OpenSetting(UiBase::PopupType::InSideGame);
    g.Frames(1);
    Back();
    EXPECT_FALSE(setting->IsOpen());
    EXPECT_TRUE(popup->IsOpen());
    ASSERT_TRUE(g.Click("OnCaptureButton"));
    // Presses back on every 50th pass while the photo sequence runs, the first time at once. The
    // limit of 600 passes keeps a stuck sequence from hanging the test, and the assertion after
    // the loop reports it.
    for (int i = 0; i < 600 && popup->Phase() != 1; ++i) {
        if (i % 50 == 0) backDoesNothing("the photo sequence");
        g.Frames(1);
    }
    ASSERT_EQ(popup->Phase(), 1);
    backDoesNothing("tapping");
    for (int i = 0; i < 1200 && popup->Phase() != 2; ++i) g.Frames(1);
    backDoesNothing("result");
}

TEST_F(BackKey, OnTheVideoCardItClosesWithoutTheRewardBeforeTheEndAndAsItsCloseAfter) {
    struct Row {
        const char* timing;
        double backAfter;  // seconds into the card
        std::optional<bool> answer;
    };
    // Two seconds is 120 frames, short of the default five-second countdown, so the callback must
    // not run at all; six seconds is 360 frames, past its end, so the answer is true. Both reward
    // timings must agree, since the answer is read only after the card has closed.
    const Row rows[] = {
        {"beforeClose", 2.0, std::nullopt},
        {"afterClose", 2.0, std::nullopt},
        {"beforeClose", 6.0, true},
        {"afterClose", 6.0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.timing) + " after " + std::to_string(r.backAfter) + " s");
        // Written before Home, which starts the run that uses it. The pieces join to {"reward":
        // "beforeClose"} for the first row.
        std::ofstream(std::filesystem::path(dir) / "ads.json") << R"({"reward": ")" << r.timing << R"("})";
        Home();
        std::optional<bool> answer;
        Plugins::AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
        game->Frames(static_cast<int>(r.backAfter * 60.0));
        ASSERT_TRUE(Shown("VideoCard"));
        Touch()->StopSound(Core::SFX::Touch);
        Back();
        EXPECT_TRUE(TouchPlayed());
        game->Frames(3);
        EXPECT_FALSE(Shown("VideoCard"));
        EXPECT_EQ(answer, r.answer);
        // Six more seconds exceed the whole countdown, so a closed card that went on counting
        // would be caught paying out late.
        game->Frames(60 * 6);
        EXPECT_EQ(answer, r.answer) << "nothing later either";
        EXPECT_EQ(GameData::Heart(), kHearts);
    }
}

TEST_F(BackKey, TheWaitingPanelGivesUpThroughItsX) {
    std::ofstream(std::filesystem::path(dir) / "ads.json") << R"({"availableAfter": "never"})";
    UiManager& ui = Home();
    // The shop gives back a second possible target: if the key passed through the panel, the shop
    // would close as well.
    UiBase* shop = ui.OpenShop();  // under the panel
    std::optional<bool> answer;
    Plugins::AdsManager::Instance()->ShowVideoReward([&](bool ok) { answer = ok; });
    game->Frames(2);
    ASSERT_TRUE(Shown("_loadingAds"));
    Touch()->StopSound(Core::SFX::Touch);
    Back();
    EXPECT_FALSE(Shown("_loadingAds"));
    EXPECT_TRUE(TouchPlayed());
    EXPECT_TRUE(shop->IsOpen()) << "only the panel went";
    game->Frames(400);
    EXPECT_FALSE(answer);
}

TEST_F(BackKey, TheConsentFormIgnoresItOverTheLoadingAndTheHomeScreen) {
    GameWorld& g = Start(Consent::AsStored);  // a fresh install
    // These are frames to add, not positions: the first press comes after 3 frames, during the
    // loading, and the second after 3 + 2 + 400 = 405, with the home scene in place.
    for (int frame : {3, 400}) {
        SCOPED_TRACE(frame);
        g.Frames(frame);
        ASSERT_TRUE(Shown("ConsentForm"));
        Back();
        EXPECT_TRUE(Shown("ConsentForm"));
        EXPECT_TRUE(OpenPopups().empty());
    }
    EXPECT_EQ(g.ActiveScene(), "UI");
    EXPECT_TRUE(g.Click("OnAcceptAllButton")) << "still waiting for its answer";
}
