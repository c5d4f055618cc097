// What a drawable sees while the frame is drawn: the camera it is drawn by, and quads to draw.
// Quad corners are given in WORLD units and projected by the current camera, so world objects,
// UI elements (which live in the UI camera's world) and rigs (affine bone transforms) all draw
// the same way.
//   ctx.DrawQuad(tex, uv, corners, colour);
//   ctx.PushClip(worldRect); ... ctx.PopClip();   // scroll areas
#pragma once
#include <array>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;

// Texture coordinates 0..1 of a quad's corners, origin top-left of the texture.
struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class RenderBackend;

class RenderContext {
public:
    RenderContext(RenderBackend& backend, const Camera& camera) : _backend(backend), _camera(camera) {}

    [[nodiscard]] const Camera& GetCamera() const { return _camera; }

    // corners: bottom-left, bottom-right, top-right, top-left, in world units. `texture` may be
    // null for a flat coloured quad. uv maps the texture area onto the corners (u0,v0 = top-left).
    void DrawQuad(const Texture* texture, QuadUv uv, const std::array<Vector3, 4>& corners, Color color);
    // Clips later draws to a world-space rectangle (intersected with any clip already pushed).
    void PushClip(Rect worldRect);
    void PopClip();

private:
    RenderBackend& _backend;
    const Camera& _camera;
    std::vector<RectInt> _clips;  // screen pixels
};

// The device side of drawing. Screen coordinates are pixels, origin top-left, y down.
class RenderBackend {
public:
    struct Vertex {
        Vector2 screen;
        Vector2 uv;
        Color color;
    };
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(Color clear) = 0;
    // Two triangles (0,1,2) and (0,2,3) of the quad.
    virtual void DrawQuad(const Texture* texture, const std::array<Vertex, 4>& quad) = 0;
    // Empty rect (width 0) = no clip.
    virtual void SetClip(RectInt screenRect) = 0;
    // Reads the drawn frame as RGB 8-bit rows, top to bottom.
    virtual bool ReadPixels(Image& rgbOut) = 0;
    virtual void Present() = 0;
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
};

}  // namespace Engine
