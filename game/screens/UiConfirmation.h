// Asks whether to spend hearts on a heart-priced wardrobe item. Claiming pays the price and
// stores the unlock in one transaction; with too few hearts it offers hearts for a video first
// and tries again once they are granted.
//   UiManager::Instance()->OpenConfirmation(partId, cell - 1, icon, price, [] { /* now owned */ });
#pragma once
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "game/screens/UiBase.h"

namespace Engine {
class UiImage;
class UiText;
}

namespace UiPopup {

class UiConfirmation : public UiBase {
public:
    static constexpr float kHairIconSide = 380.0f;  // reference pixels, part 4 (hair)
    static constexpr float kIconSide = 280.0f;      // every other part

    Engine::UiImage* item = nullptr;          // the item's icon
    Engine::UiText* questionText = nullptr;   // its inline sprite 0 is the heart icon
    Engine::UiText* leftButtonText = nullptr;
    Engine::UiText* rightButtonText = nullptr;

    using UiBase::Open;
    // The request, stored before the popup opens; onComplete runs after a successful claim.
    void Init(int partId, int itemId, Engine::SpritePtr sprite, int price, std::function<void()> onComplete);

    // Pays and unlocks, or with too few hearts opens the out-of-hearts offer.
    void OnClaimButton();
    void OnDismissButton();
    void OnCloseButton();

    [[nodiscard]] int PartId() const { return _partId; }
    [[nodiscard]] int ItemId() const { return _itemId; }
    [[nodiscard]] int Price() const { return _price; }
    // The unlock key: the shown sprite's name in lower case (empty without a sprite).
    [[nodiscard]] std::string UnlockKey() const;

private:
    // When the hearts cover the price: price paid and unlock stored together, then the popup
    // closes and onComplete runs. False, changing nothing, when they do not or the store refuses.
    bool Claim();

    std::function<void()> _onComplete;
    Engine::SpritePtr _sprite;
    int _partId = 0;
    int _itemId = 0;
    int _price = 0;
};

}  // namespace UiPopup
