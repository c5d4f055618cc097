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
    // The dolls whose panel button is interactable, of those that have a panel.
    static std::vector<int> Tappable(const UiHome& home) {
        std::vector<int> out;
        for (HomeCharacter* c : home.Characters()) {
            if (c->GetGameObject().GetComponent<Engine::Button>()->interactable) out.push_back(c->CharacterId);
        }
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
    ASSERT_EQ(home.DollCount(), 1);
    ASSERT_NE(home.Character(0), nullptr);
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
    const HomeCharacter* doll = home.Character(0);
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
    EXPECT_EQ(again.Character(0)->Skins()[4], "Toc/" + combed);
}

TEST_F(HomeScreen, LevelThreeShowsFourDollsWithTheNextCentredRaisedAndAloneTappable) {
    // Doll 1 was made over in a one-piece outfit, over the skirt she wore before.
    ASSERT_TRUE(GameData::Open(dir + "/settings.db"));
    GameData::SetFirstTimeCharacter(1);
    GameData::SetCharacterPart(1, 5, "js_v1");
    GameData::SetCharacterPart(1, 6, "SK_NORMAL_1");
    GameData::Close();
    UiHome& home = Home(3);
    ASSERT_EQ(home.DollCount(), 4);
    EXPECT_EQ(home.scrollSnap->CurrentPanel(), 3);
    EXPECT_EQ(Tappable(home), std::vector<int>{3});
    EXPECT_EQ(home.stand->AnimationState()->CurrentAnimationName(), "up");
    game->Frames(kRiseFrames);
    for (HomeCharacter* c : home.Characters()) {
        EXPECT_FLOAT_EQ(Y(c), c->CharacterId == 3 ? home.f : HomeCharacter::kDownY) << c->CharacterId;
    }
    // Every doll is reachable, dressed as stored.
    for (int i = 0; i < 4; ++i) {
        home.scrollSnap->GoToPanel(i, false);
        ASSERT_NE(home.Character(i), nullptr) << i;
        EXPECT_EQ(home.Character(i)->CharacterId, i);
        EXPECT_EQ(home.Character(i)->Skins()[5], "Ao/" + Data::CharacterData::Upper(GameData::GetCharacterPart(i, 5))) << i;
    }
    EXPECT_EQ(home.Character(1)->Skins()[5], "Ao/JS_V1");
    EXPECT_EQ(home.Character(1)->Skins()[6], "") << "a one-piece top hides the stored bottom";
    HomeCharacter* doll1 = home.Character(1);
    doll1->SetData(6, "SK_NORMAL_0", true);
    EXPECT_EQ(doll1->Skins()[6], "") << "any bottom under a one-piece top shows nothing";
    doll1->SetData(5, "SH_NORMAL_0", true);
    EXPECT_EQ(doll1->Skins()[6], "") << "setting the top alone brings no bottom back";
    doll1->SetData(6, "", true);
    EXPECT_EQ(doll1->Skins()[6], "Quan/" + GameData::GetCharacterFirstTimePart(1, 6));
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
    EXPECT_EQ(Tappable(home), std::vector<int>{2});
    // From the settle frame on: constant speed, -250 to -120 in 21 frames.
    for (int k = 0; k <= kRiseFrames; ++k) {
        const float expected = HomeCharacter::kDownY + (home.f - HomeCharacter::kDownY) * float(k) / kRiseFrames;
        EXPECT_NEAR(Y(home.Character(2)), expected, 0.01f) << "frame " << k;
        EXPECT_FLOAT_EQ(Y(home.Character(3)), HomeCharacter::kDownY);
        stand.Frame(*game);
    }
    for (int i = 0; i < 30; ++i) stand.Frame(*game);
    EXPECT_EQ(stand.downs, 1);
    EXPECT_EQ(stand.ups, 1);
    EXPECT_FLOAT_EQ(Y(home.Character(2)), home.f);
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
    HomeCharacter* doll = home.Character(1);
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
    EXPECT_EQ(Tappable(home), std::vector<int>{0});
    home.Character(0)->OnClickButton();  // a finished doll: nothing
    home.Character(1)->OnClickButton();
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
    // Changing scene does not resume the music by itself; only the return home below does. The
    // same UiManager pointer is used across both loads.
    EXPECT_FALSE(ui->BgMusic().IsPlaying());
    Core::Loading::Instance()->Load("UI", false);
    game->Frames(120);
    ASSERT_EQ(game->ActiveScene(), "UI");
    EXPECT_TRUE(ui->BgMusic().IsPlaying());
}


TEST_F(HomeScreen, TheTestAreaKeyStepsThroughTheSimulatedPhonesAndWrapsToNone) {
    UiHome& home = Home();
    const int phones = static_cast<int>(Engine::SafeAreaFitter::SimulatedDevices().size());
    // With a single phone the first press would already wrap, and no step to another phone would
    // be tested.
    ASSERT_GT(phones, 1);
    for (int i = 1; i <= phones; ++i) {
        Engine::Input::PushKey(UiHome::kTestAreaKey);
        game->Frames(1);
        // With three phones the presses give 1, 2, 0: the last one wraps back to index 0.
        EXPECT_EQ(Engine::SafeAreaFitter::SimulatedDeviceIndex(), i % phones);
    }
    EXPECT_EQ(home.SimIdx, 0);
}

// A store from before the starting looks were kept, with a thousand dolls: the home screen makes
// a handful of rigs, gives a look only to the dolls it shows, and a swipe across ten dolls by the
// finger hands the rigs on, each doll dressed and given her look as she comes into view, the
// centred one raised and alone tappable at every stop; a look once given stays.
TEST_F(HomeScreen, AThousandDollsKeepAHandfulOfRigsAndEachGetsHerLookWhenSheFirstComesIntoView) {
    constexpr int kLevel = 1000;
    UiHome& home = Home(kLevel);
    game->Frames(kRiseFrames);
    ASSERT_EQ(home.DollCount(), kLevel + 1);
    const auto rigs = [&] { return game->world->FindObjectsOfType<HomeCharacter>(/*includeInactive=*/true).size(); };
    EXPECT_LE(rigs(), 6u);
    const auto looked = [&] {
        std::vector<int> out;
        for (int i = 0; i <= kLevel; ++i) {
            if (GameData::GetFirstTimeCharacter(i)) out.push_back(i);
        }
        return out;
    };
    EXPECT_EQ(looked(), (std::vector<int>{998, 999, 1000}));

    const Engine::Vector2 at{400.0f, Engine::Canvas::ReferenceHeight() - 700.0f};
    for (int k = 1; k <= 10; ++k) {
        Finger(at, 0);
        game->Frames(1);
        for (int i = 1; i <= 12; ++i) {
            Finger({at.x + 40.0f * float(i), at.y}, 1);
            game->Frames(1);
        }
        game->Frames(6);  // held still: no flick
        Finger({at.x + 480.0f, at.y}, 2);
        game->Frames(24 + kRiseFrames);
        SCOPED_TRACE(k);
        ASSERT_EQ(home.scrollSnap->CurrentPanel(), kLevel - k);
        EXPECT_EQ(Tappable(home), std::vector<int>{kLevel - k});
        for (HomeCharacter* c : home.Characters()) {
            EXPECT_FLOAT_EQ(Y(c), c->CharacterId == kLevel - k ? home.f : HomeCharacter::kDownY) << c->CharacterId;
            EXPECT_EQ(c->Skins()[4], "Toc/" + GameData::GetCharacterPart(c->CharacterId, 4)) << c->CharacterId;
        }
    }
    EXPECT_LE(rigs(), 6u);
    std::vector<int> expected;
    for (int i = kLevel - 12; i <= kLevel; ++i) expected.push_back(i);
    EXPECT_EQ(looked(), expected);

    std::vector<std::string> hair;
    for (int i : expected) hair.push_back(GameData::GetCharacterPart(i, 4));
    home.scrollSnap->GoToPanel(kLevel, true);
    game->Frames(40);
    ASSERT_NE(home.Character(kLevel), nullptr);
    for (size_t n = 0; n < expected.size(); ++n) EXPECT_EQ(GameData::GetCharacterPart(expected[n], 4), hair[n]);
    EXPECT_EQ(looked(), expected);
}

// A doll whose rig is handed on in the middle of her fall, and who comes back into view before
// it would have ended, is where she would be had she kept her rig, and falls on at the same
// speed; the raised doll out of view stays raised until the next drag.
TEST_F(HomeScreen, ADollLeavingTheViewMidWayComesBackWhereSheWouldBe) {
    UiHome& home = Home(10);
    game->Frames(kRiseFrames);
    home.scrollSnap->extraPanels = 0;
    const Engine::Vector2 at{100.0f, Engine::Canvas::ReferenceHeight() - 700.0f};
    const auto fallen = [&](int frames) {
        return home.f + (HomeCharacter::kDownY - home.f) * std::min(1.0f, float(frames) / kRiseFrames);
    };
    Finger(at, 0);
    game->Frames(1);
    int frames = -1;  // since the frame in which the drag began lowering the dolls
    for (int i = 1; i <= 8; ++i) {  // 960 px to the right: doll 10 leaves the view
        Finger({at.x + 120.0f * float(i), at.y}, 1);
        game->Frames(1);
        if (frames >= 0 || home.stand->AnimationState()->CurrentAnimationName() == "down") ++frames;
    }
    ASSERT_GT(frames, 0);
    EXPECT_EQ(home.Character(10), nullptr);
    for (int i = 7; i >= 0; --i) {  // and back
        Finger({at.x + 120.0f * float(i), at.y}, 1);
        game->Frames(1);
        ++frames;
    }
    ASSERT_NE(home.Character(10), nullptr);
    ASSERT_LT(frames, kRiseFrames);
    for (; frames <= kRiseFrames + 2; ++frames) {
        EXPECT_NEAR(Y(home.Character(10)), fallen(frames), 0.01f) << "frame " << frames;
        game->Frames(1);
    }
    for (int i = 0; i < 10; ++i) game->Frames(1);
    Finger(at, 2);
    game->Frames(60);
    ASSERT_EQ(home.scrollSnap->CurrentPanel(), 10);
    EXPECT_FLOAT_EQ(Y(home.Character(10)), home.f);

    // Away at once and back: nothing moves the dolls (the stand is up), so she is still raised.
    home.scrollSnap->GoToPanel(0, false);
    EXPECT_EQ(home.Character(10), nullptr);
    EXPECT_FLOAT_EQ(Y(home.Character(0)), HomeCharacter::kDownY);
    home.scrollSnap->GoToPanel(10, false);
    EXPECT_FLOAT_EQ(Y(home.Character(10)), home.f);
    EXPECT_FLOAT_EQ(Y(home.Character(9)), HomeCharacter::kDownY);
}
