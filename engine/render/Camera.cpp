/*
 * Keeps a shared list of enabled cameras and converts between screen pixels and world units for
 * each. Cameras enter and leave the list through OnEnable and OnDisable, and both lookups read it.
 * The conversions use the current Screen size and the object's position on every call, so they
 * follow a resize or a moved camera.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

float ScreenHeight() { return static_cast<float>(std::max(Screen::Height(), 1)); }

}  // namespace

void Camera::OnEnable() {
    // A repeated enable keeps the camera's first place and adds no duplicate.
    auto& all = Enabled();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

Camera* Camera::Main() {
    for (Camera* c : Enabled()) {
        if (c->GetGameObject().Tag() == "MainCamera") return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    // Sorts a copy, so the shared list stays in enabling order, which Main and the tie-break rely
    // on.
    std::vector<Camera*> out = Enabled();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

float Camera::HalfWidth() const { return orthographicSize * static_cast<float>(Screen::Width()) / ScreenHeight(); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    const Vector3 c = GetTransform().Position();
    // With size 5 and a 1000 pixel high screen this is 0.01, so pixel row 0 lands 5 units above
    // the camera's centre.
    const float unitsPerPixel = 2.0f * orthographicSize / ScreenHeight();
    return {c.x + (screen.x - 0.5f * static_cast<float>(Screen::Width())) * unitsPerPixel,
            c.y + (0.5f * ScreenHeight() - screen.y) * unitsPerPixel, c.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 c = GetTransform().Position();
    // A size of zero or less would divide by zero or flip the view; the scale becomes 0 and every
    // point maps to the screen's centre.
    const float pixelsPerUnit = orthographicSize > 0.0f ? ScreenHeight() / (2.0f * orthographicSize) : 0.0f;
    return {0.5f * static_cast<float>(Screen::Width()) + (world.x - c.x) * pixelsPerUnit,
            0.5f * ScreenHeight() - (world.y - c.y) * pixelsPerUnit};
}

Rect Camera::ViewRect() const {
    const Vector3 c = GetTransform().Position();
    const float hw = HalfWidth();
    // x and y are the lowest corner, as world y grows upwards.
    return {c.x - hw, c.y - orthographicSize, 2.0f * hw, 2.0f * orthographicSize};
}

}  // namespace Engine
