// What the folders below the screens ask of the popup manager: opening the popups their own
// controls lead to, and closing them all before a scene change. The popup manager implements it;
// the scene builders wire Core::Port<Core::Popups> to the live manager.
//   if (auto* popups = Core::Port<Core::Popups>::Get()) popups->ConfirmPurchase(part, item, icon, price, onClaim);
#pragma once
#include <functional>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Core {

class Popups {
public:
    virtual ~Popups() = default;

    // Closes every open popup (the completion popup pays its pending hearts).
    virtual void CloseAllPopups() = 0;
    // The confirmation of a heart item; `onClaim` runs after a successful claim.
    virtual void ConfirmPurchase(int partId, int itemId, Engine::SpritePtr sprite, int price,
                                 std::function<void()> onClaim) = 0;
    // The completion popup, posing `skeleton` (the played character's rig).
    virtual void ShowCompletion(Engine::SkeletonAnimation* skeleton) = 0;
    // The gallery's enlarged view of photo `id`; nothing while the gallery was never opened.
    virtual void ShowPhoto(std::shared_ptr<Engine::Texture> tex, Engine::SpritePtr photo, int id) = 0;

protected:
    Popups() = default;
    Popups(const Popups&) = default;
    Popups& operator=(const Popups&) = default;
};

}  // namespace Core
