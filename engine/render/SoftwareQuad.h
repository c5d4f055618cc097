// Draws a textured parallelogram straight into a 32-bit XRGB frame: the software path for
// rotated art, several times faster than a general triangle rasteriser, with bilinear sampling.
//   FramePixels frame{.pixels = p, .pitch = w, .width = w, .height = h, .clip = {0, 0, w, h}};
//   if (!DrawSoftwareQuad(frame, &texture.Pixels(), quad)) { ...the general path... }
// The inner loop is SSE2 on x86-64 (every such processor has it) and a plain loop elsewhere;
// given the art's visible spans it skips the clear parts of each row without reading them.
#pragma once
#include <array>
#include <cstddef>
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

// Texels to draw from: 32-bit pixels `pitch` pixels apart from row to row, with straight alpha;
// their bytes R, G, B, A (an RGBA Image), or B, G, R, A when `bgra` (SDL's ARGB8888, as a
// software renderer's textures hold them).
struct TexelView {
    const uint32_t* texels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;
    bool bgra = false;
};

// False, drawing nothing, when the quad is not a parallelogram (within a hundredth of a pixel)
// or its corners do not share one colour, or `texture` is not RGBA of at least 2 x 2 texels;
// `texture` may be null for a flat quad. `spans` (FindVisibleSpans of `texture`, optional) lets
// the loop skip clear texels; the pixels drawn are the same with or without them.
// Pixels whose centre lies inside the quad are blended with straight alpha, the colour tinting.
bool DrawSoftwareQuad(const FramePixels& frame, const Image* texture, const std::array<RenderBackend::Vertex, 4>& quad,
                      const std::vector<VisibleSpan>* spans = nullptr);
// The same from texels anywhere (null for a flat quad); false also when they are under 2 x 2.
bool DrawSoftwareQuad(const FramePixels& frame, const TexelView* texture, const std::array<RenderBackend::Vertex, 4>& quad,
                      const std::vector<VisibleSpan>* spans = nullptr);
// A flat quad.
inline bool DrawSoftwareQuad(const FramePixels& frame, std::nullptr_t, const std::array<RenderBackend::Vertex, 4>& quad) {
    return DrawSoftwareQuad(frame, static_cast<const TexelView*>(nullptr), quad);
}

// An upright copy of texels at whole pixels, unscaled, into the frame with the arithmetic of SDL's
// software blits (so the frame SDL_BlitSurface would give), large areas by several threads: Copy
// writes the texels' colour; Blend mixes by their alpha, with the tint's colour and alpha
// (modulation) when it is not white. RGBA or B, G, R, A texels; false, drawing nothing, for a
// tinted Copy. The area is cut to the frame's clip.
struct BlitArea {
    int srcX = 0, srcY = 0, width = 0, height = 0;  // within the texels
    int dstX = 0, dstY = 0;                         // the frame pixel of the area's top left
};
enum class BlitMode : uint8_t { Copy, Blend };
bool BlitSoftware(const FramePixels& frame, const TexelView& texels, BlitArea area, BlitMode mode,
                  std::array<uint8_t, 4> tint);

// The inner loop DrawSoftwareQuad runs: Fast (the default) or Reference, the plain per-pixel loop
// every pixel of Fast is checked against (tests, benchmarks). Main thread.
enum class QuadLoop : uint8_t { Fast, Reference };
void SetSoftwareQuadLoop(QuadLoop loop);
[[nodiscard]] QuadLoop SoftwareQuadLoop();

}  // namespace Engine
