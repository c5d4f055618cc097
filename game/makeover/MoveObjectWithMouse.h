// A care tool that follows the finger while it is down (the needle, cream, sponge, brush, comb).
//   tool->check = tipCollider;  // the needle's and the cream's tip trigger
#pragma once
#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {
class Camera;
class Collider2D;
}  // namespace Engine

namespace Controller {

// A tool that follows the finger while it is down, sitting up and to the left of the fingertip.
// Its size is its scale: 0 at rest (invisible), 0.75 in use; the controller grows and shrinks it.
class MoveObjectWithMouse : public Engine::Component {
public:
    // Where the tool sits from the finger, world units.
    static constexpr Engine::Vector3 kFingerOffset{-0.25f, 0.75f, 0.0f};

    Engine::Collider2D* check = nullptr;  // the tip's trigger (used by the needle and the cream)
    [[nodiscard]] Engine::Collider2D* Check() const { return check; }

    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _mouse{};  // the last pointer position in world space (z = 0)
    Engine::Camera* _cam = nullptr;
};

}  // namespace Controller
