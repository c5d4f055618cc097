/*
 * Projects world-space quads to target pixels for one camera and passes on to the backend those
 * that can show. The constructor fixes the scale and origin, and every later call relies on them.
 * Clips form a stack whose top is already cut by everything below it, so culling needs to look
 * only at the top entry.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace Engine {
namespace {

// Rectangles that do not meet give a width or height of 0, never a negative one.
RectInt Intersect(RectInt a, RectInt b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

RenderContext::RenderContext(RenderBackend& backend, const Camera& camera, RectInt frame)
    : _backend(backend), _camera(camera), _frame(frame) {
    if (_frame.width <= 0 || _frame.height <= 0) _frame = {0, 0, backend.Width(), backend.Height()};
    const float height = static_cast<float>(std::max(_frame.height, 1));
    // A frame 960 high with size 5 gives 96 pixels per unit. A size of 0 or less gives scale 0,
    // which collapses every quad to a point that DrawQuad drops.
    _pixelsPerUnit = camera.orthographicSize > 0.0f ? height / (2.0f * camera.orthographicSize) : 0.0f;
    const Vector3 c = camera.GetTransform().Position();
    // Puts the camera's position at the frame's centre: 540 wide at 96 pixels per unit with the
    // camera at x 1, the origin is 270 - 96 = 174, and world x 1 lands on 270. The y term has the
    // opposite sign because screen y runs down.
    _originX = static_cast<float>(_frame.x) + 0.5f * static_cast<float>(_frame.width) - c.x * _pixelsPerUnit;
    _originY = static_cast<float>(_frame.y) + 0.5f * height + c.y * _pixelsPerUnit;
    // The frame is the outermost clip: nothing spills onto a backdrop around it.
    if (_frame.x != 0 || _frame.y != 0 || _frame.width != backend.Width() || _frame.height != backend.Height()) {
        _clips.push_back(_frame);
        _baseClips = 1;
        _backend.SetClip(_frame);
    }
}

RenderContext::~RenderContext() {
    if (!_clips.empty()) _backend.SetClip({});
}

void RenderContext::DrawQuad(const Texture* texture, QuadUv uv, const std::array<Vector3, 4>& corners, Color color) {
    // Less than half a step of 8-bit alpha draws nothing.
    if (!(color.a * 255.0f >= 0.5f)) return;
    std::array<RenderBackend::Vertex, 4> quad;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p = ToScreen(corners[i]);
        quad[i].screen = p;
        quad[i].color = color;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    RectInt visible = _frame;
    if (!_clips.empty()) visible = _clips.back();
    if (visible.width <= 0 || visible.height <= 0) return;
    if (maxX <= float(visible.x) || minX >= float(visible.x + visible.width) || maxY <= float(visible.y) ||
        minY >= float(visible.y + visible.height)) {
        return;
    }
    if (!(maxX - minX > 0.0f) || !(maxY - minY > 0.0f)) return;  // degenerate (zero scale)
    // Corners start at the bottom left while v0 is the texture's top, so the first two take v1.
    quad[0].uv = {uv.u0, uv.v1};
    quad[1].uv = {uv.u1, uv.v1};
    quad[2].uv = {uv.u1, uv.v0};
    quad[3].uv = {uv.u0, uv.v0};
    _backend.DrawQuad(texture, quad);
}

bool RenderContext::InSight(const std::array<Vector3, 4>& corners) const {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vector3& c : corners) {
        const Vector2 p = ToScreen(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const RectInt visible = _clips.empty() ? _frame : _clips.back();
    return visible.width > 0 && visible.height > 0 && maxX > float(visible.x) && minX < float(visible.x + visible.width) &&
           maxY > float(visible.y) && minY < float(visible.y + visible.height);
}

void RenderContext::PushClip(Rect worldRect) {
    const Vector2 a = ToScreen({worldRect.x, worldRect.y + worldRect.height, 0.0f});
    const Vector2 b = ToScreen({worldRect.x + worldRect.width, worldRect.y, 0.0f});
    // Edges are rounded, not sizes, so rectangles sharing a world edge share a pixel edge.
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    RectInt clip{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    clip = Intersect(clip, _frame);
    if (!_clips.empty()) clip = Intersect(clip, _clips.back());
    // Pushed even when empty, so that the matching PopClip removes this entry and not an outer
    // one.
    _clips.push_back(clip);
    // An empty clip draws nothing: DrawQuad drops everything while it is on top.
    if (clip.width > 0 && clip.height > 0) _backend.SetClip(clip);
}

void RenderContext::PopClip() {
    // A surplus pop must not remove the frame's own clip.
    if (_clips.size() <= _baseClips) return;
    _clips.pop_back();
    if (_clips.empty()) {
        _backend.SetClip({});
    } else if (_clips.back().width > 0 && _clips.back().height > 0) {
        // An empty outer clip is not sent, because the backend would read it as no clip at all.
        _backend.SetClip(_clips.back());
    }
}

}  // namespace Engine
