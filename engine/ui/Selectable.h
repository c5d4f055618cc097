// Base of the controls the player can operate: an interactable flag that CanvasGroups above can
// veto.
//   if (button->IsInteractable()) ...
#pragma once
#include "engine/object/Component.h"

namespace Engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // Its own flag, every enabled CanvasGroup above allowing it, and its object active.
    [[nodiscard]] bool IsInteractable() const;
};

}  // namespace Engine
