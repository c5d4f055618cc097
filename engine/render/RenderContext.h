// What a drawable sees while the frame is drawn: the camera it is drawn by, and quads to draw.
// Quad corners are given in WORLD units and projected by the current camera, so world objects,
// UI elements (which live in the UI camera's world) and rigs (affine bone transforms) all draw
// the same way.
//   ctx.DrawQuad(tex, uv, corners, colour);
//   ctx.PushClip(worldRect); ... ctx.PopClip();   // scroll areas
#pragma once
#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;
class GameObject;

// Texture coordinates 0..1 of a quad's corners, origin top-left of the texture.
struct QuadUv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class RenderBackend;

class RenderContext {
public:
    // Projects with the camera's position and size onto `frame`, a rectangle of the backend's
    // target in its pixels (empty = the whole target); nothing is drawn outside it.
    RenderContext(RenderBackend& backend, const Camera& camera, RectInt frame = {});
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    [[nodiscard]] const Camera& GetCamera() const { return _camera; }

    // Which part of its elements a renderable draws (see Cover): all of them, only those drawn
    // before `at`, or `at` and those drawn after it.
    enum class Part : uint8_t { Whole, Before, From };
    void SetPart(Part part, const GameObject* at) {
        _part = at ? part : Part::Whole;
        _partAt = at;
    }
    [[nodiscard]] Part DrawPart() const { return _part; }
    [[nodiscard]] const GameObject* PartAt() const { return _partAt; }

    // corners: bottom-left, bottom-right, top-right, top-left, in world units. `texture` may be
    // null for a flat coloured quad. uv maps the texture area onto the corners (u0,v0 = top-left).
    // The colour tints the texture (straight alpha, 0..1); fully transparent or off-screen quads
    // are dropped here.
    void DrawQuad(const Texture* texture, QuadUv uv, const std::array<Vector3, 4>& corners, Color color);
    // Whether a quad at these corners (world units) would cover any pixel drawn now (the frame
    // and the clip): a drawable can skip fetching the art of one that would not.
    [[nodiscard]] bool InSight(const std::array<Vector3, 4>& corners) const;
    // Clips later draws to a world-space rectangle (intersected with any clip already pushed).
    // Every push needs its pop; clips left pushed are dropped when the context ends.
    void PushClip(Rect worldRect);
    void PopClip();

    // World units -> pixels of the backend's target (origin top-left, y down).
    [[nodiscard]] Vector2 ToScreen(Vector3 world) const {
        return {_originX + world.x * _pixelsPerUnit, _originY - world.y * _pixelsPerUnit};
    }
    // Screen pixels per world unit with this camera.
    [[nodiscard]] float PixelsPerUnit() const { return _pixelsPerUnit; }

private:
    RenderBackend& _backend;
    const Camera& _camera;
    float _pixelsPerUnit = 1.0f;
    float _originX = 0.0f, _originY = 0.0f;  // target position of world (0, 0)
    RectInt _frame;                          // target pixels drawn into
    size_t _baseClips = 0;                   // 1 when the frame itself is the outermost clip
    std::vector<RectInt> _clips;  // screen pixels, each intersected with the one before
    Part _part = Part::Whole;
    const GameObject* _partAt = nullptr;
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
    // Empty rect (width 0) = no clip. The context never sets an empty clip to mean "nothing":
    // it drops the draws itself.
    virtual void SetClip(RectInt screenRect) = 0;
    // Reads `area` of the drawn target (empty = all of it) as RGB 8-bit rows, top to bottom
    // (before Present: a window's back buffer is undefined after it). The area lies inside the
    // target.
    virtual bool ReadPixels(Image& rgbOut, RectInt area) = 0;
    virtual void Present() = 0;
    // The target's size in pixels (the window's drawable size, or the headless surface).
    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    // What draws ("software", "opengl", ...), for logs.
    [[nodiscard]] virtual const char* Name() const { return ""; }
};

}  // namespace Engine
