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
#include "RefuseWrites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/characters/Character.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiConfirmation.h"
#include "game/screens/UiGame.h"
#include "game/wardrobe/ItemCellView.h"
#include "game/wardrobe/ItemScroller.h"

using Controller::GameManager;
using Data::GameData;
using ScrollView::BgCellView;
using ScrollView::Item;

namespace {

class WardrobeList : public ScenarioTest {
protected:
    // Starts a run on an empty data folder, stores `seed`, opens the play scene at `step` (resuming there) and lets
    // the panel slide up.
    GameManager* OpenAt(int step, int highest, const std::function<void()>& seed = {}) {
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        GameWorld& g = Start();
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
        for (T* c : game->world->template FindObjectsOfType<T>()) {
            if (c->ItemId() == id) return c;
        }
        return nullptr;
    }
    // A finger tap on the centre of `obj`; false when something else would take it.
    bool Tap(const Engine::GameObject& obj) {
        Engine::Canvas::UpdateAllLayouts();
        auto rect = Engine::UiQuery::ScreenRect(obj);
        if (!rect) return false;
        Engine::Vector2 c = rect->Center();
        if (Engine::UiQuery::ClickReceiverAt(c) != &obj) return false;
        Engine::Vector2 s = Engine::Canvas::ReferenceToScreen(c);
        Engine::Input::PushPress(s);
        game->world->Step();
        Engine::Input::PushRelease(s);
        game->world->Step();
        game->Frames(20);  // the next button's slide
        return true;
    }
    static bool Highlighted(const Item& item) { return item.itemImage->sprite == item.selected; }
};

}  // namespace

TEST_F(WardrobeList, AtStepSevenTheListShowsNothingThenThePartsItemsWithBadgesAndTheWornHighlight) {
    GameManager* gm = OpenAt(7, 7, [] { GameData::SetCharacterPart(0, 0, "EY2"); });
    ASSERT_NE(gm, nullptr);
    const auto& catalogue = Data::CharacterData::Shared();
    const int count = catalogue.ItemCount(0);
    EXPECT_EQ(gm->itemScroller->TotalItem(), count + 1);
    EXPECT_EQ(gm->itemScroller->TotalRow(), (count + 1 + 3) / 4);
    auto items = game->world->FindObjectsOfType<Item>();
    EXPECT_EQ(static_cast<int>(items.size()), count + 1) << "every cell in view, none past the end";
    for (Item* item : items) {
        SCOPED_TRACE("cell " + std::to_string(item->ItemId()));
        const int c = item->ItemId();
        const std::string icon = c == 0 ? "icon_null" : catalogue.data[0].data[static_cast<size_t>(c - 1)].icon;
        EXPECT_EQ(item->IconName(), icon);
        EXPECT_EQ(item->itemIcon->sprite ? item->itemIcon->sprite->Name() : "", icon);
        const Data::UnlockType type = c == 0 ? Data::UnlockType::Unlocked : catalogue.data[0].data[static_cast<size_t>(c - 1)].unlockedType;
        const bool locked = type != Data::UnlockType::Unlocked;
        EXPECT_EQ(item->iconUnlock->GetGameObject().ActiveSelf(), locked);
        if (locked) {
            EXPECT_EQ(item->iconUnlock->sprite, type == Data::UnlockType::RewardedAd ? item->iconAd : item->iconHeart);
        }
        EXPECT_EQ(Highlighted(*item), c == 2);
    }
}

TEST_F(WardrobeList, ADefaultOrEmptyWornItemHighlightsTheNothingCell) {
    for (const char* worn : {"", "EY_NORMAL_1", "ZUX"}) {
        SCOPED_TRACE(worn);
        OpenAt(7, 7, [worn] { GameData::SetCharacterPart(0, 0, worn); });
        ASSERT_NE(Cell<Item>(0), nullptr);
        EXPECT_TRUE(Highlighted(*Cell<Item>(0)));
        EXPECT_FALSE(Highlighted(*Cell<Item>(1)));
    }
}

TEST_F(WardrobeList, TappingAnOwnedItemStoresItDressesTheRigMovesTheHighlightAndBringsNextIn) {
    GameManager* gm = OpenAt(7, 7);
    ASSERT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
    Item* item = Cell<Item>(2);
    ASSERT_NE(item, nullptr);
    const std::string id = Data::CharacterData::Upper(item->IconName());
    ASSERT_TRUE(Tap(item->GetGameObject()));
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), id);
    EXPECT_NE(gm->character->Skins()[0].find(id), std::string::npos) << gm->character->Skins()[0];
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, -100.0f);
    for (Item* other : game->world->FindObjectsOfType<Item>()) {
        EXPECT_EQ(Highlighted(*other), other->ItemId() == 2) << "cell " << other->ItemId();
    }

    // The nothing cell stores the empty part and shows the part's default.
    ASSERT_TRUE(Tap(Cell<Item>(0)->GetGameObject()));
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), "");
    EXPECT_EQ(gm->character->Skins()[0].find(id), std::string::npos) << gm->character->Skins()[0];
    EXPECT_TRUE(Highlighted(*Cell<Item>(0)));
    EXPECT_FALSE(Highlighted(*Cell<Item>(2)));
}

TEST_F(WardrobeList, AHeartItemIsBoughtInOneTransactionOnlyWithEnoughHearts) {
    const auto& catalogue = Data::CharacterData::Shared();
    int cell = 0;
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
    for (const Row& r : {Row{info.price - 1, false}, Row{info.price, true}, Row{info.price + 25, true}}) {
        SCOPED_TRACE("hearts " + std::to_string(r.hearts));
        GameManager* gm = OpenAt(7, 7, [&r] { GameData::SetHeart(r.hearts); });
        int heartEvents = 0;
        bool unlockedWhenHeartsChanged = false;
        auto listener = GameData::OnHeartChanged.Add([&] {
            ++heartEvents;
            unlockedWhenHeartsChanged = GameData::GetItemUnlocked(0, lower, Data::UnlockType::Heart);
        });
        const std::string worn = GameData::GetCharacterPart(0, 0);
        Item* item = Cell<Item>(cell);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->iconUnlock->GetGameObject().ActiveSelf());
        ASSERT_TRUE(Tap(item->GetGameObject()));
        EXPECT_EQ(heartEvents, 0) << "nothing is paid before the claim";
        ASSERT_TRUE(game->Click("UiConfirmation::OnClaimButton"));
        game->Frames(20);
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
    GameManager* gm = OpenAt(7, 7, [&info] { GameData::SetHeart(info.price + 5); });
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
    EXPECT_EQ(heartEvents, 0);
    EXPECT_TRUE(item->iconUnlock->GetGameObject().ActiveSelf()) << "still shown locked";
    EXPECT_EQ(item->GetUnlockType(), Data::UnlockType::Heart);
    EXPECT_FALSE(Highlighted(*item));
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f) << "the next button stays out";
    std::ifstream events(dir + "/analytics.jsonl");
    const std::string sent((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_EQ(sent.find("USE_ITEM"), std::string::npos) << "no use-item event";
}

TEST_F(WardrobeList, LockedVideoAndDailyItemsOnlyClick) {
    const auto& catalogue = Data::CharacterData::Shared();
    GameManager* gm = OpenAt(7, 7);
    const std::string before = GameData::GetCharacterPart(0, 0);
    const int hearts = GameData::Heart();
    int tapped = 0;
    for (Item* item : game->world->FindObjectsOfType<Item>()) {
        const int c = item->ItemId();
        if (c == 0) continue;
        const Data::UnlockType type = catalogue.data[0].data[static_cast<size_t>(c - 1)].unlockedType;
        if (type != Data::UnlockType::RewardedAd && type != Data::UnlockType::DailyReward) continue;
        ASSERT_TRUE(Tap(item->GetGameObject()));
        ++tapped;
        EXPECT_TRUE(item->iconUnlock->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Highlighted(*item));
    }
    EXPECT_GT(tapped, 0);
    EXPECT_EQ(GameData::GetCharacterPart(0, 0), before);
    EXPECT_EQ(GameData::Heart(), hearts);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);
}

TEST_F(WardrobeList, AtStepTwentyOneChoosingAnOwnedBackgroundShowsItAndBringsNextIn) {
    const auto& catalogue = Data::CharacterData::Shared();
    GameManager* gm = OpenAt(21, 21);
    auto* scroller = gm->bgScroller;
    auto* hud = UiPopup::UiGame::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(scroller->TotalItem(), static_cast<int>(catalogue.bgUi.size()));
    EXPECT_EQ(hud->bgItem, -1);
    std::vector<std::pair<int, int>> raised;
    hud->OnBgItemSelected.Add([&](int packId, int itemId) { raised.emplace_back(packId, itemId); });
    Engine::SpriteRenderer* backdrop = hud->Background();
    ASSERT_NE(backdrop, nullptr);
    ASSERT_EQ(backdrop->GetGameObject().Name(), "Background");
    ASSERT_EQ(backdrop->GetGameObject().GetScene(), game->world->Scenes().ActiveScene()) << "the play scene's backdrop";
    const std::string startBackdrop = backdrop->sprite ? backdrop->sprite->Name() : "";
    int owned = -1, locked = -1;
    for (BgCellView* cell : game->world->FindObjectsOfType<BgCellView>()) {
        const int i = cell->ItemId();
        EXPECT_EQ(cell->bgIcon->sprite->Name(), catalogue.bgUi[static_cast<size_t>(i)]);
        EXPECT_EQ(cell->bgFrame->sprite, cell->normalFrame) << "nothing chosen yet";
        const bool isOwned = catalogue.data[14].data[static_cast<size_t>(i)].unlockedType == Data::UnlockType::Unlocked;
        EXPECT_EQ(cell->iconType->GetGameObject().ActiveSelf(), !isOwned);
        if (isOwned && i > 0 && owned < 0) owned = i;
        if (!isOwned && locked < 0) locked = i;
    }
    ASSERT_GE(owned, 0);
    ASSERT_GE(locked, 0);

    ASSERT_TRUE(Tap(Cell<BgCellView>(locked)->GetGameObject()));
    EXPECT_EQ(hud->bgItem, -1);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(backdrop->sprite ? backdrop->sprite->Name() : "", startBackdrop);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, 225.0f);

    ASSERT_TRUE(Tap(Cell<BgCellView>(owned)->GetGameObject()));
    EXPECT_EQ(hud->bgItem, owned);
    const int packId = catalogue.data[14].data[static_cast<size_t>(owned)].packId;
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{packId, owned}}));
    ASSERT_GT(packId, 0) << "the first owned background past the plain room has an effect";
    EXPECT_TRUE(hud->bgFx[static_cast<size_t>(packId - 1)]->ActiveSelf()) << "the HUD switched its effect on";
    ASSERT_NE(backdrop->sprite, nullptr);
    EXPECT_EQ(backdrop->sprite->Name(), catalogue.data[14].data[static_cast<size_t>(owned)].icon);
    EXPECT_FLOAT_EQ(gm->nextStepButton->AnchoredPosition().x, -100.0f);
    for (BgCellView* cell : game->world->FindObjectsOfType<BgCellView>()) {
        EXPECT_EQ(cell->bgFrame->sprite == cell->selectedFrame, cell->ItemId() == owned) << "cell " << cell->ItemId();
    }
}

TEST_F(WardrobeList, RowsHoldFourCellsAndHideTheButtonsPastTheLastCell) {
    GameManager* gm = OpenAt(7, 7);
    struct Row {
        int items, rows;
    };
    for (const Row& r : {Row{0, 1}, Row{2, 1}, Row{3, 1}, Row{4, 2}, Row{7, 2}, Row{8, 3}, Row{10, 3}}) {
        SCOPED_TRACE("items " + std::to_string(r.items));
        gm->itemScroller->ClearData();
        gm->itemScroller->Init(r.items, 7);
        game->Frames(1);
        EXPECT_EQ(gm->itemScroller->TotalRow(), r.rows);
        EXPECT_EQ(static_cast<int>(game->world->FindObjectsOfType<ScrollView::ItemCellView>().size()), r.rows);
        std::vector<int> shown;
        for (Item* item : game->world->FindObjectsOfType<Item>()) shown.push_back(item->ItemId());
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
    auto counter = selected.Add([&](int) { ++raised; });
    ASSERT_TRUE(Tap(Cell<Item>(1)->GetGameObject()));
    selected.Remove(counter);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(GameData::GetCharacterPart(0, 13), Data::CharacterData::Upper(Cell<Item>(1)->IconName()));
    for (Item* item : game->world->FindObjectsOfType<Item>()) {
        EXPECT_EQ(Highlighted(*item), item->ItemId() == 1) << "cell " << item->ItemId();
    }
}
