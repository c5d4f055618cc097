// Draws the frame: every enabled camera in ascending depth, each drawing the enabled renderables
// of its layers sorted by sortingOrder (ties: the order they were enabled in). In a window every
// frame is drawn; headless, only the frames something reads (a shot, a dump's visibility, a
// capture) — logic never waits on drawing.
//   RenderSystem render(std::make_unique<SoftwareBackend>(540, 960), /*drawEveryFrame=*/false);
//   world.AddSystem(&render);
//   render.RequestFrame();              // this frame will be drawn
//   Image rgb; render.ReadFrame(rgb);   // after Draw (end of frame), the drawn pixels
#pragma once
#include <memory>

#include "engine/image/Image.h"
#include "engine/loop/World.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class RenderSystem final : public FrameSystem {
public:
    RenderSystem(std::unique_ptr<RenderBackend> backend, bool drawEveryFrame);
    ~RenderSystem() override;

    [[nodiscard]] static RenderSystem* Current();

    // Makes this frame be drawn even headless.
    void RequestFrame() { _requested = true; }
    // Draws the current frame now if it was not drawn yet (end-of-frame captures).
    void EnsureDrawn();
    // The pixels of this frame as drawn (RGB). Draws first if needed.
    bool ReadFrame(Image& rgbOut);
    [[nodiscard]] bool DrawnThisFrame() const { return _drawnFrame == Time::FrameCount(); }
    [[nodiscard]] RenderBackend& Backend() { return *_backend; }

    void Draw() override;
    void Present() override;

private:
    void DrawNow();
    std::unique_ptr<RenderBackend> _backend;
    bool _everyFrame;
    bool _requested = false;
    int64_t _drawnFrame = -1;
};

// SDL2's software renderer into an XRGB8888 surface: the headless backend.
std::unique_ptr<RenderBackend> MakeSoftwareBackend(int width, int height);

}  // namespace Engine
