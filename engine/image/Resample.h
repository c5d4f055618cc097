// Scales an area of an RGBA image to a new size, for art drawn at a size other than its own.
//   Image small = Resample(icon, {0, 0, icon.width, icon.height}, 96, 96);
// Shrinking averages every source pixel an output pixel covers (by its covered area); growing
// interpolates between the nearest four. Colours are weighted by their alpha, so transparent
// pixels never darken the edges of the art.
#pragma once
#include "engine/image/Image.h"
#include "engine/math/Math.h"

namespace Engine {

// `area` is clamped to the image; an empty area or size gives an empty image. RGBA only (an RGB
// image is treated as opaque and the result is RGBA).
[[nodiscard]] Image Resample(const Image& image, RectInt area, int width, int height);

}  // namespace Engine
