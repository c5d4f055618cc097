// The wardrobe lists on the real play scene: the item list of a dressing step (cells, worn
// highlight, choosing, buying with hearts) and the background list of the last step, all
// driven by taps on the cells.
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <vector>

#include "GameFixture.h"
#include "common/RefuseWrites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGame.h"
#include "game/services/AdsManager.h"
#include "game/wardrobe/ItemCellView.h"
#include "game/wardrobe/ItemScroller.h"

using Controller::GameManager;
using Data::GameData;
using ScrollView::BgCellView;
using ScrollView::Item;

namespace {

// Drives the play scene through the same input path a finger uses and compares three things after
// each tap: what GameData stored, what the character or backdrop wears, and what the cells show. A
// test starts with OpenAt, which replaces the whole world and its data folder, so pointers from an
// earlier call are dead. It then finds live cells by id with Cell, taps them with Tap, and reads
// the catalogue through FirstCellOf and InfoOf to know what to expect. Settings in adsJson have to
// be in place before OpenAt, as that is where they reach the disk.
class WardrobeList : public ScenarioTest {
protected:
    // Starts a run on an empty data folder, stores `seed`, opens the play scene at `step` (resuming there) and lets
    // the panel slide up.
    GameManager* OpenAt(int step, int highest, const std::function<void()>& seed = {}) {
        // The old world goes first, while its folder still exists; otherwise its teardown could
        // touch files in the folder being rebuilt for the next run.
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Written before Start so the settings are on disk when the world comes up. An empty
        // string writes no file at all.
        if (!adsJson.empty()) std::ofstream(std::filesystem::path(dir) / "ads.json") << adsJson;
        GameWorld& g = Start();
        // The seed needs a started world to store into, and has to run before the scene loads so
        // that the scene is built from the seeded values. The steps are set after it, so a seed
        // cannot change where the scene opens.
        if (seed) seed();
        GameData::SetCurrentStep(0, step);
        GameData::SetStep(0, highest);
        g.Frames(1);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(60);
        return GameManager::Instance();
    }
    template <class T>
    T* Cell(int id) {
        // Searches the live cells of the current scene, so the answer changes when a list is
        // refilled or scrolled. Item ids count from 0 for the nothing cell, with catalogue entry 0
        // at id 1; background ids are the catalogue index itself.
        for (T* c : game->world->template FindObjectsOfType<T>()) {
            if (c->ItemId() == id) return c;
        }
        return nullptr;
    }
    // A finger tap on the centre of `obj`, then 20 frames (`eachFrame` runs after each); false
    // when something else would take it.
    bool Tap(const Engine::GameObject& obj, const std::function<void()>& eachFrame = {}) {
        // Positions may be stale after a slide or a refill, so the layout is brought up to date
        // before the rectangle is read.
        Engine::Canvas::UpdateAllLayouts();
        auto rect = Engine::UiQuery::ScreenRect(obj);
        if (!rect) return false;
        Engine::Vector2 c = rect->Center();
        // Checked before any input is pushed: a covered object makes the tap fail and leaves the
        // world untouched.
        if (Engine::UiQuery::ClickReceiverAt(c) != &obj) return false;
        // Rectangles are in the canvas's reference units, while the input queue takes screen
        // positions.
        Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(c);
        Engine::Input::PushPress(s);
        // A step between press and release puts them in separate frames, as with a real finger.
        // `eachFrame` is not called for these two steps.
        game->world->Step();
        Engine::Input::PushRelease(s);
        game->world->Step();
        for (int f = 0; f < 20; ++f) {  // the next button's slide
            game->Frames(1);
            if (eachFrame) eachFrame();
        }
        return true;
    }
    // Compares sprite identity, not a flag: a cell counts as highlighted when its image shows its
    // own `selected` sprite.
    static bool Highlighted(const Item& item) { return item.itemImage->sprite == item.selected; }
    static bool BadgeShown(const Item& item) { return item.iconUnlock->GetGameObject().ActiveSelf(); }
    // The first cell of `part` whose item is obtained as `type`; 0 when there is none.
    static int FirstCellOf(int part, Data::UnlockType type) {
        const auto& items = Data::CharacterData::Shared().data[static_cast<size_t>(part)].data;
        for (size_t i = 0; i < items.size(); ++i) {
            // Cell 0 is the nothing cell, so the entry at index 0 is cell 1. That also keeps 0
            // free to mean that no entry matched.
            if (items[i].unlockedType == type) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    // `cell` must be at least 1: cell 2 reads entry 1, but the nothing cell has no entry, and 0
    // would turn into a huge index.
    static const Data::CharacterDataInfo& InfoOf(int part, int cell) {
        return Data::CharacterData::Shared().data[static_cast<size_t>(part)].data[static_cast<size_t>(cell - 1)];
    }
    std::string Analytics() const {
        // Reads the whole log as it stands now. If no event file exists, the result is an empty
        // string, so a search for a missing event also succeeds then.
        std::ifstream events(dir + "/analytics.jsonl");
        return {(std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>()};
    }
    std::string adsJson;  // the stand-in video service's settings for the next OpenAt
};

}  // namespace

TEST_F(WardrobeList, AtStepSevenTheListShowsNothingThenThePartsItemsWithBadgesAndTheWornHighlight) {
    GameManager* gm = OpenAt(7, 7, [] { GameData::SetCharacterPart(0, 0, "EY2"); });
    ASSERT_NE(gm, nullptr);
    const auto& catalogue = Data::CharacterData::Shared();
    const int count = catalogue.ItemCount(0);
    EXPECT_EQ(gm->itemScroller->TotalItem(), count + 1);
    // Rounds up to full rows of four, counting the nothing cell: 10 items make 11 cells, and (11 +
    // 3) / 4 gives 3 rows.
    EXPECT_EQ(gm->itemScroller->TotalRow(), (count + 1 + 3) / 4);
    auto items = game->world->FindObjectsOfType<Item>();
    EXPECT_EQ(static_cast<int>(items.size()), count + 1) << "every cell in view, none past the end";
    for (Item* item : items) {
        SCOPED_TRACE("cell " + std::to_string(item->ItemId()));
        const int c = item->ItemId();
        // Shifts past the nothing cell, which has no catalogue entry and uses a fixed icon name.
        const std::string icon = c == 0 ? "icon_null" : catalogue.data[0].data[static_cast<size_t>(c - 1)].icon;
        EXPECT_EQ(item->IconName(), icon);
        // The name alone could be right while the picture is missing, so the sprite really set on
        // the image is checked as well.
        EXPECT_EQ(item->itemIcon->sprite ? item->itemIcon->sprite->Name() : "", icon);
        const Data::UnlockType type = c == 0 ? Data::UnlockType::Unlocked : catalogue.data[0].data[static_cast<size_t>(c - 1)].unlockedType;
        const bool locked = type != Data::UnlockType::Unlocked;
        EXPECT_EQ(item->iconUnlock->GetGameObject().ActiveSelf(), locked);
        if (locked) {
            // Any locked type other than a rewarded video is expected to carry the heart.
            EXPECT_EQ(item->iconUnlock->sprite, type == Data::UnlockType::RewardedAd ? item->iconAd : item->iconHeart);
            // A heart item's badge says its price; the video mark says nothing.
            const bool priced = type == Data::UnlockType::Heart;
            EXPECT_EQ(item->badgePrice->GetGameObject().ActiveSelf(), priced);
            if (priced) {
                EXPECT_EQ(item->badgePrice->text, std::to_string(catalogue.data[0].data[static_cast<size_t>(c - 1)].price));
            }
        }
        // Tested on every cell, so a second highlight fails as surely as a missing one. The seeded
        // "EY2" belongs to cell 2.
        EXPECT_EQ(Highlighted(*item), c == 2);
    }
}

TEST_F(WardrobeList, TheWornItemIsHighlightedAndADefaultOrNothingHighlightsTheNothingCell) {
    struct Row {
        int step;
        const char* worn;
        int cell;  // highlighted
    };
    const int hair = 2;  // the second hair of the catalogue
    // Worn parts are stored in upper case, so the catalogue icon is converted before it is seeded.
    // The string is a named local because a row below keeps a pointer into it.
    const std::string hairId = Data::CharacterData::Upper(InfoOf(4, hair).icon);
    for (const Row& r : {Row{7, "ZUX", 0}, Row{7, "", 0}, Row{7, "EY_NORMAL_1", 0}, Row{8, "EB0", 0},
                         Row{11, "FH_NORMAL0_TRUOC", 0}, Row{11, hairId.c_str(), hair}}) {
        SCOPED_TRACE(std::string(r.worn) + " at step " + std::to_string(r.step));
        // Parts follow the dressing steps from step 7 on: step 7 is part 0, step 8 is part 1 and
        // step 11 is part 4, the part the hair id was taken from.
        OpenAt(r.step, r.step, [&r] { GameData::SetCharacterPart(0, r.step - 7, r.worn); });
        auto items = game->world->FindObjectsOfType<Item>();
        // Without any cells the loop below would check nothing and pass.
        ASSERT_FALSE(items.empty());
        for (Item* item : items) EXPECT_EQ(Highlighted(*item), item->ItemId() == r.cell) << "cell " << item->ItemId();
    }
}

TEST_F(WardrobeList, TappingAnOwnedItemStoresItDressesTheRigMovesTheHighlightAndBringsNextIn) {
    GameManager* gm = OpenAt(7, 7);
    // 225 is the button's x while it waits off to the side and -100 its x once slid in. Checking
    // the start shows that the tap is what brings it.
    ASSERT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
    Item* item = Cell<Item>(2);
    ASSERT_NE(item, nullptr);
    // Taken before the tap, so the expected id comes from what the cell offered and not from what
    // was stored afterwards.
    const std::string id = Data::CharacterData::Upper(item->IconName());
    ASSERT_TRUE(Tap(item->GetGameObject()));
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), id);
    // Searches within the skin name, as the test relies on the id being part of it and not on the
    // full name.
    EXPECT_NE(gm->character->Skins()[0].find(id), std::string::npos) << gm->character->Skins()[0];
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, -100.0f);
    for (Item* other : game->world->FindObjectsOfType<Item>()) {
        EXPECT_EQ(Highlighted(*other), other->ItemId() == 2) << "cell " << other->ItemId();
    }

    // The nothing cell stores the empty part and shows the part's default.
    ASSERT_TRUE(Tap(Cell<Item>(0)->GetGameObject()));
    // Choosing nothing is stored as an empty string, not as the id of the default part, and the
    // earlier id must be gone from the rig too.
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), "");
    EXPECT_EQ(gm->character->Skins()[0].find(id), std::string::npos) << gm->character->Skins()[0];
    EXPECT_TRUE(Highlighted(*Cell<Item>(0)));
    EXPECT_FALSE(Highlighted(*Cell<Item>(2)));
    EXPECT_NE(Analytics().find("ICON_NULL"), std::string::npos) << "the nothing cell's use is logged";
}

TEST_F(WardrobeList, AHeartItemIsBoughtInOneTransactionOnlyWithEnoughHearts) {
    const auto& catalogue = Data::CharacterData::Shared();
    int cell = 0;
    // The `cell == 0` condition ends the search at the first heart item.
    for (size_t i = 0; i < catalogue.data[0].data.size() && cell == 0; ++i) {
        if (catalogue.data[0].data[i].unlockedType == Data::UnlockType::Heart) cell = static_cast<int>(i) + 1;
    }
    ASSERT_GT(cell, 0);
    const Data::CharacterDataInfo& info = catalogue.data[0].data[static_cast<size_t>(cell - 1)];
    const std::string lower = Data::CharacterData::Lower(info.icon);
    struct Row {
        int hearts;
        bool bought;
    };
    // The rows sit on both sides of the limit: one heart short must fail, the exact price must
    // succeed and leave 0, and 25 above the price must leave 25.
    for (const Row& r : {Row{info.price - 1, false}, Row{info.price, true}, Row{info.price + 25, true}}) {
        SCOPED_TRACE("hearts " + std::to_string(r.hearts));
        GameManager* gm = OpenAt(7, 7, [&r] { GameData::SetHeart(r.hearts); });
        int heartEvents = 0;
        bool unlockedWhenHeartsChanged = false;
        // Added after OpenAt, so the seeding of the hearts is not counted. It asks for the unlock
        // from inside the event: if hearts were taken and announced before the item was stored,
        // the flag would stay false.
        auto listener = GameData::OnHeartChanged.Add([&] {
            ++heartEvents;
            unlockedWhenHeartsChanged = GameData::GetItemUnlocked(0, lower, Data::UnlockType::Heart);
        });
        // Remembered before the tap, because a purchase that fails must leave exactly this part
        // worn.
        const std::string worn = GameData::GetCharacterPart(0, 0);
        Item* item = Cell<Item>(cell);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->iconUnlock->GetGameObject().ActiveSelf());
        ASSERT_TRUE(Tap(item->GetGameObject()));
        EXPECT_EQ(heartEvents, 0) << "nothing is paid before the claim";
        // The tap on a heart item just asks; the payment is made by the popup's claim button.
        ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
        game->Frames(20);
        // The callback holds references to locals of this loop pass, so it has to be removed
        // before they go out of scope.
        GameData::OnHeartChanged.Remove(listener);
        EXPECT_EQ(GameData::Heart(), r.bought ? r.hearts - info.price : r.hearts);
        EXPECT_EQ(GameData::GetItemUnlocked(0, lower, Data::UnlockType::Heart), r.bought);
        if (r.bought) {
            EXPECT_EQ(GameData::GetCharacterPart(0, 0), Data::CharacterData::Upper(info.icon));
        } else {
            EXPECT_EQ(GameData::GetCharacterPart(0, 0), worn);
        }
        EXPECT_EQ(heartEvents, r.bought ? 1 : 0);
        EXPECT_EQ(unlockedWhenHeartsChanged, r.bought) << "hearts and the unlock land together";
        // Uses the cell pointer from before the purchase, so the view on screen must have been
        // updated in place.
        EXPECT_EQ(item->iconUnlock->GetGameObject().ActiveSelf(), !r.bought);
        EXPECT_EQ(item->GetUnlockType(), r.bought ? Data::UnlockType::Unlocked : Data::UnlockType::Heart);
        EXPECT_EQ(Highlighted(*item), r.bought);
        EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, r.bought ? -100.0f : 225.0f);
    }
}

TEST_F(WardrobeList, APurchaseTheStoreRefusesChangesNothingVisible) {
    const auto& catalogue = Data::CharacterData::Shared();
    int cell = 0;
    for (size_t i = 0; i < catalogue.data[0].data.size() && cell == 0; ++i) {
        if (catalogue.data[0].data[i].unlockedType == Data::UnlockType::Heart) cell = static_cast<int>(i) + 1;
    }
    ASSERT_GT(cell, 0);
    const Data::CharacterDataInfo& info = catalogue.data[0].data[static_cast<size_t>(cell - 1)];
    const std::string lower = Data::CharacterData::Lower(info.icon);
    // Five hearts more than needed, so lack of hearts cannot be the reason the purchase fails.
    GameManager* gm = OpenAt(7, 7, [&info] { GameData::SetHeart(info.price + 5); });
    // Comes after OpenAt, which deletes and recreates the folder with the database. The refusal
    // names the unlock's key and not the hearts, so an unchanged heart count shows that the two
    // writes stand or fall together.
    RefuseWrites(dir + "/settings.db", "ItemUnlocked_0_" + lower);
    int heartEvents = 0;
    auto listener = GameData::OnHeartChanged.Add([&] { ++heartEvents; });
    const std::string worn = GameData::GetCharacterPart(0, 0);
    Item* item = Cell<Item>(cell);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(Tap(item->GetGameObject()));
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    game->Frames(20);
    GameData::OnHeartChanged.Remove(listener);
    EXPECT_EQ(GameData::Heart(), info.price + 5);
    auto open = game->world->FindObjectsOfType<UiPopup::UiConfirmation>();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(open[0]->IsOpen()) << "a refused purchase leaves the popup open";
    EXPECT_FALSE(GameData::GetItemUnlocked(0, lower, Data::UnlockType::Heart));
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), worn) << "not worn";
    // Listeners must not hear of a payment that was not kept, or a heart counter on screen would
    // be told of a change that never happened.
    EXPECT_EQ(heartEvents, 0);
    EXPECT_TRUE(item->iconUnlock->GetGameObject().ActiveSelf()) << "still shown locked";
    EXPECT_EQ(item->GetUnlockType(), Data::UnlockType::Heart);
    EXPECT_FALSE(Highlighted(*item));
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f) << "the next button stays out";
    std::ifstream events(dir + "/analytics.jsonl");
    const std::string sent((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sent.find("USE_ITEM"), std::string::npos) << "no use-item event";
}

TEST_F(WardrobeList, AVideoItemIsGrantedForAWatchedVideoOnlyAndAtOnceWhileVideosAreOff) {
    const int cell = FirstCellOf(0, Data::UnlockType::RewardedAd);
    ASSERT_GT(cell, 0);
    const std::string icon = InfoOf(0, cell).icon;
    struct Row {
        const char* ads;
        bool videosOn;
        bool granted;
    };
    // Three cases: a video that pays out, a video watched to its end that gives no reward, and
    // videos switched off, where a tap grants the item at once.
    for (const Row& r : {Row{R"({"availableAfter": 0, "duration": 1})", true, true},
                         Row{R"({"availableAfter": 0, "duration": 1, "reward": "none"})", true, false},
                         Row{"", false, true}}) {
        SCOPED_TRACE(std::string(r.ads) + (r.videosOn ? " videos on" : " videos off"));
        // Assigned on every pass, so the settings of the row before do not linger; the last row's
        // empty text means no settings file.
        adsJson = r.ads;
        const bool off = !r.videosOn;
        // The switch is set in the seed because AdsManager belongs to the started world, and it
        // must be off before the cells are built so that they leave out the video mark.
        GameManager* gm = OpenAt(7, 7, [off] {
            if (off) Plugins::AdsManager::Instance()->configShowRewardedAd = 0;
        });
        const std::string worn = GameData::GetCharacterPart(0, 0);
        Item* item = Cell<Item>(cell);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(BadgeShown(*item), r.videosOn) << "no video mark while videos are off";
        // Holds in the last row too: the badge is hidden there, yet its sprite is still the video
        // mark.
        EXPECT_EQ(item->iconUnlock->sprite, item->iconAd);
        ASSERT_TRUE(Tap(item->GetGameObject()));
        if (r.videosOn) {
            EXPECT_EQ(GameData::GetCharacterPart(0, 0), worn) << "nothing before the video's end";
            // Lets the video run out before its close button is pressed; at the 60 frames a second
            // used by the drag test, this is one and a half seconds.
            game->Frames(90);
            ASSERT_TRUE(game->Click("OnCloseVideoButton"));
            game->Frames(3);
        }
        EXPECT_EQ(GameData::GetItemUnlocked(0, Data::CharacterData::Lower(icon), Data::UnlockType::RewardedAd), r.granted);
        EXPECT_EQ(GameData::GetCharacterPart(0, 0), r.granted ? Data::CharacterData::Upper(icon) : worn);
        // Looked up again instead of reusing the pointer from before the video, so the checks read
        // the cell that is in the list now.
        item = Cell<Item>(cell);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetUnlockType(), r.granted ? Data::UnlockType::Unlocked : Data::UnlockType::RewardedAd);
        // Two things hide the mark: videos being off, or the item now being owned. It stays just
        // for the unrewarded video.
        EXPECT_EQ(BadgeShown(*item), r.videosOn && !r.granted);
        EXPECT_EQ(Highlighted(*item), r.granted);
        EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, r.granted ? -100.0f : 225.0f);
    }
}

TEST_F(WardrobeList, AHeartItemBoughtForOneCharacterIsOwnedByEveryOther) {
    const int cell = FirstCellOf(0, Data::UnlockType::Heart);
    ASSERT_GT(cell, 0);
    const int price = InfoOf(0, cell).price;
    // Seeding exactly the price makes the later check for 0 hearts a proof that the purchase went
    // through.
    OpenAt(7, 7, [price] { GameData::SetHeart(price); });
    ASSERT_TRUE(Tap(Cell<Item>(cell)->GetGameObject()));
    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    game->Frames(30);
    ASSERT_EQ(GameData::Heart(), 0);

    // The next character, in her own makeover.
    GameData::SetLevel(1);
    GameData::SetCurrentStep(1, 7);
    GameData::SetStep(1, 7);
    // The scene is reloaded in the same world. OpenAt would wipe the data folder, and the
    // ownership under test with it.
    game->world->Scenes().LoadScene(Scenes::kPlay);
    game->Frames(60);
    ASSERT_EQ(GameManager::Instance()->character->CharacterId, 1);
    Item* item = Cell<Item>(cell);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(BadgeShown(*item));
    EXPECT_EQ(item->GetUnlockType(), Data::UnlockType::Unlocked);
    EXPECT_FALSE(Highlighted(*item)) << "owned, not worn";
    // One tap is enough this time; no claim follows, since the item is already owned.
    ASSERT_TRUE(Tap(item->GetGameObject()));
    EXPECT_EQ(GameData::GetCharacterPart(1, 0), Data::CharacterData::Upper(InfoOf(0, cell).icon));
}

TEST_F(WardrobeList, AClaimAfterTheListMovedOnUnlocksAndDressesTheItemThatAskedForIt) {
    // Blush (step 9) is bought; before the claim the player has gone on to the mouth, whose list
    // now fills the same buttons.
    const int cell = FirstCellOf(2, Data::UnlockType::Heart);
    ASSERT_GT(cell, 0);
    // The mouth list must be long enough to have a cell with the same id, or there would be no
    // shared button that could be mixed up.
    ASSERT_LE(cell, Data::CharacterData::Shared().ItemCount(3));
    const Data::CharacterDataInfo& blush = InfoOf(2, cell);
    const Data::CharacterDataInfo& mouth = InfoOf(3, cell);
    // Opens on blush with step 10 already set as the highest. The hearts cover the blush exactly,
    // so the claim must bring them to 0.
    GameManager* gm = OpenAt(9, 10, [&blush] { GameData::SetHeart(blush.price); });
    const std::string mouthWorn = GameData::GetCharacterPart(0, 3);
    ASSERT_TRUE(Tap(Cell<Item>(cell)->GetGameObject()));
    // Called directly instead of tapped, because the confirmation for the blush is still open and
    // has to stay open until the claim.
    gm->OnNextButton();
    game->Frames(40);
    ASSERT_EQ(gm->Step(), 10);
    Item* now = Cell<Item>(cell);
    ASSERT_NE(now, nullptr);
    ASSERT_EQ(now->PartId(), 3) << "the button shows the mouth now";
    // The mouth's badge is noted before the claim, so the comparison afterwards works whatever
    // type this mouth item has.
    const bool mouthBadge = BadgeShown(*now);

    ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
    game->Frames(30);
    EXPECT_EQ(GameData::Heart(), 0);
    // Everything lands on part 2, which asked, although the cell itself belongs to part 3 by now.
    EXPECT_TRUE(GameData::GetItemUnlocked(2, Data::CharacterData::Lower(blush.icon), Data::UnlockType::Heart));
    EXPECT_EQ(GameData::GetCharacterPart(0, 2), Data::CharacterData::Upper(blush.icon));
    EXPECT_NE(gm->character->Skins()[2].find(Data::CharacterData::Upper(blush.icon)), std::string::npos) << gm->character->Skins()[2];
    // The mouth keeps its state.
    EXPECT_EQ(GameData::GetCharacterPart(0, 3), mouthWorn);
    // The mouth item counts as unlocked here exactly when the catalogue gives it away; the claim
    // must not have added an unlock.
    EXPECT_EQ(GameData::GetItemUnlocked(3, Data::CharacterData::Lower(mouth.icon), mouth.unlockedType),
              mouth.unlockedType == Data::UnlockType::Unlocked);
    EXPECT_EQ(BadgeShown(*now), mouthBadge);
    EXPECT_FALSE(Highlighted(*now));
}

TEST_F(WardrobeList, ADragScrollsTheItemListToItsLastRowWhereverTheFingerGoesDown) {
    // Blush has four rows; the finger goes down between two cells or on one, and no cell is chosen.
    for (float x : {540.0f, 405.0f}) {
        SCOPED_TRACE("finger down at x " + std::to_string(x));
        GameManager* gm = OpenAt(9, 9);
        Engine::ListView* list = gm->itemScroller->scroller.Get();
        ASSERT_EQ(list->NumberOfCells(), 4);
        // Needed for the final check to mean anything: with nothing to scroll, position 0 would
        // already equal the end.
        ASSERT_GT(list->ScrollSize(), 0.0f);
        const std::string worn = GameData::GetCharacterPart(0, 2);
        Engine::Canvas::UpdateAllLayouts();
        // The top edge of the list's panel, measured before the drag, as the upper limit for the
        // last row. Reference y grows downwards.
        const float top = Engine::UiQuery::ScreenRect(gm->scrollerParent->GetGameObject())->y;
        // As the script's `drag 540 1600 540 1150 0.5`: down, a move a frame for 0.5 s, up.
        const Engine::Vector2 from{x, 1600.0f}, to{x, 1150.0f};
        Engine::Input::PushPress(Engine::Canvas::ReferenceToScreen(from));
        game->world->Step();
        for (int i = 1; i <= 30; ++i) {
            // Moves 15 units a frame, 450 in all: the first move is at y 1585, the fifteenth at
            // 1375 and the last at 1150.
            Engine::Input::PushMove(Engine::Canvas::ReferenceToScreen(from + (to - from) * (static_cast<float>(i) / 30.0f)));
            game->world->Step();
        }
        Engine::Input::PushRelease(Engine::Canvas::ReferenceToScreen(to));
        game->world->Step();
        // Gives the list time to come to rest after the finger lifts.
        game->Frames(60);
        EXPECT_NEAR(list->ScrollPosition(), list->ScrollSize(), 1.0f);
        // The scroll has moved the rows, so the layout is refreshed before the last row, index 3
        // of four, is measured.
        Engine::Canvas::UpdateAllLayouts();
        ASSERT_NE(list->GetCellViewAtDataIndex(3), nullptr);
        const auto last = Engine::UiQuery::ScreenRect(list->GetCellViewAtDataIndex(3)->GetGameObject());
        ASSERT_TRUE(last);
        EXPECT_GT(last->y, top);
        EXPECT_LE(last->y + last->height, Engine::Canvas::ReferenceHeight() + 1.0f) << "the last row is in sight";
        // The drag that began on a cell must not count as a tap on it when the finger lifts.
        EXPECT_EQ(GameData::GetCharacterPart(0, 2), worn);
    }
}

TEST_F(WardrobeList, AtStepTwentyOneChoosingAnOwnedBackgroundShowsItAndBringsNextIn) {
    const auto& catalogue = Data::CharacterData::Shared();
    GameManager* gm = OpenAt(21, 21);
    auto* scroller = gm->bgScroller;
    auto* hud = UiPopup::UiGame::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(scroller->TotalItem(), static_cast<int>(catalogue.bgUi.size()));
    // -1 stands for no background chosen; 0 cannot, as it is a real background.
    EXPECT_EQ(hud->bgItem, -1);
    std::vector<std::pair<int, int>> raised;
    hud->OnBgItemSelected.Add([&](int packId, int itemId) { raised.emplace_back(packId, itemId); });
    Engine::SpriteRenderer* backdrop = hud->Background();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_EQ(backdrop->GetGameObject().Name(), "Background");
    ASSERT_EQ(backdrop->GetGameObject().GetScene(), game->world->Scenes().ActiveScene()) << "the play scene's backdrop";
    // The starting backdrop may have no sprite, so an empty name stands in and the later
    // comparison works either way.
    const std::string startBackdrop = backdrop->sprite ? backdrop->sprite->Name() : "";
    int owned = -1, locked = -1;
    for (BgCellView* cell : game->world->FindObjectsOfType<BgCellView>()) {
        const int i = cell->ItemId();
        EXPECT_EQ(cell->bgIcon->sprite->Name(), catalogue.bgUi[static_cast<size_t>(i)]);
        EXPECT_EQ(cell->bgFrame->sprite, cell->normalFrame) << "nothing chosen yet";
        // Thumbnails in `bgUi` and entries of part 14 share one index, and unlike the item list
        // there is no nothing cell to shift by.
        const bool isOwned = catalogue.data[14].data[static_cast<size_t>(i)].unlockedType == Data::UnlockType::Unlocked;
        EXPECT_EQ(cell->iconType->GetGameObject().ActiveSelf(), !isOwned);
        // The one mark of a locked background is the padlock, whatever its catalogue type.
        if (!isOwned) {
            EXPECT_EQ(cell->iconType->sprite, cell->lock) << "cell " << i;
        }
        EXPECT_FALSE(cell->chosenFrame->GetGameObject().ActiveSelf());
        // Background 0, the plain room, is passed over because the chosen one must have an effect
        // to check. The `owned < 0` test keeps the first match.
        if (isOwned && i > 0 && owned < 0) owned = i;
        if (!isOwned && locked < 0) locked = i;
    }
    ASSERT_GE(owned, 0);
    ASSERT_GE(locked, 0);

    // A tap on a locked one changes nothing but answers: the tile shakes, the touch sound plays and
    // the note shows for a moment, then all is still again.
    Core::SoundManager* sound = Core::SoundManager::Instance();
    // Silences any touch sound still playing, so that hearing it below can be due to this tap
    // alone.
    sound->StopSound(Core::SFX::Touch);
    BgCellView* lockedCell = Cell<BgCellView>(locked);
    float swing = 0.0f;
    bool noteSeen = false, touched = false;
    // The answer is brief, so it is sampled each frame and latched: sound and note stay true once
    // seen, and `swing` keeps the largest tilt to either side, so angles of 2 and -3 leave 3.
    ASSERT_TRUE(Tap(lockedCell->GetGameObject(), [&] {
        touched = touched || sound->IsPlaying(Core::SFX::Touch);
        swing = std::max(swing, std::abs(lockedCell->GetTransform().LocalRotation()));
        noteSeen = noteSeen || Engine::UiQuery::IsVisible(lockedCell->lockedNote->GetGameObject());
    }));
    EXPECT_TRUE(touched);
    EXPECT_TRUE(noteSeen);
    EXPECT_EQ(lockedCell->lockedNote->GetGameObject().FindChild("Label")->GetComponent<Engine::UiText>()->text, "Locked");
    // Waits out the shake and the note before checking that the tile is back upright and the note
    // gone.
    game->Frames(90);
    EXPECT_GT(swing, 0.5f);
    EXPECT_LE(swing, BgCellView::kShakeDegrees);
    EXPECT_FALSE(lockedCell->ShowingLocked());
    EXPECT_FLOAT_EQ(lockedCell->GetTransform().LocalRotation(), 0.0f);
    EXPECT_FALSE(lockedCell->lockedNote->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud->bgItem, -1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(backdrop->sprite ? backdrop->sprite->Name() : "", startBackdrop);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
    EXPECT_FLOAT_EQ(gm->previousStepButton->AnchoredPosition().x, -225.0f);
    EXPECT_FALSE(GameData::GetItemUnlocked(14, Data::CharacterData::Lower(catalogue.bgUi[static_cast<size_t>(locked)]),
                                           catalogue.data[14].data[static_cast<size_t>(locked)].unlockedType));

    ASSERT_TRUE(Tap(Cell<BgCellView>(owned)->GetGameObject()));
    EXPECT_EQ(hud->bgItem, owned);
    const int packId = catalogue.data[14].data[static_cast<size_t>(owned)].packId;
    // Compares the whole list, so this also fails if the choice is announced twice or the earlier
    // tap on the locked cell announced anything.
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{packId, owned}}));
    ASSERT_GT(packId, 0) << "the first owned background past the plain room has an effect";
    // Pack ids count from 1 and effects from 0, so pack 1 is `bgFx[0]`. The check that the id is
    // above 0 keeps this index from wrapping.
    EXPECT_TRUE(hud->bgFx[static_cast<size_t>(packId - 1)]->ActiveSelf()) << "the HUD switched its effect on";
    ASSERT_NE(backdrop->sprite, nullptr);
    // The backdrop uses the full picture's name from part 14, not the thumbnail's name from
    // `bgUi`.
    EXPECT_EQ(backdrop->sprite->Name(), catalogue.data[14].data[static_cast<size_t>(owned)].icon);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, -100.0f);
    for (BgCellView* cell : game->world->FindObjectsOfType<BgCellView>()) {
        // An equality for each cell: the chosen one must have the frame and the others must not.
        EXPECT_EQ(cell->bgFrame->sprite == cell->selectedFrame, cell->ItemId() == owned) << "cell " << cell->ItemId();
        // The chosen one's rim lies over its thumbnail, so it shows as clearly as the worn item's.
        EXPECT_EQ(Engine::UiQuery::IsVisible(cell->chosenFrame->GetGameObject()), cell->ItemId() == owned) << "cell " << cell->ItemId();
    }
    const BgCellView* chosen = Cell<BgCellView>(owned);
    const Engine::Rect rim = *Engine::UiQuery::ScreenRect(chosen->chosenFrame->GetGameObject());
    const Engine::Rect picture = *Engine::UiQuery::ScreenRect(chosen->bgIcon->GetGameObject());
    EXPECT_FLOAT_EQ(picture.width, 260.0f);
    EXPECT_FLOAT_EQ(picture.height, 450.0f);
    // The rim must stick out past the picture on the left and on the right.
    EXPECT_LT(rim.x, picture.x);
    EXPECT_GT(rim.x + rim.width, picture.x + picture.width);
    // Among siblings the later one is drawn on top, so the rim needs the higher index.
    EXPECT_GT(chosen->chosenFrame->GetGameObject().GetTransform().SiblingIndex(), chosen->bgIcon->GetGameObject().GetTransform().SiblingIndex())
        << "drawn over the picture";
}

TEST_F(WardrobeList, RowsHoldFourCellsAndHideTheButtonsPastTheLastCell) {
    GameManager* gm = OpenAt(7, 7);
    struct Row {
        int items, rows;
    };
    // The item count leaves out the nothing cell, so rows change one item before a multiple of
    // four is passed: 3 items are 4 cells in 1 row, 4 items are 5 cells in 2 rows, and 0 items
    // still need a row.
    for (const Row& r : {Row{0, 1}, Row{2, 1}, Row{3, 1}, Row{4, 2}, Row{7, 2}, Row{8, 3}, Row{10, 3}}) {
        SCOPED_TRACE("items " + std::to_string(r.items));
        // Clears what the row before left, so that the counts below belong to this list alone.
        gm->itemScroller->ClearData();
        gm->itemScroller->Init(r.items, 7);
        game->Frames(1);
        EXPECT_EQ(gm->itemScroller->TotalRow(), r.rows);
        EXPECT_EQ(static_cast<int>(game->world->FindObjectsOfType<ScrollView::ItemCellView>().size()), r.rows);
        std::vector<int> shown;
        for (Item* item : game->world->FindObjectsOfType<Item>()) shown.push_back(item->ItemId());
        // The search order of the cells is not relied on, so ids are sorted before the comparison.
        // With 10 items, three rows have twelve buttons, and the result must be 0 to 10 with the
        // twelfth button absent.
        std::sort(shown.begin(), shown.end());
        std::vector<int> want(static_cast<size_t>(r.items + 1));
        std::iota(want.begin(), want.end(), 0);
        EXPECT_EQ(shown, want);
    }
}

TEST_F(WardrobeList, BackFromTheBackgroundsTheItemListFollowsTheChoiceAgain) {
    GameManager* gm = OpenAt(21, 21);
    ASSERT_TRUE(gm->bgScroller->GetGameObject().ActiveSelf());
    gm->OnPreviousButton();
    game->Frames(60);
    ASSERT_EQ(gm->Step(), 20);
    ASSERT_TRUE(gm->itemScroller->GetGameObject().ActiveSelf());
    EXPECT_TRUE(game->world->FindObjectsOfType<BgCellView>().empty()) << "the hidden list keeps no cells";
    int raised = 0;
    auto& selected = UiPopup::UiGame::Instance()->OnItemSelected;
    // Counts how often one tap is announced. A list that subscribed or forwarded twice after the
    // way back would show up as 2.
    auto counter = selected.Add([&](int) { ++raised; });
    ASSERT_TRUE(Tap(Cell<Item>(1)->GetGameObject()));
    selected.Remove(counter);
    EXPECT_EQ(raised, 1);
    // Step 20 dresses part 13, by the same offset of 7 as the earlier steps.
    EXPECT_EQ(GameData::GetCharacterPart(0, 13), Data::CharacterData::Upper(Cell<Item>(1)->IconName()));
    for (Item* item : game->world->FindObjectsOfType<Item>()) {
        EXPECT_EQ(Highlighted(*item), item->ItemId() == 1) << "cell " << item->ItemId();
    }
}

TEST_F(WardrobeList, BackToTheLastDressingStepAndOnAgainTheChosenBackgroundStaysHighlighted) {
    const auto& catalogue = Data::CharacterData::Shared();
    GameManager* gm = OpenAt(21, 21);
    int owned = -1;
    // Starts at 1 to leave out the plain room, and stops at the first owned background.
    for (size_t i = 1; i < catalogue.bgUi.size() && owned < 0; ++i) {
        if (catalogue.data[14].data[i].unlockedType == Data::UnlockType::Unlocked) owned = static_cast<int>(i);
    }
    ASSERT_GT(owned, 0);
    ASSERT_TRUE(Tap(Cell<BgCellView>(owned)->GetGameObject()));
    gm->OnPreviousButton();
    game->Frames(60);
    ASSERT_EQ(gm->Step(), 20);
    gm->OnNextButton();  // the last dressing step completes; okay brings the backgrounds back
    game->Frames(30);
    ASSERT_TRUE(game->Click("UiGame::OnOkayButton"));
    game->Frames(60);
    ASSERT_EQ(gm->Step(), 21);
    // Fetched after the return, since the list was hidden in between and its earlier cells are
    // gone. The highlight therefore has to come from the remembered choice.
    auto cells = game->world->FindObjectsOfType<BgCellView>();
    ASSERT_FALSE(cells.empty());
    for (BgCellView* cell : cells) {
        EXPECT_EQ(cell->bgFrame->sprite == cell->selectedFrame, cell->ItemId() == owned) << "cell " << cell->ItemId();
        // The padlocks are checked as well, because refilled cells must get their lock state anew
        // along with the highlight.
        const bool isOwned = catalogue.data[14].data[static_cast<size_t>(cell->ItemId())].unlockedType == Data::UnlockType::Unlocked;
        EXPECT_EQ(cell->iconType->GetGameObject().ActiveSelf(), !isOwned) << "cell " << cell->ItemId();
    }
}
