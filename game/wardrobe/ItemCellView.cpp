/*
 * Shows a makeover part's items as rows of tiles and carries a tap through to the dressed
 * character. A row's SetData turns list positions into catalogue items, and each tile works out
 * its badge, icon and frame from the stored unlocks and the worn part. A tap on an owned tile goes
 * straight to SelectItem; a heart or video item first waits for the popup or the ad, whose
 * callback reaches Granted and then SelectItem. That answer may arrive after the list has scrolled
 * or moved to another part, so this path is static and works from ids and the icon name.
 */
#include "game/wardrobe/ItemCellView.h"

#include "engine/list/ListView.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/audio/SoundManager.h"
#include "game/characters/Character.h"
#include "game/core/PlayHud.h"
#include "game/core/Popups.h"
#include "game/core/Port.h"
#include "game/core/SceneKit.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/data/Steps.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/wardrobe/DressingHost.h"
#include "game/wardrobe/ItemScroller.h"

namespace ScrollView {
namespace {

using Data::CharacterData;
using Data::UnlockType;

// Stands for wearing nothing. SelectItem compares names with it exactly, lower case included, and
// its upper-case form is the ICON_NULL that the host takes as removing the part.
constexpr const char* kIconNull = "icon_null";

void PlaySound(Core::SFX sfx) {
    if (auto* sound = Core::SoundManager::Instance()) sound->PlaySound(sfx, 1, false);
}

// Icon names are reported in upper case, so taking a part off is logged too, as ICON_NULL.
void LogUseItem(const std::string& icon) {
    if (auto* analytics = Plugins::HandleAnalytics::Instance()) {
        analytics->LogEventWithVersion(Plugins::HandleAnalytics::USE_ITEM, CharacterData::Upper(icon));
    }
}

// The icon's square side: hair is shown larger, the face parts and the glasses mid-sized.
float IconSide(int partId, bool noneCell) {
    // Hair is the one part whose none tile has its own size, 140 against 260. A face part's none
    // tile stays at 180 like its neighbours.
    if (partId == Controller::Steps::kHairPart) return noneCell ? 140.0f : 260.0f;
    // The face parts come before the hair.
    if (partId < Controller::Steps::kHairPart || partId == Controller::Steps::kEyeAccessoryPart) return 180.0f;
    return 140.0f;
}

}  // namespace

std::string Item::IconName() const { return _itemSprite ? _itemSprite->Name() : std::string(kIconNull); }

// The id under which worn parts are stored: that of the character on stage, or the current level
// when there is no host or no character.
int Item::CharacterId() {
    const DressingHost* host = Core::Port<DressingHost>::Get();
    if (Controller::Character* character = host ? host->DressedCharacter() : nullptr) return character->CharacterId;
    return Data::GameData::Level();
}

void Item::SetData(int partId, int itemId, Engine::SpritePtr itemSprite, UnlockType unlockType, int price) {
    // The fields are set first because the calls below read them: IconName uses the sprite,
    // ShowBadge the unlock type and price, InitItem the part and item ids.
    _partId = partId;
    _itemId = itemId;
    _itemSprite = std::move(itemSprite);
    _unlockType = unlockType;
    _price = price;

    const std::string id = CharacterData::Lower(IconName());
    if (Data::GameData::GetItemUnlocked(partId, id, unlockType)) {
        // Once an item is owned its catalogue type no longer matters: a Heart item becomes
        // Unlocked here, so the next tap wears it instead of opening the purchase popup.
        _unlockType = UnlockType::Unlocked;
        if (iconUnlock) iconUnlock->GetGameObject().SetActive(false);
    } else {
        ShowBadge();
    }
    InitItem(_itemSprite);
    // The frame is drawn from what is stored as worn, so a recycled tile does not depend on having
    // heard earlier selection events.
    _data = Data::GameData::GetCharacterPart(CharacterId(), partId);
    OnItemSelected(CharacterData::Shared().Index(_data));
}

// A locked item's badge: the video mark (hidden while videos are switched off, when the item is
// granted at once), or the heart with the price.
void Item::ShowBadge() {
    if (!iconUnlock) return;
    // Whatever is not a video gets the heart picture, DailyReward included, but the price appears
    // for Heart alone.
    const bool video = _unlockType == UnlockType::RewardedAd;
    iconUnlock->sprite = video ? iconAd : iconHeart;
    auto* ads = Plugins::AdsManager::Instance();
    const bool videosOff = ads && ads->configShowRewardedAd == 0;
    iconUnlock->GetGameObject().SetActive(!(video && videosOff));
    iconUnlock->SetNativeSize();
    if (badgePrice) {
        const bool priced = _unlockType == UnlockType::Heart;
        badgePrice->GetGameObject().SetActive(priced);
        if (priced) badgePrice->text = std::to_string(_price);
    }
}

void Item::InitItem(const Engine::SpritePtr& itemSprite) {
    if (!itemIcon) return;
    itemIcon->sprite = itemSprite;
    itemIcon->SetNativeSize();
    // Tile 0 is the none tile. The square set below replaces the native size, and preserveAspect,
    // set in Build, keeps the art from being stretched to it.
    const float side = IconSide(_partId, _itemId == 0);
    Engine::RectTransform::Of(itemIcon->GetGameObject())->SetSizeDelta({side, side});
}

void Item::OnItemSelected(int id) {
    // An id of -1 leaves the frame as it is; it does not clear the highlight.
    if (id == -1 || !itemImage) return;
    // The frame keeps the row's layout size (the frame art is a 9-slice panel).
    itemImage->sprite = id == _itemId ? selected : normal;
}

void Item::OnClickButton() {
    PlaySound(Core::SFX::Touch);
    // The answers below may come after this button has been recycled for another cell or
    // destroyed: they carry the item itself, never the button.
    const int part = _partId;
    // This is the tile's position in the list, one ahead of the catalogue because tile 0 is the
    // none tile. Tile 3 is catalogue item 2, hence the `cell - 1` handed to the popup. The none
    // tile is set up as Unlocked, so that subtraction never starts from 0.
    const int cell = _itemId;
    const std::string name = IconName();
    switch (_unlockType) {
        case UnlockType::Unlocked:
            LogUseItem(name);
            SelectItem();
            break;
        case UnlockType::Heart:
            // The popup takes the hearts and stores the unlock; the callback runs on a claim only.
            if (auto* popups = Core::Port<Core::Popups>::Get()) {
                popups->ConfirmPurchase(part, cell - 1, _itemSprite, _price, [part, cell, name] { Granted(part, cell, name); });
            }
            break;
        case UnlockType::RewardedAd:
            if (auto* ads = Plugins::AdsManager::Instance()) {
                ads->ShowVideoReward([part, cell, name](bool rewarded) {
                    // A video that earned no reward changes nothing, and the tile keeps its badge.
                    if (!rewarded) return;
                    // The unlock must be stored before Granted, which refreshes the tile through
                    // SetData and so reads the stored state. In the other order the badge would
                    // come back and the next tap would ask for another video.
                    Data::GameData::SetItemUnlocked(part, CharacterData::Lower(name));
                    Granted(part, cell, name);
                });
            }
            break;
        case UnlockType::DailyReward:  // never unlocked from the list
            break;
    }
}

// Expects the unlock to be stored already. The tile is refreshed only if it is still on screen,
// but the item is worn and logged either way.
void Item::Granted(int partId, int itemId, const std::string& iconName) {
    // The icon name is checked as well as the two ids, so a tile that now shows a different
    // picture under the same numbers is left alone.
    if (Item* item = Showing(partId, itemId); item && item->IconName() == iconName) {
        if (item->iconUnlock) item->iconUnlock->GetGameObject().SetActive(false);
        // Passes the tile its own values again; the point is the unlock lookup inside, which turns
        // its type to Unlocked.
        item->SetData(item->_partId, item->_itemId, item->_itemSprite, item->_unlockType, item->_price);
    }
    SelectItem(partId, itemId, iconName);
    LogUseItem(iconName);
}

// Searches the rows the list has active now. Null means there is no host or list, or the item has
// scrolled away.
Item* Item::Showing(int partId, int itemId) {
    const DressingHost* host = Core::Port<DressingHost>::Get();
    Engine::ListView* list = host ? host->ItemListView() : nullptr;
    if (!list) return nullptr;
    Item* found = nullptr;
    list->ForEachActiveCell<ItemCellView>([&](ItemCellView& row) {
        for (Item* item : row.children) {
            // The active check matters: a row hides its tiles past the end of the list without
            // clearing their ids, so a hidden tile may still carry the numbers of an item it
            // showed before.
            if (item && item->GetGameObject().ActiveSelf() && item->_partId == partId && item->_itemId == itemId) found = item;
        }
    });
    return found;
}

void Item::SelectItem() { SelectItem(_partId, _itemId, IconName()); }

// Wears an item by its ids, with no tile needed. The character gets an empty id for the none tile,
// while the host gets ICON_NULL.
void Item::SelectItem(int partId, int itemId, const std::string& iconName) {
    const bool none = iconName == kIconNull;
    const std::string id = none ? std::string() : CharacterData::Upper(iconName);
    DressingHost* host = Core::Port<DressingHost>::Get();
    // Tells whether the step on screen still dresses this item's part. The order of the tests
    // counts: PartOf is asked only for a dressing step. Having no host counts as listed, which
    // keeps that case out of the store-only branch below.
    const bool listed =
        !host || (Controller::Steps::IsDressing(host->ShownStep()) && Controller::Steps::PartOf(host->ShownStep()) == partId);
    Controller::Character* character = host ? host->DressedCharacter() : nullptr;
    if (!listed) {
        // The player has moved on to another part meanwhile: the item is still hers, on its own part.
        Data::GameData::SetCharacterPart(CharacterId(), partId, id);
        // WearOnShownPart would put the item on the part now on screen, so this branch stores and
        // shows it by part id instead, with no sound, selection event or next button.
        if (character) character->SetData(partId, id, true);
        return;
    }
    if (!none) PlaySound(Core::SFX::Bling);
    // Sends the tile's list position, the numbering that OnItemSelected compares with, and not the
    // catalogue index.
    if (auto* hud = Core::PlayHud::Instance(); hud && hud->OnItemSelected.Count() > 0) hud->OnItemSelected.Invoke(itemId);
    // Without a host the selection ends with the sound and the event; nothing is worn.
    if (!host) return;
    host->WearOnShownPart(CharacterData::Upper(iconName));
    host->SlideNextButton(true);
    if (character) character->SetData(partId, id, true);
}

void Item::OnEnable() { BindButton(); }

// `_bound` is set only when a button exists, so a call from OnEnable before Build has assigned it
// does no harm and the later call attaches the handler, once.
void Item::BindButton() {
    if (_bound || !button) return;
    _bound = true;
    button->onClick.Add("Item::OnClickButton", [this] { OnClickButton(); });
}

void ItemCellView::SetData(int startingIndex, int total, int step) {
    const int partId = Controller::Steps::PartOf(step);
    const CharacterData& catalogue = CharacterData::Shared();
    for (int k = 0; k < kItemsPerRow; ++k) {
        Item* item = children[static_cast<size_t>(k)];
        if (!item) continue;
        // Rows are laid end to end: row 0 starts at tile 0, row 1 at tile kItemsPerRow. `total`
        // counts the none tile too, so a part with 7 catalogue items needs a total of 8, tiles 0
        // to 7.
        const int c = k + startingIndex * kItemsPerRow;
        // Set both ways, since a recycled row may have hidden this tile when it was the last,
        // shorter one.
        item->GetGameObject().SetActive(c < total);
        if (c >= total) continue;
        if (c == 0) {
            item->SetData(partId, 0, iconNull, UnlockType::Unlocked, 0);
            continue;
        }
        // Reached when `total` is larger than the catalogue allows. The tile is hidden and logged,
        // which keeps the lookup below within the part's data.
        if (c - 1 >= catalogue.ItemCount(partId)) {
            Engine::Log::Error("ItemCellView", "part ", partId, " has no item ", c - 1);
            item->GetGameObject().SetActive(false);
            continue;
        }
        const Data::CharacterDataInfo& info = catalogue.data[static_cast<size_t>(partId)].data[static_cast<size_t>(c - 1)];
        item->SetData(partId, c, Kit::Art(CharacterData::IconArt(partId, info.icon)), info.unlockedType, info.price);
    }
}

// Each tile compares the id with its own, so one pass both marks the new choice and clears the old
// one.
void ItemCellView::RefreshSelectedCellView(int itemId) {
    for (Item* item : children) {
        if (item) item->OnItemSelected(itemId);
    }
}

Engine::GameObject* ItemCellView::Build(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rowRect = Kit::MakeRect(world, "ItemRow", parent, {.size = {1080.0f, 200.0f}});
    auto* row = rowRect->GetGameObject().AddComponent<ItemCellView>();
    row->iconNull = Kit::Art("icons/icon_null");
    Engine::SpritePtr normal = Kit::SlicedArt("ui/panel", 40.0f, 40.0f);
    Engine::SpritePtr selected = Kit::SlicedArt("ui/cell_selected", 60.0f, 60.0f);
    Engine::SpritePtr heart = Kit::Art("ui/badge_heart");
    Engine::SpritePtr video = Kit::Art("ui/badge_video");
    for (int k = 0; k < kItemsPerRow; ++k) {
        // Anchors each tile at the middle of its column: the row is split into kItemsPerRow equal
        // shares and tile k sits k and a half shares from the left.
        const float x = (static_cast<float>(k) + 0.5f) / kItemsPerRow;
        Engine::Button* button = Kit::MakeButton(world, "Item" + std::to_string(k), &rowRect->GetTransform(), "",
                                                 {.anchor = {x, 0.5f}, .size = {236.0f, 190.0f}});
        auto* item = button->GetGameObject().AddComponent<Item>();
        item->button = button;
        item->itemImage = button->GetGameObject().GetComponent<Engine::UiImage>();
        item->itemImage->type = Engine::UiImage::Type::Sliced;
        item->itemImage->sprite = normal;
        item->normal = normal;
        item->selected = selected;
        item->iconAd = video;
        item->iconHeart = heart;
        item->itemIcon = Kit::MakeImage(world, "Icon", &button->GetTransform(), "", {.size = {180.0f, 180.0f}});
        item->itemIcon->preserveAspect = true;
        // The badge sits on the cell's top-right corner, over the frame's edge and clear of the icon.
        item->iconUnlock = Kit::MakeImage(world, "Badge", &button->GetTransform(), "",
                                          {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {8.0f, 10.0f}});
        // A child of the badge, so hiding the badge hides the price with it.
        item->badgePrice = Kit::MakeText(world, "Price", &item->iconUnlock->GetTransform(), "", 34.0f,
                                         {.anchor = {1.0f, 0.5f}, .pivot = {1.0f, 0.5f}, .position = {-8.0f, 0.0f},
                                          .size = {72.0f, 48.0f}});
        item->iconUnlock->GetGameObject().SetActive(false);
        row->children[static_cast<size_t>(k)] = item;
        // Comes after `item->button` is set; until then BindButton returns without attaching
        // anything.
        item->BindButton();
    }
    return &rowRect->GetGameObject();
}

}  // namespace ScrollView
