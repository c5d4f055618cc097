/*
 * Stateless helpers that ask the engine for the pointer, the main camera or the network at the
 * moment of the call, so their answers hold for that moment and are not cached.
 */
#include "game/core/GameUtils.h"

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace Core {

void GameUtils::ChangeSpriteRendererAlpha(Engine::SpriteRenderer* spriteRenderer, float a) {
    if (spriteRenderer) spriteRenderer->color.a = a;
}

Engine::Vector3 GameUtils::MousePosition() {
    Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return {};
    Engine::Vector3 p = cam->ScreenToWorldPoint(Engine::Input::MousePosition());
    // The depth that comes from the camera is dropped, so positions can be compared in the plane.
    return {p.x, p.y, 0.0f};
}

std::vector<Engine::RaycastResult> GameUtils::GetEventSystemRaycastResults() {
    return Engine::EventSystem::RaycastAll(Engine::Input::MousePosition());
}

bool GameUtils::IsPointerOverUIElement() {
    for (const auto& hit : GetEventSystemRaycastResults()) {
        // One hit on the layer is enough, wherever it stands in the list. Hits without an object
        // are passed over.
        if (hit.gameObject && hit.gameObject->Layer() == "UI") return true;
    }
    return false;
}

bool GameUtils::IsConnectionNetwork() {
    if (Engine::Device::IsInternetReachable()) return true;
    Engine::Log::Info("GameUtils", "Error. Check internet connection!");
    return false;
}

}  // namespace Core
