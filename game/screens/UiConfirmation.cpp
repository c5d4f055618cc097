#include "game/screens/UiConfirmation.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Format.h"
#include "game/core/Strings.h"
#include "game/data/CharacterData.h"
#include "game/data/GameData.h"
#include "game/screens/UiManager.h"

namespace UiPopup {
namespace {

// The icon's tile alone, without the transparent margins its art may carry round it (the hair
// icons'), so that the tile fills the box the popup gives it. Same texture, same name.
Engine::SpritePtr Tile(const Engine::SpritePtr& icon) {
    if (!icon) return icon;
    const Engine::RectInt r = icon->Rect();
    const int side = Data::CharacterData::kIconTile;
    if (r.width <= side || r.height <= side) return icon;
    Engine::SpriteDef def = icon->Def();
    def.rect = {r.x + (r.width - side) / 2, r.y + (r.height - side) / 2, side, side};
    return Engine::Sprite::Create(icon->GetTexture(), def);
}

}  // namespace

void UiConfirmation::Init(int partId, int itemId, Engine::SpritePtr sprite, int price, std::function<void()> onComplete) {
    _partId = partId;
    _itemId = itemId;
    _sprite = std::move(sprite);
    _price = price;
    _onComplete = std::move(onComplete);
    if (questionText) questionText->SetText(Core::Format(Core::Tr("confirm.question"), price));
    if (item) {
        item->sprite = Tile(_sprite);
        item->SetNativeSize();
        const float side = partId == 4 ? kHairIconSide : kIconSide;
        Engine::RectTransform::Of(item->GetGameObject())->SetSizeDelta({side, side});
    }
    if (leftButtonText) leftButtonText->SetText(Core::Tr("confirm.dismiss"));
    if (rightButtonText) rightButtonText->SetText(Core::Tr("confirm.claim"));
}

std::string UiConfirmation::UnlockKey() const {
    return _sprite ? Data::CharacterData::Lower(_sprite->Name()) : std::string();
}

void UiConfirmation::OnClaimButton() {
    if (Data::GameData::Heart() >= _price) {
        Claim();
        return;
    }
    // The hearts are tested again when the offer has granted its hearts: one video may not be
    // enough, and then nothing is paid and this popup stays open.
    Engine::Ref<UiConfirmation> self(this);
    if (auto* manager = UiManager::Instance()) {
        manager->OpenGetHeart([self] {
            if (auto* confirmation = self.Get()) confirmation->Claim();
        });
    }
}

bool UiConfirmation::Claim() {
    const std::string key = UnlockKey();
    if (key.empty() || Data::GameData::Heart() < _price) return false;
    bool stored = false;
    {
        // The heart bar redraws after the commit; a refused write leaves hearts and lock as they were.
        auto t = Data::GameData::Transaction();
        Data::GameData::AddHeart(-_price);
        Data::GameData::SetItemUnlocked(_partId, key);
        stored = t.Commit();
    }
    if (!stored) {
        Engine::Log::Warning("UiConfirmation", "the purchase of '", key, "' was not stored: nothing paid");
        return false;
    }
    Close();
    // Moved out first: the callback may open this popup again with a new request.
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
    return true;
}

void UiConfirmation::OnDismissButton() {
    _onComplete = nullptr;
    Close();
}

void UiConfirmation::OnCloseButton() { OnDismissButton(); }

}  // namespace UiPopup
