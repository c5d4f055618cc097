// An orthographic camera: `orthographicSize` is half the view height in world units; the width
// follows the screen's aspect. Position comes from its object's transform.
//   Vector3 w = Camera::Main()->ScreenToWorldPoint(Input::MousePosition());
// Cameras draw in ascending `depth`. A camera draws the renderables whose object's layer is in
// its layer set ("Default" for the main camera, "UI" for the UI camera).
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 5.0f;  // world units, half the view height
    float depth = 0.0f;
    Color backgroundColor = Color::Black();
    bool clearsBackground = true;        // false: draws over the cameras before it
    std::set<std::string> layers{"Default"};

    // The enabled camera on an object tagged "MainCamera" (first found), or null.
    [[nodiscard]] static Camera* Main();
    // All enabled cameras, in drawing order (ascending depth, ties in the order they were enabled).
    [[nodiscard]] static std::vector<Camera*> AllCameras();

    // Screen pixels (origin top-left, y down, Screen's size) <-> world units. The world point's z
    // is the camera's; the camera's rotation is not applied.
    [[nodiscard]] Vector3 ScreenToWorldPoint(Vector2 screen) const;
    [[nodiscard]] Vector2 WorldToScreenPoint(Vector3 world) const;
    // Half the view width in world units.
    [[nodiscard]] float HalfWidth() const;
    // The world rectangle the camera shows.
    [[nodiscard]] Rect ViewRect() const;
    [[nodiscard]] bool Draws(const std::string& layer) const { return layers.count(layer) != 0; }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
