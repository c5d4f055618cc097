/*
 * Places a care tool beside the pointer while it is held down, after checking that the
 * controller's step and locks allow it.
 */
#include "game/makeover/MoveObjectWithMouse.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "game/core/GameUtils.h"
#include "game/data/Steps.h"
#include "game/makeover/GameManager.h"

namespace Controller {

void MoveObjectWithMouse::Start() { _cam = Engine::Camera::Main(); }

void MoveObjectWithMouse::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->StepCompleted() || gm->LockDrag || gm->Step() > Steps::kLastSkinCare) return;
    if (Core::GameUtils::IsPointerOverUIElement() || !Engine::Input::GetMouseButton()) return;
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Looked up again if there was no main camera at Start.
    if (!_cam) _cam = Engine::Camera::Main();
    if (!_cam) return;
    _mouse = _cam->ScreenToWorldPoint(Engine::Input::MousePosition());
    _mouse.z = 0.0f;
    // A finger at (1, 2) puts the tool at (0.75, 2.75).
    GetTransform().SetPosition(_mouse + kFingerOffset);
}

}  // namespace Controller
