/*
 * Checks the control's own flag and active state first; UiState::Of walks the parents only if both
 * hold.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/UiState.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable && GetGameObject().ActiveInHierarchy() && UiState::Of(GetGameObject()).interactable;
}

}  // namespace Engine
