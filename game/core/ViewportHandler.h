// Camera fitters: both set an orthographic camera's half-height so that a fixed number of world
// units spans the screen's width.
#pragma once
#include "engine/render/Camera.h"

namespace Controller {

// Computes once, at its first run, for the camera on its own object.
class ViewportHandler : public Engine::Component {
public:
    float sceneWidth = 11.0f;  // world units across the screen
    float unitsPerPixel = 0.0f;
    float desiredHalfHeight = 0.0f;
    float tmp = 0.5f;
    Engine::Camera* cam = nullptr;

    void Start() override;
};

}  // namespace Controller

namespace Assets::Scripts {

// Computes every time it is enabled, for its scene-set camera; a wider view factor on iPads.
class ViewportHandler : public Engine::Component {
public:
    float baseOrtho = 11.0f;
    float unitsPerPixel = 0.0f;
    float desiredHalfHeight = 0.0f;
    float tmp = 0.5f;
    int screenWidth = 0;
    int screenHeight = 0;
    Engine::Camera* cam = nullptr;

    void OnEnable() override;
};

}  // namespace Assets::Scripts
