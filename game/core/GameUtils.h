// Small static helpers of the game: the pointer in world space, the hit test against the UI,
// the network check and sprite transparency.
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class SpriteRenderer;
}

namespace Core {

class GameUtils {
public:
    // Keeps the renderer's colour and sets its alpha.
    static void ChangeSpriteRendererAlpha(Engine::SpriteRenderer* spriteRenderer, float a);
    // The pointer converted to world space by the main camera (z = 0); zero without one.
    [[nodiscard]] static Engine::Vector3 MousePosition();
    // The pointer is over a UI element on the layer named "UI".
    [[nodiscard]] static bool IsPointerOverUIElement();
    [[nodiscard]] static std::vector<Engine::RaycastResult> GetEventSystemRaycastResults();
    // False (with a log line) when the internet is not reachable.
    [[nodiscard]] static bool IsConnectionNetwork();
};

}  // namespace Core
