// Scales an area of an RGBA image to a new size, for art drawn at a size other than its own.
//   Image small = Resample(icon, {0, 0, icon.width, icon.height}, 96, 96);
// Shrinking averages every source pixel an output pixel covers (by its covered area); growing
// interpolates between the nearest four. Colours are weighted by their alpha, so transparent
// pixels never darken the edges of the art.
#pragma once
#include <memory>
#include <string>

#include "engine/image/Image.h"
#include "engine/math/Math.h"

namespace Engine {

// `area` is clamped to the image; an empty area or size gives an empty image. RGBA only (an RGB
// image is treated as opaque and the result is RGBA).
[[nodiscard]] Image Resample(const Image& image, RectInt area, int width, int height);

// Shrinking an RGBA image that arrives row by row (decoded straight from its file): the same
// result as Resample's, holding only the output and a row or two of sums. Both sides must be at
// most the source's; otherwise Take gives an empty image.
//   RowShrinker shrink(1080, 1920, 540, 960);
//   for (each source row, top first) shrink.Add(rgbaRow);
//   Image half = shrink.Take("play_bg");   // empty unless every row was given
class RowShrinker {
public:
    RowShrinker(int sourceWidth, int sourceHeight, int width, int height);
    ~RowShrinker();
    RowShrinker(const RowShrinker&) = delete;
    RowShrinker& operator=(const RowShrinker&) = delete;
    // A row of sourceWidth RGBA pixels; rows past the last are ignored.
    void Add(const uint8_t* rgba);
    [[nodiscard]] Image Take(std::string name = {});

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Engine
