#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Cover.h"
#include "engine/render/Renderable.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

RenderSystem*& CurrentSystem() {
    static RenderSystem* current = nullptr;
    return current;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame, FrameFit fit)
    : _backend(std::move(backend)), _fit(fit), _everyFrame(drawEveryFrame) {
    assert(_backend && "RenderSystem needs a backend");
    _previous = CurrentSystem();
    CurrentSystem() = this;
    // Cameras and the UI measure the screen: it is the frame this backend draws.
    if (_backend->Width() > 0 && _backend->Height() > 0) {
        if (_fit == FrameFit::Portrait) {
            Screen::SetWindowSize(_backend->Width(), _backend->Height());
        } else {
            Screen::SetSize(_backend->Width(), _backend->Height());
        }
    }
}

RectInt RenderSystem::Frame() const {
    const int w = _backend->Width(), h = _backend->Height();
    // A 1000x800 target in Portrait gives a width of (800 * 9 + 8) / 16 = 450 and a left edge of
    // (1000 - 450) / 2 = 275.
    return _fit == FrameFit::Portrait ? Screen::FitFrame(w, h) : RectInt{0, 0, w, h};
}

RenderSystem::~RenderSystem() {
    if (CurrentSystem() == this) CurrentSystem() = _previous;
}

RenderSystem* RenderSystem::Current() { return CurrentSystem(); }

void RenderSystem::EnsureDrawn() {
    if (!DrawnThisFrame() || _shownAndCleared) DrawNow();
}

bool RenderSystem::ReadFrame(Image& rgbOut) {
    EnsureDrawn();
    return _backend->ReadPixels(rgbOut, Frame());
}

bool RenderSystem::ReadWindow(Image& rgbOut) {
    EnsureDrawn();
    return _backend->ReadPixels(rgbOut, {});
}

void RenderSystem::Draw() {
    if (_everyFrame || _requested) DrawNow();
}

void RenderSystem::Present() {
    // A request made after the draw step (an end-of-frame routine) still gets its frame.
    if (_requested && !DrawnThisFrame()) DrawNow();
    if (DrawnThisFrame()) {
        _backend->Present();
#ifdef __EMSCRIPTEN__
        _shownAndCleared = true;  // the browser clears a page's canvas once it has shown it
#endif
    }
    _requested = false;
}

void RenderSystem::DrawNow() {
    _shownAndCleared = false;
    // A new scene, and every kTrimEvery draws: of the art nothing holds any more (the scenes'
    // before it, a list's closed), the least recently drawn goes (with its GPU copy) until the
    // rest fits the cache's budget.
    if (World* world = World::Current()) {
        const void* scene = world->Scenes().ActiveScene();
        if (scene != _scene || _drawCount % kTrimEvery == 0) {
            TextureCache::Trim(scene != _scene);
            _scene = scene;
        }
    }
    const std::vector<Camera*> cameras = Camera::AllCameras();
    const Color background = cameras.empty() ? Color::Black() : cameras.front()->backgroundColor;
    _backend->BeginFrame(background);
    const RectInt frame = Frame();
    if (frame.width != _backend->Width() || frame.height != _backend->Height()) DrawBackdrop(frame, background);
    const float x0 = float(frame.x), y0 = float(frame.y);
    const float x1 = float(frame.x + frame.width), y1 = float(frame.y + frame.height);
    if (_drawLists.size() < cameras.size()) _drawLists.resize(cameras.size());
    for (size_t i = 0; i < cameras.size(); ++i) {
        std::vector<Renderable*>& list = _drawLists[i];
        list.clear();
        for (Renderable* r : Renderable::Enabled()) {
            if (r->IsActiveAndEnabled() && cameras[i]->Draws(r->GetGameObject().Layer())) list.push_back(r);
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const Renderable* a, const Renderable* b) { return a->sortingOrder < b->sortingOrder; });
    }
    // The cover drawn last, if any: what comes before it is not drawn, or shown as its picture.
    const Covering top = TopCover(cameras.size());
    const bool still = top.cover && top.cover->kind == Cover::Kind::Still && top.cover->picture &&
                       top.cover->pictureFrame == frame;
    const bool skipUnder = top.cover && (top.cover->kind == Cover::Kind::Opaque || still);
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (skipUnder && i < top.camera) continue;
        const Camera& camera = *cameras[i];
        const bool coverCamera = top.cover && i == top.camera;
        if (i > 0 && camera.clearsBackground && !(coverCamera && skipUnder)) {
            // A later camera that clears paints its background over what the cameras before drew.
            const Color bg = camera.backgroundColor.WithAlpha(1.0f);
            _backend->DrawQuad(nullptr, {RenderBackend::Vertex{{x0, y1}, {0, 1}, bg}, {{x1, y1}, {1, 1}, bg},
                                         {{x1, y0}, {1, 0}, bg}, {{x0, y0}, {0, 0}, bg}});
        }
        const std::vector<Renderable*>& list = _drawLists[i];
        RenderContext ctx(*_backend, camera, frame);
        size_t from = 0;
        if (coverCamera) {
            const GameObject* at = &top.cover->GetGameObject();
            Renderable* holder = list[top.index];
            if (!skipUnder) {
                // A new picture: what lies under the cover, drawn once more and kept.
                for (size_t j = 0; j < top.index; ++j) list[j]->Draw(ctx);
                if (&holder->GetGameObject() != at) {
                    ctx.SetPart(RenderContext::Part::Before, at);
                    holder->Draw(ctx);
                }
                Image picture;
                picture.name = "cover";
                if (_backend->ReadPixels(picture, frame)) {
                    top.cover->picture = std::make_shared<Texture>(std::move(picture));
                    top.cover->pictureFrame = frame;
                }
            } else if (still) {
                const Color white = Color::White();
                _backend->DrawQuad(top.cover->picture.get(), {RenderBackend::Vertex{{x0, y1}, {0, 1}, white}, {{x1, y1}, {1, 1}, white},
                                                              {{x1, y0}, {1, 0}, white}, {{x0, y0}, {0, 0}, white}});
            }
            ctx.SetPart(RenderContext::Part::From, at);
            holder->Draw(ctx);
            ctx.SetPart(RenderContext::Part::Whole, nullptr);
            from = top.index + 1;
        }
        for (size_t j = from; j < list.size(); ++j) list[j]->Draw(ctx);
    }
    _drawnFrame = Time::FrameCount();
    ++_drawCount;
}

RenderSystem::Covering RenderSystem::TopCover(size_t cameras) const {
    Covering top;
    for (Cover* cover : Cover::Enabled()) {
        if (!cover->IsActiveAndEnabled()) continue;
        const GameObject& at = cover->GetGameObject();
        for (size_t i = cameras; i-- > 0;) {
            const std::vector<Renderable*>& list = _drawLists[i];
            size_t j = list.size();
            while (j-- > 0 && !list[j]->DrawsElement(at)) {
            }
            if (j >= list.size()) continue;
            const bool later = !top.cover || i > top.camera || (i == top.camera && j > top.index) ||
                               (i == top.camera && j == top.index && DrawnAfter(at, top.cover->GetGameObject()));
            if (later) top = {cover, i, j};
            break;
        }
    }
    return top;
}

bool RenderSystem::DrawnAfter(const GameObject& a, const GameObject& b) {
    // Trees draw depth first in sibling order: compare the paths from the root.
    auto path = [](const GameObject& o) {
        std::vector<const Transform*> p;
        for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) p.push_back(t);
        std::reverse(p.begin(), p.end());
        return p;
    };
    const auto pa = path(a), pb = path(b);
    size_t k = 0;
    while (k < pa.size() && k < pb.size() && pa[k] == pb[k]) ++k;
    if (k == pa.size()) return false;  // a is b or one of its parents: drawn first
    if (k == pb.size()) return true;   // a lies inside b
    if (k == 0) return false;          // different trees: no order
    return pa[k]->SiblingIndex() > pb[k]->SiblingIndex();
}

void RenderSystem::DrawBackdrop(RectInt frame, Color background) {
    // The frame was cleared with its background; the sides get a muted, darker tone of it, and a
    // soft shade that falls off away from the frame's edges sets the frame apart.
    using V = RenderBackend::Vertex;
    const Color muted{Lerp(background.r, 0.42f, 0.45f), Lerp(background.g, 0.36f, 0.45f),
                      Lerp(background.b, 0.44f, 0.45f), 1.0f};
    const float w = float(_backend->Width()), h = float(_backend->Height());
    const float x0 = float(frame.x), x1 = float(frame.x + frame.width);
    const float top = float(frame.y), bottom = float(frame.y + frame.height);
    auto quad = [&](float l, float t, float r, float b, Color cl, Color cr) {
        // A frame as tall as the target leaves the top and bottom strips without height; they are
        // dropped here.
        if (r <= l || b <= t) return;
        _backend->DrawQuad(nullptr, {V{{l, b}, {0, 1}, cl}, V{{r, b}, {1, 1}, cr}, V{{r, t}, {1, 0}, cr},
                                     V{{l, t}, {0, 0}, cl}});
    };
    quad(0, 0, x0, h, muted, muted);
    quad(x1, 0, w, h, muted, muted);
    quad(0, 0, w, top, muted, muted);
    quad(0, bottom, w, h, muted, muted);
    // Capped at the left margin to stay inside the target; the right margin is never narrower, as
    // FitFrame rounds the left one down. At 1000x800 this is min(48, 275) = 48, shading x from 227
    // to 275 and from 725 to 773.
    const float shade = std::min(0.06f * float(frame.height), x0);
    // Both ends are black, so only the alpha fades between them.
    const Color dark{0.0f, 0.0f, 0.0f, 0.22f}, clear{0.0f, 0.0f, 0.0f, 0.0f};
    quad(x0 - shade, top, x0, bottom, clear, dark);
    quad(x1, top, x1 + shade, bottom, dark, clear);
}

}  // namespace Engine
