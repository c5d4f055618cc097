// Asks whether to spend hearts on a heart-priced wardrobe item. This version opens and closes
// with the base behaviour and keeps the request it was given.
#pragma once
#include <functional>

#include "engine/render/Sprite.h"
#include "game/screens/UiBase.h"

namespace UiPopup {

class UiConfirmation : public UiBase {
public:
    using UiBase::Open;
    // The request, stored before the popup opens; onComplete runs after a successful claim.
    void Init(int partId, int itemId, Engine::SpritePtr sprite, int price, std::function<void()> onComplete);

    [[nodiscard]] int PartId() const { return _partId; }
    [[nodiscard]] int ItemId() const { return _itemId; }
    [[nodiscard]] int Price() const { return _price; }

private:
    std::function<void()> _onComplete;
    Engine::SpritePtr _sprite;
    int _partId = 0;
    int _itemId = 0;
    int _price = 0;
};

}  // namespace UiPopup
