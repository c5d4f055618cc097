#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame)
    : _backend(std::move(backend)), _everyFrame(drawEveryFrame) {
    assert(_backend && "RenderSystem needs a backend");
    _previous = CurrentSystem();
    CurrentSystem() = this;
    // Cameras and the UI measure the screen: it is the frame this backend draws.
    if (_backend->Width() > 0 && _backend->Height() > 0) Screen::SetSize(_backend->Width(), _backend->Height());
}

RenderSystem::~RenderSystem() {
    if (CurrentSystem() == this) CurrentSystem() = _previous;
}

RenderSystem* RenderSystem::Current() { return CurrentSystem(); }

void RenderSystem::EnsureDrawn() {
    if (!DrawnThisFrame()) DrawNow();
}

bool RenderSystem::ReadFrame(Image& rgbOut) {
    EnsureDrawn();
    return _backend->ReadPixels(rgbOut);
}

void RenderSystem::Draw() {
    if (_everyFrame || _requested) DrawNow();
}

void RenderSystem::Present() {
    // A request made after the draw step (an end-of-frame routine) still gets its frame.
    if (_requested && !DrawnThisFrame()) DrawNow();
    if (DrawnThisFrame()) _backend->Present();
    _requested = false;
}

void RenderSystem::DrawNow() {
    const std::vector<Camera*> cameras = Camera::AllCameras();
    _backend->BeginFrame(cameras.empty() ? Color::Black() : cameras.front()->backgroundColor);
    const float w = static_cast<float>(_backend->Width()), h = static_cast<float>(_backend->Height());
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        if (i > 0 && camera.clearsBackground) {
            // A later camera that clears paints its background over what the cameras before drew.
            const Color bg = camera.backgroundColor.WithAlpha(1.0f);
            _backend->DrawQuad(nullptr, {RenderBackend::Vertex{{0, h}, {0, 1}, bg}, {{w, h}, {1, 1}, bg},
                                         {{w, 0}, {1, 0}, bg}, {{0, 0}, {0, 0}, bg}});
        }
        _drawList.clear();
        for (Renderable* r : Renderable::Enabled()) {
            if (r->IsActiveAndEnabled() && camera.Draws(r->GetGameObject().Layer())) _drawList.push_back(r);
        }
        std::stable_sort(_drawList.begin(), _drawList.end(),
                         [](const Renderable* a, const Renderable* b) { return a->sortingOrder < b->sortingOrder; });
        RenderContext ctx(*_backend, camera);
        for (Renderable* r : _drawList) r->Draw(ctx);
    }
    _drawnFrame = Time::FrameCount();
    ++_drawCount;
}

}  // namespace Engine
