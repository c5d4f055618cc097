// A blemish spot on the face and the tools the player drags over it. The pieces the makeover
// controller shows and hides; their behaviour under the finger comes with the care tools.
#pragma once
#include "engine/object/Component.h"

namespace Engine {
class SpriteRenderer;
class Collider2D;
}  // namespace Engine

namespace Controller {

class FaceDot : public Engine::Component {
public:
    Engine::GameObject* circle = nullptr;      // the target ring
    Engine::SpriteRenderer* fill = nullptr;    // the pus filling
    Engine::SpriteRenderer* cream = nullptr;   // may be absent
    Engine::GameObject* acne = nullptr;        // the spot itself
    Engine::GameObject* acneBorder = nullptr;  // the red border
    Engine::Collider2D* Collider = nullptr;
    bool FillCompleted = false;
    bool ScaleCompleted = false;

    [[nodiscard]] Engine::GameObject* Circle() const { return circle; }
    [[nodiscard]] Engine::GameObject* Acne() const { return acne; }
    [[nodiscard]] Engine::GameObject* BorderAcne() const { return acneBorder; }
    [[nodiscard]] Engine::SpriteRenderer* Cream() const { return cream; }
};

// A tool that follows the finger; `check` is its tip's trigger collider.
class MoveObjectWithMouse : public Engine::Component {
public:
    Engine::Collider2D* check = nullptr;
    [[nodiscard]] Engine::Collider2D* Check() const { return check; }
};

}  // namespace Controller
