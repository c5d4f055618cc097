// Draws a textured parallelogram straight into a 32-bit XRGB frame: the software path for
// rotated art, several times faster than a general triangle rasteriser, with bilinear sampling.
//   FramePixels frame{.pixels = p, .pitch = w, .width = w, .height = h, .clip = {0, 0, w, h}};
//   if (!DrawSoftwareQuad(frame, &texture.Pixels(), quad)) { ...the general path... }
// The inner loop is SSE2 on x86-64 (every such processor has it) and a plain loop elsewhere;
// given the art's visible spans it skips the clear parts of each row without reading them.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/VisibleSpans.h"
#include "engine/render/RenderContext.h"

namespace Engine {

struct FramePixels {
    uint32_t* pixels = nullptr;  // 0x00RRGGBB, rows top to bottom
    int pitch = 0;               // pixels from one row to the next
    int width = 0, height = 0;
    RectInt clip{};              // drawn area (already inside the frame)
};

// False, drawing nothing, when the quad is not a parallelogram (within a hundredth of a pixel)
// or its corners do not share one colour, or `texture` is not RGBA of at least 2 x 2 texels;
// `texture` may be null for a flat quad. `spans` (FindVisibleSpans of `texture`, optional) lets
// the loop skip clear texels; the pixels drawn are the same with or without them.
// Pixels whose centre lies inside the quad are blended with straight alpha, the colour tinting.
bool DrawSoftwareQuad(const FramePixels& frame, const Image* texture, const std::array<RenderBackend::Vertex, 4>& quad,
                      const std::vector<VisibleSpan>* spans = nullptr);

// The inner loop DrawSoftwareQuad runs: Fast (the default) or Reference, the plain per-pixel loop
// every pixel of Fast is checked against (tests, benchmarks). Main thread.
enum class QuadLoop : uint8_t { Fast, Reference };
void SetSoftwareQuadLoop(QuadLoop loop);
[[nodiscard]] QuadLoop SoftwareQuadLoop();

}  // namespace Engine
