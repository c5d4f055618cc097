// The pixel core of a scratch-off card: one mask value per card pixel saying how much of the
// card's picture shows, stamped away (erase) or back on (paint-back) with a brush along the
// pointer's path, with the erased fraction kept up to date per stamp.
//   ScratchMask mask({.width = w, .height = h, .pixels = rgba, .channels = 4});
//   mask.SetBrush({.width = 64, .height = 64, .pixels = brushAlpha});
//   mask.BeginFrame(); if (held) mask.StrokeTo(px, py); else mask.EndStroke();
//   if (mask.ErasedFraction() >= 0.8f) mask.EraseAll();
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

// A view of 8-bit pixels whose alpha is read; the pixels are copied, the view need not outlive
// the call it is passed to. Rows run top to bottom. Alpha is the last channel of 2 (grey + alpha)
// and 4 (RGBA) channels, the only channel of 1; 3 channels (RGB) have none and read as opaque.
struct AlphaImage {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::span<const uint8_t> pixels;
    int channels = 1;   // 1..4 bytes per pixel
    int rowStride = 0;  // bytes from one row to the next; 0 = width * channels (a sub-rect of an
                        // atlas passes the atlas row's length and a span starting at its corner)
};

enum class ScratchMode : uint8_t {
    Erase,      // a stamp lowers what shows by the brush alpha: mask = max(0, mask - brush)
    PaintBack,  // a stamp restores it: mask = min(255, mask + brush)
};

// Coordinates are card pixels: x to the right, y down, (0, 0) the top-left corner of the card, so
// the centre of pixel (i, j) is (i + 0.5, j + 0.5). A brush of width bw is stamped at whole pixels,
// its left column at floor(x - bw / 2 + 0.5): an odd brush centres on the pixel under the point,
// an even one on the pixel corner nearest to it. No sub-pixel filtering.
//
// Only the card's opaque pixels (card alpha > 0) take part. Transparent ones are left alone by
// stamps and never count as a change. The erased fraction weights each opaque pixel by its card
// alpha, i.e. it measures how much of the visible picture is gone:
//   erased fraction = sum(alpha * (255 - mask)) / sum(alpha * 255), over every pixel,
// kept as exact integer sums, so fully erased (1) and fully covered (0) are exact states.
// A card with no opaque pixel reads 0 and is both fully erased and fully covered.
//
// What shows of the card at a pixel is its alpha times mask / 255 (the renderer's job).
class ScratchMask {
public:
    // One stamp every quarter of the brush's smaller side (at least 1 px) along a stroke.
    static constexpr float kStrokeSpacing = 0.25f;

    ScratchMask() = default;
    explicit ScratchMask(const AlphaImage& card) { Rebuild(card); }

    // A new card (its sprite changed): the mask is rebuilt fully covered, the stroke ends, the
    // whole card is dirty and this frame's change flag clears. Mode and brush are kept. A view
    // with too few pixels for its size is logged and builds an empty card.
    void Rebuild(const AlphaImage& card);

    // The brush is the image's alpha, resized by `scale` (nearest pixel, at least 1 x 1).
    // An empty or invalid image leaves no brush: stamps then change nothing.
    void SetBrush(const AlphaImage& brush, float scale = 1.0f);
    void SetMode(ScratchMode mode) { _mode = mode; }

    // One stamp centred at (x, y). True when it changed an opaque pixel.
    bool Stamp(float x, float y);
    // A pointer path while held: BeginStroke stamps at the point; StrokeTo stamps from the
    // previous point to the new one at the stroke spacing, ending on the new point, so a fast drag
    // leaves no gap (it begins a stroke when none is going on); EndStroke lifts the brush, so the
    // next stroke does not join this one. A point that is not a finite number is ignored.
    void BeginStroke(float x, float y);
    void StrokeTo(float x, float y);
    void EndStroke() { _stroking = false; }

    // Makes every pixel erased (nothing shows) or covered (all shows). They are commands, not
    // scratching: they mark the changed area dirty but do not set ChangedThisFrame.
    void EraseAll();
    void CoverAll();

    // Starts a frame: ChangedThisFrame reports on the stamps made from here on.
    void BeginFrame() { _changedThisFrame = false; }
    // True when a stamp since the last BeginFrame changed at least one opaque pixel (stamping an
    // already erased spot, or transparent pixels only, is no change).
    [[nodiscard]] bool ChangedThisFrame() const { return _changedThisFrame; }

    // The bounding box of the pixels whose mask changed since the last take (empty: width 0).
    [[nodiscard]] RectInt DirtyRect() const;
    RectInt TakeDirtyRect();

    // 0 = all of the picture shows, 1 = nothing shows. O(1): kept per stamp.
    [[nodiscard]] float ErasedFraction() const { return Fraction(_erasedWeight); }
    // The same, counted afresh over every pixel (for tests and checks): O(width x height).
    [[nodiscard]] float RecountErasedFraction() const;
    [[nodiscard]] bool IsFullyErased() const { return _erasedWeight == _totalWeight; }
    [[nodiscard]] bool IsFullyCovered() const { return _erasedWeight == 0; }

    [[nodiscard]] int Width() const { return _width; }
    [[nodiscard]] int Height() const { return _height; }
    [[nodiscard]] ScratchMode Mode() const { return _mode; }
    [[nodiscard]] bool IsStroking() const { return _stroking; }
    [[nodiscard]] int BrushWidth() const { return _brushWidth; }
    [[nodiscard]] int BrushHeight() const { return _brushHeight; }
    // Row-major, Width() x Height(); valid until the next Rebuild.
    [[nodiscard]] std::span<const uint8_t> Mask() const { return _mask; }
    [[nodiscard]] std::span<const uint8_t> CardAlpha() const { return _alpha; }
    [[nodiscard]] uint8_t MaskAt(int x, int y) const { return _mask[static_cast<size_t>(y) * _width + x]; }

private:
    [[nodiscard]] float Fraction(int64_t erasedWeight) const;
    void MarkDirty(int x0, int y0, int x1, int y1);  // inclusive pixel bounds
    void StampSegment(float x0, float y0, float x1, float y1);

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _alpha;  // the card's alpha
    std::vector<uint8_t> _mask;   // how much shows, 0..255
    int64_t _totalWeight = 0;     // sum(alpha * 255)
    int64_t _erasedWeight = 0;    // sum(alpha * (255 - mask))
    RectInt _opaqueBounds;        // bounding box of the opaque pixels

    std::vector<uint8_t> _brush;
    std::vector<int> _brushSpans;  // per brush row: first and one-past-last column with alpha > 0
    int _brushWidth = 0;
    int _brushHeight = 0;
    ScratchMode _mode = ScratchMode::Erase;

    bool _stroking = false;
    float _lastX = 0.0f;
    float _lastY = 0.0f;
    bool _changedThisFrame = false;

    bool _dirty = false;
    int _dirtyX0 = 0;  // inclusive bounds while _dirty
    int _dirtyY0 = 0;
    int _dirtyX1 = 0;
    int _dirtyY1 = 0;
};

}  // namespace Engine
