// The confirmation, out-of-hearts, settings and shop popups in the real scenes: buying an item
// with hearts (topped up by a video when short), the switches, home from the play scene and the
// free hearts of the shop. Videos are the local stand-in's, played to their end or switched off.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "common/RefuseWrites.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/core/SceneKit.h"
#include "game/data/CharacterData.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiComplete.h"
#include "game/screens/UiConfirmation.h"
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

// Fixture for the popup tests. A test normally calls Home first, opens a popup through UiManager
// and taps its buttons by handler name, then compares the stored hearts, the heart bar and the
// popup's open state. Popups are reached through raw pointers, which are valid only while the game
// that owns them runs.
class SmallPopups : public ScenarioTest {
protected:
    // After a tap that asked for a video: the stand-in video plays to its end and is closed; its
    // reward is answered a frame later.
    void WatchVideo() {
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on and
        // its later expectations fail as well.
        ASSERT_TRUE(Plugins::AdsManager::Instance()->HasPendingRequest()) << "no video was asked for";
        // At 60 frames a second the default duration becomes a frame count, plus 10 frames of
        // slack so that the close button is there to tap: a 5 second video would take 310 frames.
        game->Frames(static_cast<int>(Plugins::Sdk::AdsSettings{}.duration * 60.0) + 10);
        ASSERT_TRUE(game->Click("OnCloseVideoButton"));
        game->Frames(2);
    }
    // Videos switched off by the remote setting: every request is answered true at once.
    static void VideosOff() { Plugins::AdsManager::Instance()->configShowRewardedAd = 0; }
    // The home screen with `hearts`.
    UiManager& Home(int hearts = 0) {
        // The hearts are stored before the home scene activates on frame 300. Running 400 frames
        // also passes frame 330, where the loading overlay hides, so the popups open on a settled
        // home screen.
        GameWorld& g = Start();
        GameData::SetHeart(hearts);
        g.Frames(400);
        return *UiManager::Instance();
    }
    // An item icon as the item list hands it over: its name is the item id in mixed case.
    static Engine::SpritePtr Icon(const std::string& name) {
        // Any loaded texture will do here, because these tests look at the sprite's name and the
        // size of its box, not at the picture.
        Engine::SpritePtr art = Kit::Art("ui/heart");
        return Engine::Sprite::Create(art->GetTexture(), {.name = name});
    }
    UiPopup::UiConfirmation* Offer(int partId, const std::string& icon, int price) {
        // The callback only counts, so a test can tell a completed purchase (1) from one that was
        // dismissed, refused or left unpaid (0).
        return UiManager::Instance()->OpenConfirmation(partId, 3, Icon(icon), price, [this] { ++claims; });
    }
    template <class T>
    T* Popup() {
        // Hidden popups are searched too, so a closed one is still found. The result is the first
        // match, or null when none has been built.
        auto all = game->world->FindObjectsOfType<T>(/*includeInactive=*/true);
        return all.empty() ? nullptr : all[0];
    }
    [[nodiscard]] std::string HeartBar() const { return UiManager::Instance()->heartBarText->Text(); }
    // Counts how often the text occurs anywhere in the analytics file, so an event name that is
    // part of a longer one is counted there too. If the file does not exist the stream reads as
    // empty and the count is 0.
    [[nodiscard]] int Logged(const std::string& event) const {
        std::ifstream in(dir + "/analytics.jsonl");
        const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int n = 0;
        for (size_t at = all.find(event); at != std::string::npos; at = all.find(event, at + 1)) ++n;
        return n;
    }

    // GoogleTest builds a new fixture for each test, so this starts at 0; a test that loops over
    // several purchases must reset it itself.
    int claims = 0;
};

}  // namespace

TEST_F(SmallPopups, TheConfirmationShowsThePriceAndTheIconSizedByPartThenAClaimPaysAndUnlocks) {
    Home(100);
    struct Row {
        int partId;
        float side;
    };
    // Part 4 has the large box, and 0 and 13 stand for parts with the small one. The large one
    // comes first, so a size kept from one offer to the next would fail the later rows.
    for (const Row& r : {Row{4, 380.0f}, Row{0, 280.0f}, Row{13, 280.0f}}) {
        auto* c = Offer(r.partId, "Hair_V2", 30);
        EXPECT_EQ(c->questionText->Text(), "purchase 30 <sprite index=0> for this item?");
        EXPECT_EQ(c->leftButtonText->Text(), "dismiss");
        EXPECT_EQ(c->rightButtonText->Text(), "claim it");
        EXPECT_EQ(Engine::RectTransform::Of(c->item->GetGameObject())->SizeDelta(), Engine::Vector2(r.side, r.side))
            << "part " << r.partId;
        c->OnDismissButton();
    }
    // 100 hearts cover the price of 30, so the claim pays at once and leaves 70. The single claim
    // counted below also shows that the three dismissals above never ran the callback.
    auto* c = Offer(4, "Hair_V2", 30);
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    EXPECT_EQ(GameData::Heart(), 70);
    EXPECT_EQ(HeartBar(), "70");
    EXPECT_TRUE(GameData::GetItemUnlocked(4, "hair_v2", Data::UnlockType::Heart));
    EXPECT_EQ(StoredInt(dir + "/settings.db", "ItemUnlocked_4_hair_v2"), "1") << "the key is the lower-case sprite name";
    EXPECT_FALSE(c->IsOpen());
    EXPECT_EQ(claims, 1);
    EXPECT_FALSE(Plugins::AdsManager::Instance()->HasPendingRequest()) << "no video for a covered price";
}

// A hair icon carries transparent margins round its tile (its list cell shows it larger): the
// confirmation shows the tile alone, so that it fills the 380 box as an eyes tile fills its 280.
TEST_F(SmallPopups, TheConfirmationShowsAHairIconsTileAsLargeAsItsBox) {
    Home(100);
    struct Row {
        int partId;
        const char* icon;
        float side;
    };
    for (const Row& r : {Row{4, "H1", 380.0f}, Row{0, "EY1", 280.0f}}) {
        SCOPED_TRACE(r.icon);
        Engine::SpritePtr art = Kit::Art(Data::CharacterData::IconArt(r.partId, r.icon));
        ASSERT_NE(art, nullptr);
        if (r.partId == 4) {
            // Guards the test itself: if the hair art were no larger than the tile there would be
            // no margin to cut away, and the size check below would prove nothing.
            ASSERT_GT(art->PixelSize().x, static_cast<float>(Data::CharacterData::kIconTile)) << "margins";
        }
        auto* c = UiManager::Instance()->OpenConfirmation(r.partId, 3, art, 30, nullptr);
        const Engine::SpritePtr& shown = c->item->sprite;
        const float tile = static_cast<float>(Data::CharacterData::kIconTile);
        EXPECT_EQ(shown->PixelSize(), Engine::Vector2(tile, tile));
        // The tile is a smaller view of the same texture, not a copy. It must keep the icon's
        // name, because the unlock key is the lower-case form of it: "H1" gives "h1".
        EXPECT_EQ(shown->GetTexture(), art->GetTexture());
        EXPECT_EQ(shown->Name(), r.icon);
        EXPECT_EQ(c->UnlockKey(), Data::CharacterData::Lower(r.icon));
        EXPECT_EQ(Engine::UiQuery::ScreenRect(c->item->GetGameObject())->width, r.side);  // the tile, edge to edge
        c->OnDismissButton();
    }
}

TEST_F(SmallPopups, ShortOfHeartsAWatchedVideoTopsUpAndTheClaimGoesThrough) {
    Home(100);
    // The price is 50 hearts more than she has, so the claim opens the heart offer instead of
    // paying. The watched video then adds 200 and the waiting purchase completes without a second
    // tap on the confirmation: 100 + 200 - 150 = 150.
    auto* c = Offer(2, "Blush_B", 150);
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    auto* offer = Popup<UiPopup::UiGetHeart>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->heart, 200);
    EXPECT_TRUE(offer->IsOpen());
    EXPECT_EQ(GameData::Heart(), 100) << "nothing is paid before the hearts are there";

    ASSERT_TRUE(game->Click("UiGetHeart::OnClaimButton"));
    WatchVideo();
    EXPECT_EQ(GameData::Heart(), 100 + 200 - 150);
    EXPECT_EQ(HeartBar(), "150");
    EXPECT_TRUE(GameData::GetItemUnlocked(2, "blush_b", Data::UnlockType::Heart));
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_FALSE(c->IsOpen());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(Logged("REWARD_200_HEART"), 1);
}

TEST_F(SmallPopups, AFailedVideoOrDismissingTheOfferLeavesTheConfirmationOpenAndUnpaid) {
    // Written before Home starts the game, so that the setting is in place from the start.
    std::ofstream(std::filesystem::path(dir) / "ads.json") << R"({"showFails": true})";
    Home(100);
    auto* c = Offer(2, "Blush_B", 150);
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    auto* offer = Popup<UiPopup::UiGetHeart>();
    ASSERT_TRUE(game->Click("UiGetHeart::OnClaimButton"));
    game->Frames(10);  // the video fails to show
    // A failed video must leave both popups as they were, so that the player can try again or
    // dismiss the offer.
    EXPECT_TRUE(offer->IsOpen());
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(GameData::Heart(), 100);
    ASSERT_TRUE(game->Click("UiGetHeart::OnDismissButton"));
    EXPECT_FALSE(offer->IsOpen());
    // Closing the offer must also drop the purchase it was holding, or a later reward could
    // complete a claim the player had walked away from.
    EXPECT_FALSE(offer->HasAction());
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(GameData::Heart(), 100);
    EXPECT_EQ(claims, 0);
}

TEST_F(SmallPopups, OneVideoTooFewGrantsItsHeartsButLeavesTheConfirmationOpenAndUnpaid) {
    Home(100);
    VideosOff();
    // 100 + 200 still short of 500: the hearts are granted, the price is not taken.
    auto* c = Offer(2, "Blush_B", 500);
    // With videos off the request is answered within the tap, so no frames have to run between the
    // taps and the checks.
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    ASSERT_TRUE(game->Click("UiGetHeart::OnClaimButton"));
    EXPECT_EQ(GameData::Heart(), 300);
    EXPECT_FALSE(GameData::GetItemUnlocked(2, "blush_b", Data::UnlockType::Heart));
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(claims, 0);

    ASSERT_TRUE(game->Click("UiConfirmation::OnDismissButton"));
    EXPECT_FALSE(c->IsOpen());
    // Dismissing the confirmation does not take the granted 200 back.
    EXPECT_EQ(GameData::Heart(), 300);
}

TEST_F(SmallPopups, PriceAndUnlockLandTogetherOnBothPathsAndARefusedClaimChangesNothing) {
    struct Row {
        int hearts;  // 40: paid at once; 10: through the video
        bool refused;
    };
    for (const Row& r : {Row{40, false}, Row{10, false}, Row{40, true}, Row{10, true}}) {
        SCOPED_TRACE("hearts " + std::to_string(r.hearts) + (r.refused ? ", refused" : ""));
        // The game is closed before its directory is deleted, since it works on the settings file
        // in there. Each row then starts from empty storage, with nothing unlocked by the row
        // before.
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Home(r.hearts);
        VideosOff();
        const std::string db = dir + "/settings.db";
        // Only the unlock key is refused, while the hearts could still be written. If the two were
        // stored separately, the price would be taken without the item being unlocked.
        if (r.refused) RefuseWrites(db, "ItemUnlocked_7_shoes_s1");
        // What another program reading the file sees at every heart change.
        std::vector<std::string> seen;
        // The listener reads the file rather than the game's memory, so a heart change announced
        // before the unlock is stored would show up as "10/absent" instead of "10/1".
        auto listener = GameData::OnHeartChanged.Add([&] {
            seen.push_back(StoredInt(db, "Heart") + "/" + StoredInt(db, "ItemUnlocked_7_shoes_s1"));
        });
        auto* c = Offer(7, "Shoes_S1", 30);
        ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
        if (r.hearts < 30) {
            ASSERT_TRUE(game->Click("UiGetHeart::OnClaimButton"));
        }
        // The listener refers to this row's local variables, while the event is static and lives
        // on, so it has to be removed before the row ends.
        GameData::OnHeartChanged.Remove(listener);
        // With 40 hearts the file shows "10/1", or nothing when refused. With 10 it shows
        // "210/absent" and then "180/1", or only "210/absent" when refused, because the video's
        // hearts stay even if the purchase fails.
        const int topped = r.hearts < 30 ? r.hearts + 200 : r.hearts;
        std::vector<std::string> expected;
        if (r.hearts < 30) expected.push_back(std::to_string(topped) + "/absent");  // the video's hearts
        if (!r.refused) expected.push_back(std::to_string(topped - 30) + "/1");
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(GameData::Heart(), r.refused ? topped : topped - 30);
        EXPECT_EQ(HeartBar(), std::to_string(GameData::Heart()));
        EXPECT_EQ(c->IsOpen(), r.refused);
        EXPECT_EQ(claims, r.refused ? 0 : 1);
        claims = 0;
    }
}

TEST_F(SmallPopups, SettingsShowsTheHomeButtonOnlyInsideTheGameAndEachPairFollowsItsSetting) {
    UiManager& ui = Home();
    // Stored before the popup opens, so its first display must come from the setting: music and
    // sound are on by default here, and vibration is off.
    GameData::SetVibration(false);
    auto* s = ui.OpenSetting(UiBase::PopupType::OutSideGame);
    EXPECT_FALSE(s->homeButton->ActiveSelf());
    // Joins the names of the visible halves, so comparing with one word also proves the other half
    // is hidden: both showing would give "onoff", neither an empty string.
    auto pair = [](Engine::GameObject* on, Engine::GameObject* off) {
        return std::string(on->ActiveSelf() ? "on" : "") + (off->ActiveSelf() ? "off" : "");
    };
    EXPECT_EQ(pair(s->musicOn, s->musicOff), "on");
    EXPECT_EQ(pair(s->soundOn, s->soundOff), "on");
    EXPECT_EQ(pair(s->vibrateOn, s->vibrateOff), "off");

    ASSERT_TRUE(game->Click("UiSetting::OnMusicButton"));
    EXPECT_FALSE(GameData::Music());
    EXPECT_EQ(pair(s->musicOn, s->musicOff), "off");
    EXPECT_FALSE(ui.BgMusic().IsPlaying());
    ASSERT_TRUE(game->Click("UiSetting::OnMusicButton"));
    EXPECT_TRUE(ui.BgMusic().IsPlaying());
    ASSERT_TRUE(game->Click("UiSetting::OnVibrateButton"));
    EXPECT_TRUE(GameData::Vibration());
    EXPECT_EQ(pair(s->vibrateOn, s->vibrateOff), "on");
    ASSERT_TRUE(game->Click("UiSetting::OnCloseButton"));
    EXPECT_FALSE(s->IsOpen());

    // Checked through the pointer from the first opening: the same popup must bring back the home
    // button it hid outside the game.
    ui.OpenSetting(UiBase::PopupType::InSideGame);
    EXPECT_TRUE(s->homeButton->ActiveSelf());
}

TEST_F(SmallPopups, TheSoundSwitchPlaysItsTouchSoundOnlyWhenSwitchedOn) {
    UiManager& ui = Home();
    auto* s = ui.OpenSetting(UiBase::PopupType::OutSideGame);
    Core::SoundManager* sound = Core::SoundManager::Instance();
    // Clears any touch sound still playing from earlier, which would otherwise make the first
    // check below fail.
    sound->StopSound(Core::SFX::Touch);
    // Pressed like a finger would: nothing on the switch itself may play the touch sound.
    ASSERT_TRUE(game->Click("UiSetting::OnSoundButton"));
    EXPECT_FALSE(GameData::Sound());
    EXPECT_FALSE(s->soundOn->ActiveSelf());
    EXPECT_FALSE(sound->IsPlaying(Core::SFX::Touch));
    ASSERT_TRUE(game->Click("UiSetting::OnSoundButton"));
    EXPECT_TRUE(GameData::Sound());
    EXPECT_TRUE(s->soundOn->ActiveSelf());
    EXPECT_TRUE(sound->IsPlaying(Core::SFX::Touch));
}

TEST_F(SmallPopups, HomeDuringTheCompletionPopupCreditsFiftyAndThePendingRewardAndStopsTheEndingMusic) {
    GameWorld& g = Start();
    // 21 is the last step, so a single OnNextButton call after loading the play scene goes past it
    // and opens the completion popup.
    GameData::SetCurrentStep(0, 21);
    GameData::SetStep(0, 21);
    GameData::SetHeart(5);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    Controller::GameManager::Instance()->OnNextButton();  // past the last step: the completion popup
    g.Frames(2);
    UiPopup::UiComplete* complete = UiManager::Instance()->Complete();
    ASSERT_NE(complete, nullptr);
    const int pending = complete->Owed();  // while she poses: the plain reward
    EXPECT_EQ(pending, 50);
    Core::SoundManager* sound = Core::SoundManager::Instance();
    // Started by hand, so that the later check proves the home button stops the music whether or
    // not the popup had begun it.
    sound->PlaySound(Core::SFX::EndingBgm, 1.0f, true);
    ASSERT_TRUE(sound->IsPlaying(Core::SFX::EndingBgm));

    auto* s = UiManager::Instance()->OpenSetting(UiBase::PopupType::InSideGame);
    ASSERT_TRUE(g.Click("UiSetting::OnHomeButton"));
    // 5 hearts to begin with, 50 for the completion and the 50 still owed make 105. The 120 frames
    // below load the home scene and would reveal a second credit.
    EXPECT_EQ(GameData::Heart(), 5 + 50 + pending);
    EXPECT_FALSE(sound->IsPlaying(Core::SFX::EndingBgm));
    EXPECT_FALSE(s->IsOpen());
    EXPECT_FALSE(complete->IsOpen());
    g.Frames(120);
    EXPECT_EQ(g.ActiveScene(), "UI");
    EXPECT_EQ(GameData::Heart(), 5 + 50 + pending) << "credited once";
}

TEST_F(SmallPopups, HomeFromThePlaySceneReleasesTheHudAndLoadsHomeWithoutHearts) {
    GameWorld& g = Start();
    GameData::SetHeart(5);
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(60);
    ASSERT_TRUE(g.Click("UiGame::OnSettingButton"));
    UiPopup::UiGame* hud = UiPopup::UiGame::Instance();
    ASSERT_NE(hud, nullptr);
    // The count is taken while the HUD is still subscribed, and compared right after the tap,
    // before any frame runs: the HUD must let go at once, not when its scene is unloaded.
    const size_t listeners = hud->OnBgItemSelected.Count();
    ASSERT_TRUE(g.Click("UiSetting::OnHomeButton"));
    EXPECT_EQ(hud->OnBgItemSelected.Count(), listeners - 1) << "the HUD let go of the background choices";
    g.Frames(120);
    EXPECT_EQ(g.ActiveScene(), "UI");
    EXPECT_EQ(GameData::Heart(), 5);
}

TEST_F(SmallPopups, TheVideoIconOfTheOfferAndTheShopLabelFollowTheRemoteSwitch) {
    UiManager& ui = Home();
    struct Row {
        int config;
        bool icon;
        const char* label;
        const char* message;  // only while videos are on does the offer invite one
    };
    // Setting 2 hides the icon but still offers a video, so the icon and the texts are decided
    // separately. The last row returns to 1 to show that nothing sticks from the rows with other
    // settings.
    const Row rows[] = {
        {1, true, "free <sprite index=0>", UiPopup::UiGetHeart::kVideoMessage},
        {2, false, "free <sprite index=0>", UiPopup::UiGetHeart::kVideoMessage},
        {0, false, "free", UiPopup::UiGetHeart::kFreeMessage},
        {1, true, "free <sprite index=0>", UiPopup::UiGetHeart::kVideoMessage},  // and back
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("config " + std::to_string(r.config));
        // Changed before each opening, because the popups are expected to pick up the switch when
        // they open.
        Plugins::AdsManager::Instance()->configShowRewardedAd = r.config;
        auto* offer = ui.OpenGetHeart(nullptr);
        EXPECT_EQ(offer->iconAd->ActiveSelf(), r.icon);
        EXPECT_EQ(offer->message->Text(), Core::Tr(r.message));
        // Looks at the displayed wording itself, which the comparison by key above cannot do: the
        // two keys could be translated to the same text and still match.
        EXPECT_EQ(std::string(offer->message->Text()).find("video") != std::string::npos, r.config != 0);
        // The label sits beside the icon, or in the middle of the button without it.
        EXPECT_FLOAT_EQ(offer->claimLabel->AnchoredPosition().x, r.icon ? offer->claimLabelShift : 0.0f);
        offer->OnDismissButton();
        auto* shop = ui.OpenShop();
        EXPECT_EQ(shop->watchHeartText->Text(), r.label);
        shop->OnBackButton();
    }
}

TEST_F(SmallPopups, TheShopGrantsTwoHundredPerWatchedVideoAndAtOnceWithVideosOff) {
    UiManager& ui = Home(10);
    auto* shop = ui.OpenShop();

    ASSERT_TRUE(game->Click("UiShop::OnWatchHeartButton"));
    EXPECT_EQ(GameData::Heart(), 10) << "not before the video is watched";
    WatchVideo();
    EXPECT_EQ(GameData::Heart(), 210);
    EXPECT_EQ(HeartBar(), "210");

    VideosOff();
    // The first pointer is still used after this second opening, as the shop is one popup that is
    // shown again.
    ui.OpenShop();
    ASSERT_TRUE(game->Click("UiShop::OnWatchHeartButton"));
    EXPECT_EQ(GameData::Heart(), 410);
    // A grant is logged the same way with or without a video, so the two grants (10 to 210 to 410)
    // give two entries.
    EXPECT_EQ(Logged("REWARD_200_HEART"), 2);
    EXPECT_TRUE(shop->IsOpen());
    ASSERT_TRUE(game->Click("UiShop::OnBackButton"));
    EXPECT_FALSE(shop->IsOpen());
}
