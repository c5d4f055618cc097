#include "game/screens/UiConfirmation.h"

#include <utility>

namespace UiPopup {

void UiConfirmation::Init(int partId, int itemId, Engine::SpritePtr sprite, int price, std::function<void()> onComplete) {
    _partId = partId;
    _itemId = itemId;
    _sprite = std::move(sprite);
    _price = price;
    _onComplete = std::move(onComplete);
}

}  // namespace UiPopup
