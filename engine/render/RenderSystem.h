// Draws the frame: every enabled camera in ascending depth, each drawing the enabled renderables
// of its layers sorted by sortingOrder (ties: the order they were enabled in). The frame is
// cleared with the first camera's background; a later camera with clearsBackground paints its
// own background over the cameras before it. In a window every frame is drawn; headless, only
// the frames something reads (a shot, a dump's visibility, a capture): logic never waits on it.
// An active Cover stops the drawing of everything before it (see Cover): an opaque one paints the
// whole frame itself, a still one shows a picture of what lay under it when it was first drawn.
// With FrameFit::Portrait the game's frame is Screen::FitFrame of the target: a target wider than
// 9:16 gets the portrait frame centred, and a soft backdrop (a muted tone of the first camera's
// background, shaded towards the frame) at the sides.
//   RenderSystem render(MakeSoftwareBackend(540, 960), /*drawEveryFrame=*/false);
//   world.AddSystem(&render);
//   render.RequestFrame();              // this frame will be drawn
//   Image rgb; render.ReadFrame(rgb);   // after Draw (end of frame), the drawn pixels
#pragma once
#include <memory>
#include <vector>

#include "engine/image/Image.h"
#include "engine/loop/World.h"
#include "engine/render/RenderContext.h"

struct SDL_Window;

namespace Engine {

class Cover;
class GameObject;
class Renderable;

enum class FrameFit : uint8_t {
    Whole,     // the frame is the whole target
    Portrait,  // the frame is the target's portrait 9:16 frame (Screen::FitFrame)
};

class RenderSystem final : public FrameSystem {
public:
    // Becomes Current() (until destroyed) and sets Screen to the backend's target and frame.
    RenderSystem(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame, FrameFit fit = FrameFit::Whole);
    ~RenderSystem() override;

    [[nodiscard]] static RenderSystem* Current();

    // Makes this frame be drawn even headless.
    void RequestFrame() { _requested = true; }
    // Draws the current frame now if it was not drawn yet (end-of-frame captures), or if it is
    // gone since it was shown (a page's canvas).
    void EnsureDrawn();
    // The game's frame as drawn (RGB), backdrop excluded: captures and photos. Draws first if needed.
    bool ReadFrame(Image& rgbOut);
    // The whole target as drawn, backdrop included: what a player sees. Draws first if needed.
    bool ReadWindow(Image& rgbOut);
    // Where the game's frame lies in the backend's target, in its pixels.
    [[nodiscard]] RectInt Frame() const;
    [[nodiscard]] bool DrawnThisFrame() const { return _drawnFrame == Time::FrameCount(); }
    // Headless runs that measure the draw draw every frame too.
    void SetDrawEveryFrame(bool everyFrame) { _everyFrame = everyFrame; }
    // Frames drawn since this system was made (headless runs draw only some).
    [[nodiscard]] int64_t DrawCount() const { return _drawCount; }
    [[nodiscard]] RenderBackend& Backend() { return *_backend; }

    // Draw step: in a window always, headless only when requested.
    void Draw() override;
    // Present step: a frame requested after the draw step is drawn now; the drawn frame is shown.
    void Present() override;
    // The backend's draw calls for this frame, 0 when it was not drawn.
    [[nodiscard]] int DrawCalls() const override { return DrawnThisFrame() ? _backend->DrawCalls() : 0; }

private:
    // The cover drawn last: camera `camera`'s renderable `index` draws it; none when no cover is
    // drawn this frame.
    struct Covering {
        Cover* cover = nullptr;
        size_t camera = 0;
        size_t index = 0;
    };
    void DrawNow();
    void DrawBackdrop(RectInt frame, Color background);
    [[nodiscard]] Covering TopCover(size_t cameras) const;
    // Whether `a` is drawn after `b` in a tree drawn depth first in sibling order.
    [[nodiscard]] static bool DrawnAfter(const GameObject& a, const GameObject& b);
    std::unique_ptr<RenderBackend> _backend;
    FrameFit _fit;
    RenderSystem* _previous = nullptr;  // the current system before this one was made
    std::vector<std::vector<Renderable*>> _drawLists;  // per camera, in drawing order
    bool _everyFrame;
    bool _requested = false;
    int64_t _drawnFrame = -1;
    int64_t _drawCount = 0;
    const void* _scene = nullptr;  // the active scene at the last draw
    bool _shownAndCleared = false;  // the drawn frame is gone (a page's canvas): a read draws again
    static constexpr int64_t kTrimEvery = 30;  // draws between trims of the texture cache
};

// SDL2's software renderer into an XRGB8888 surface: the headless backend. Needs no video
// driver and no display. Null (logged) on failure.
std::unique_ptr<RenderBackend> MakeSoftwareBackend(int width, int height);
// SDL2's renderer for a window: accelerated when `accelerated` and the platform has one, else the
// software renderer into the window surface. The window must outlive the backend. Null (logged)
// on failure.
std::unique_ptr<RenderBackend> MakeWindowBackend(SDL_Window* window, bool accelerated = true);

}  // namespace Engine
