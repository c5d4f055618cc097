// The home screen in the real home scene: the starting looks, the carousel of dolls 0 .. Level
// on the stand, the centring rules, the tap and play rules and the music coming back.
#include <cmath>

#include "GameFixture.h"
#include "engine/carousel/Carousel.h"
#include "engine/object/GameObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "game/characters/Character.h"
#include "game/characters/HomeCharacter.h"
#include "game/characters/StartingLook.h"
#include "game/core/Loading.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiHome.h"
#include "game/screens/UiManager.h"

using Controller::HomeCharacter;
using Controller::StartingLook;
using Data::GameData;
using UiPopup::UiHome;

namespace {

constexpr int kRiseFrames = 21;  // 0.35 s at 60 frames a second

class HomeScreen : public ScenarioTest {
protected:
    // Starts the game with `level` stored and steps until the home screen has started.
    UiHome& Home(int level = 0) {
        if (level > 0) {
            auto store = Engine::SettingsStore::Open(dir + "/settings.db");
            store->SetInt("Level", level);
        }
        GameWorld& g = Start();
        g.Frames(302);
        EXPECT_EQ(g.ActiveScene(), "UI");
        // The overlay fades out over the started home screen.
        for (int i = 0; i < 120 && Core::Loading::Instance()->LoadingGo()->ActiveInHierarchy(); ++i) g.Frames(1);
        return *g.world->FindObjectsOfType<UiHome>().at(0);
    }
    static float Y(const HomeCharacter* c) { return c->anim->GetRectTransform().AnchoredPosition().y; }
    static std::vector<bool> Interactable(const UiHome& home) {
        std::vector<bool> out;
        for (HomeCharacter* c : home.Characters()) out.push_back(c->GetGameObject().GetComponent<Engine::Button>()->interactable);
        return out;
    }
    static std::vector<bool> OnlyAt(size_t n, size_t centred) {
        std::vector<bool> out(n, false);
        out[centred] = true;
        return out;
    }
    // Counts the stand's new plays of each animation while frames are stepped.
    struct StandWatch {
        Engine::AnimationState* state;
        const Engine::TrackEntry* last;
        int ups = 0, downs = 0;
        explicit StandWatch(UiHome& home) : state(home.stand->AnimationState()), last(state->Current().get()) {}
        void Frame(GameWorld& g) {
            g.Frames(1);
            if (state->Current().get() == last) return;
            last = state->Current().get();
            (state->CurrentAnimationName() == "up" ? ups : downs)++;
        }
    };
    void Finger(Engine::Vector2 reference, int kind) {
        const Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(reference);
        if (kind == 0) Engine::Input::PushPress(s);
        else if (kind == 1) Engine::Input::PushMove(s);
        else Engine::Input::PushRelease(s);
    }
};

}  // namespace

TEST_F(HomeScreen, AFreshInstallGivesDollZeroOnePresetStoredWholeAndNeverPicksAgain) {
    UiHome& home = Home();
    ASSERT_EQ(home.Characters().size(), 1u);
    EXPECT_TRUE(GameData::GetFirstTimeCharacter(0));
    const std::string eyes = GameData::GetCharacterPart(0, 0);
    int preset = -1;
    for (size_t i = 0; i < StartingLook::kPresets.size(); ++i) {
        if (StartingLook::kPresets[i].eyes == eyes && StartingLook::kPresets[i].hair == GameData::GetCharacterPart(0, 4)) preset = int(i);
    }
    ASSERT_GE(preset, 0) << "eyes " << eyes << " are no preset's";
    const auto& p = StartingLook::kPresets[size_t(preset)];
    const std::string worn[14] = {p.eyes, "EB0", "ZUX", "MO_NORMAL_0", p.hair, p.top, p.bottom,
                                  "ZUX", "S_NORMAL_0", "ZUX", "ZUX", "ZUX", "ZUX", "ZUX"};
    const std::string firstTime[14] = {p.eyes, "", "", "", p.hair, p.top, p.bottom, "", "", "", "", "", "", ""};
    for (int part = 0; part < 14; ++part) {
        EXPECT_EQ(GameData::GetCharacterPart(0, part), worn[part]) << part;
        EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, part), firstTime[part]) << part;
    }
    // She is dressed as stored: the skin of every stored part, nothing in the others.
    const HomeCharacter* doll = home.Characters()[0];
    EXPECT_EQ(doll->Skins()[4], "Toc/" + std::string(p.hair));
    EXPECT_EQ(doll->Skins()[6], "Quan/" + std::string(p.bottom));
    EXPECT_EQ(doll->Skins()[2], "");

    // The comb step stores the combed hair; the next visit shows it and picks no new look.
    std::string combed = p.hair;
    combed.replace(combed.find("TRUOC"), 5, "SAU");
    GameData::SetCharacterPart(0, 4, combed);
    GameData::SetCharacterFirstTimePart(0, 0, "EY_NORMAL_9");  // would change if picked again
    UiHome& again = [&]() -> UiHome& {
        Restart().Frames(302);
        return *game->world->FindObjectsOfType<UiHome>().at(0);
    }();
    EXPECT_EQ(GameData::GetCharacterPart(0, 4), combed);
    EXPECT_EQ(GameData::GetCharacterFirstTimePart(0, 0), "EY_NORMAL_9");
    EXPECT_EQ(again.Characters()[0]->Skins()[4], "Toc/" + combed);
}

TEST_F(HomeScreen, LevelThreeShowsFourDollsWithTheNextCentredRaisedAndAloneTappable) {
    // Doll 1 was made over in a one-piece outfit, over the skirt she wore before.
    ASSERT_TRUE(GameData::Open(dir + "/settings.db"));
    GameData::SetFirstTimeCharacter(1);
    GameData::SetCharacterPart(1, 5, "js_v1");
    GameData::SetCharacterPart(1, 6, "SK_NORMAL_1");
    GameData::Close();
    UiHome& home = Home(3);
    ASSERT_EQ(home.Characters().size(), 4u);
    EXPECT_EQ(home.scrollSnap->CurrentPanel(), 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(home.Characters()[size_t(i)]->CharacterId, i);
    EXPECT_EQ(Interactable(home), OnlyAt(4, 3));
    EXPECT_EQ(home.stand->AnimationState()->CurrentAnimationName(), "up");
    EXPECT_EQ(home.Characters()[1]->Skins()[5], "Ao/JS_V1");
    EXPECT_EQ(home.Characters()[1]->Skins()[6], "") << "a one-piece top hides the stored bottom";
    HomeCharacter* doll1 = home.Characters()[1];
    doll1->SetData(6, "SK_NORMAL_0", true);
    EXPECT_EQ(doll1->Skins()[6], "") << "any bottom under a one-piece top shows nothing";
    doll1->SetData(5, "SH_NORMAL_0", true);
    EXPECT_EQ(doll1->Skins()[6], "") << "setting the top alone brings no bottom back";
    doll1->SetData(6, "", true);
    EXPECT_EQ(doll1->Skins()[6], "Quan/" + GameData::GetCharacterFirstTimePart(1, 6));
    game->Frames(kRiseFrames);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Y(home.Characters()[size_t(i)]), i == 3 ? home.f : HomeCharacter::kDownY) << i;
}

TEST_F(HomeScreen, ADragLowersStandAndDollsOnceAndTheSettleRaisesOnlyTheCentredOneLinearly) {
    UiHome& home = Home(3);
    game->Frames(kRiseFrames + 5);
    StandWatch stand(home);
    const Engine::Vector2 at{540.0f, Engine::Canvas::ReferenceHeight() - 700.0f};
    Finger(at, 0);
    stand.Frame(*game);
    for (int i = 1; i <= 30; ++i) {  // 300 px to the right, towards doll 2
        Finger({at.x + 10.0f * float(i), at.y}, 1);
        stand.Frame(*game);
    }
    for (int i = 0; i < 10; ++i) stand.Frame(*game);  // held still: no flick
    EXPECT_EQ(stand.downs, 1);
    EXPECT_EQ(stand.ups, 0);
    for (HomeCharacter* c : home.Characters()) EXPECT_FLOAT_EQ(Y(c), HomeCharacter::kDownY);

    Finger({at.x + 300.0f, at.y}, 2);
    int frames = 0;
    while (stand.ups == 0 && frames++ < 60) stand.Frame(*game);
    ASSERT_EQ(stand.ups, 1) << "the row never settled";
    ASSERT_EQ(home.scrollSnap->CurrentPanel(), 2);
    EXPECT_EQ(Interactable(home), OnlyAt(4, 2));
    // From the settle frame on: constant speed, -250 to -120 in 21 frames.
    for (int k = 0; k <= kRiseFrames; ++k) {
        const float expected = HomeCharacter::kDownY + (home.f - HomeCharacter::kDownY) * float(k) / kRiseFrames;
        EXPECT_NEAR(Y(home.Characters()[2]), expected, 0.01f) << "frame " << k;
        EXPECT_FLOAT_EQ(Y(home.Characters()[3]), HomeCharacter::kDownY);
        stand.Frame(*game);
    }
    for (int i = 0; i < 30; ++i) stand.Frame(*game);
    EXPECT_EQ(stand.downs, 1);
    EXPECT_EQ(stand.ups, 1);
    EXPECT_FLOAT_EQ(Y(home.Characters()[2]), home.f);
}

// The 60 px between two dolls take a swipe as the dolls do.
TEST_F(HomeScreen, ASwipeStartingInTheGapBetweenTwoDollsMovesTheRow) {
    UiHome& home = Home(3);
    game->Frames(kRiseFrames + 5);
    ASSERT_EQ(home.scrollSnap->CurrentPanel(), 3);
    const Engine::Vector2 gap{300.0f, Engine::Canvas::ReferenceHeight() - 700.0f};  // doll 3 spans 330..750
    Finger(gap, 0);
    game->Frames(1);
    for (int i = 1; i <= 30; ++i) {
        Finger({gap.x + 10.0f * float(i), gap.y}, 1);
        game->Frames(1);
    }
    Finger({gap.x + 300.0f, gap.y}, 2);
    game->Frames(60);
    EXPECT_EQ(home.scrollSnap->CurrentPanel(), 2);
}

TEST_F(HomeScreen, CentreMovesAtConstantSpeedWhateverTheEase) {
    UiHome& home = Home(1);
    game->Frames(kRiseFrames);
    HomeCharacter* doll = home.Characters()[1];
    for (Engine::Ease ease : {Engine::Ease::OutBounce, Engine::Ease::InQuad, Engine::Ease::OutBack}) {
        const float from = Y(doll);
        const bool up = from == HomeCharacter::kDownY;
        const float to = up ? -60.0f : HomeCharacter::kDownY;
        doll->Center(up, -60.0f, 0.5f, ease);
        for (int k = 1; k <= 30; ++k) {
            game->Frames(1);
            EXPECT_NEAR(Y(doll), from + (to - from) * float(k) / 30.0f, 0.01f) << int(ease) << " frame " << k;
        }
    }
}

TEST_F(HomeScreen, PlayStartsDollLevelWhicheverIsCentredAndOnlyHerTapDoesToo) {
    UiHome& home = Home(2);
    home.scrollSnap->GoToPanel(0, false);
    EXPECT_EQ(Interactable(home), OnlyAt(3, 0));
    home.Characters()[0]->OnClickButton();  // a finished doll: nothing
    home.Characters()[1]->OnClickButton();
    game->Frames(30);
    EXPECT_EQ(game->ActiveScene(), "UI");

    ASSERT_TRUE(game->Click("OnPlayButton"));
    game->Frames(40);
    ASSERT_EQ(game->ActiveScene(), "Main");
    EXPECT_EQ(Controller::GameManager::Instance()->character->CharacterId, 2);

    Core::Loading::Instance()->Load("UI", false);
    game->Frames(120);
    ASSERT_EQ(game->ActiveScene(), "UI");
    ASSERT_TRUE(game->Click("HomeCharacter::OnClickButton"));  // doll 2, centred at start
    game->Frames(40);
    EXPECT_EQ(game->ActiveScene(), "Main");
}

TEST_F(HomeScreen, TheMusicPausedByThePhotoComesBackHomeWithTheSettingOn) {
    Home();
    UiPopup::UiManager* ui = UiPopup::UiManager::Instance();
    ui->PauseBgMusic();
    Core::Loading::Instance()->Load("Main", true);
    game->Frames(60);
    EXPECT_FALSE(ui->BgMusic().IsPlaying());
    Core::Loading::Instance()->Load("UI", false);
    game->Frames(120);
    ASSERT_EQ(game->ActiveScene(), "UI");
    EXPECT_TRUE(ui->BgMusic().IsPlaying());
}


TEST_F(HomeScreen, TheTestAreaKeyStepsThroughTheSimulatedPhonesAndWrapsToNone) {
    UiHome& home = Home();
    const int phones = static_cast<int>(Engine::SafeAreaFitter::SimulatedDevices().size());
    ASSERT_GT(phones, 1);
    for (int i = 1; i <= phones; ++i) {
        Engine::Input::PushKey(UiHome::kTestAreaKey);
        game->Frames(1);
        EXPECT_EQ(Engine::SafeAreaFitter::SimulatedDeviceIndex(), i % phones);
    }
    EXPECT_EQ(home.SimIdx, 0);
}
