/*
 * Both fitters divide a width in world units by the screen's width in pixels, then multiply by the
 * screen's height and a view factor to get the half-height. At 11 units, factor 0.5 and 1080 x
 * 1920 pixels that is about 9.78.
 */
#include "game/core/ViewportHandler.h"

#include "engine/device/Device.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"

namespace Controller {

void ViewportHandler::Start() {
    cam = GetGameObject().GetComponent<Engine::Camera>();
    unitsPerPixel = sceneWidth / static_cast<float>(Engine::Screen::Width());
    desiredHalfHeight = tmp * unitsPerPixel * static_cast<float>(Engine::Screen::Height());
    if (cam) cam->orthographicSize = desiredHalfHeight;
}

}  // namespace Controller

namespace Assets::Scripts {

void ViewportHandler::OnEnable() {
    screenWidth = Engine::Screen::Width();
    screenHeight = Engine::Screen::Height();
    // Ordinal prefix test of the model name.
    tmp = Engine::Device::Model().rfind("iPad", 0) == 0 ? 0.7f : 0.5f;
    unitsPerPixel = baseOrtho / static_cast<float>(screenWidth);
    desiredHalfHeight = tmp * unitsPerPixel * static_cast<float>(screenHeight);
    // The factor 0.7 widens the view by 1.4, so 11 units become 15.4 across the screen.
    if (cam) cam->orthographicSize = desiredHalfHeight;
}

}  // namespace Assets::Scripts
