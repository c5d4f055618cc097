/*
 * Runs a popup's callbacks around switching its object on or off, and turns the back key into a
 * press on one of its buttons.
 */
#include "game/screens/UiBase.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Singletons.h"

namespace UiPopup {

void UiBase::Open(PopupType) { UiBase::Open(); }

void UiBase::Open() {
    Core::SystemExtends::SafeInvoke(OnStartOpen);
    GetGameObject().SetActive(true);
    Core::SystemExtends::SafeInvoke(OnOpen);
}

bool UiBase::Close() {
    Core::SystemExtends::SafeInvoke(OnStartClose);
    GetGameObject().SetActive(false);
    Core::SystemExtends::SafeInvoke(OnClose);
    return true;
}

void UiBase::FastOpen() { GetGameObject().SetActive(true); }
void UiBase::FastClose() { GetGameObject().SetActive(false); }

bool UiBase::IsOpen() const { return GetGameObject().ActiveSelf(); }

bool UiBase::Back() {
    // Null, inactive and non-interactable entries are passed over; the first usable one decides
    // the result through its own Submit.
    for (Engine::Button* button : backButtons) {
        if (button && button->IsActiveAndEnabled() && button->IsInteractable()) return button->Submit();
    }
    return false;
}

}  // namespace UiPopup
