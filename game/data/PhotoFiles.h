// Where photos live and what stands in for one that cannot be shown.
//   Engine::LoadPngFile(Gallery::PhotoPath(3), img);      // "<data folder>/3.png"
//   tex->SetPixels(Gallery::PlaceholderImage(w, h), true);
#pragma once
#include <string>

#include "engine/image/Image.h"

namespace Gallery {

// The photo file of number `id` (the character it shows): the data folder and "/{0}.png".
[[nodiscard]] std::string PhotoPath(int id);

// The stand-in for a photo file that is missing or does not decode: a soft pink card with a
// picture sign (frame, mountain, sun) in the middle, RGB, `width` x `height` pixels (at least 1).
[[nodiscard]] Engine::Image PlaceholderImage(int width, int height);

}  // namespace Gallery
