// PNG encode and decode (libpng). Photos are written RGB 8-bit, zlib level 1, SUB row filter and
// zlib's run-length matcher: on a 1080 x 1920 game frame about 5x faster than stb_image_write's
// writer at its defaults, and smaller (bench/image.cpp).
//   std::string bytes;
//   if (EncodePng(image, bytes)) FileSystem::AtomicReplace(path, bytes);
//   Image img; std::string err;
//   if (!DecodePng(bytes, img, &err)) Log::Warning("image", path, ": ", err);
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/image/Image.h"

namespace Engine {

// The row filter every row is written with (Adaptive: libpng tries all five per row, slowest).
enum class PngFilter : uint8_t { None, Sub, Up, Average, Paeth, Adaptive };
// zlib's match strategy. Rle matches only repeats of the previous byte: after the SUB filter,
// flat and vertically shaded areas are runs of zeros, so at level 1 it is as fast as zlib's
// default matcher and 10-25% smaller on game frames; it loses where the filtered bytes repeat
// at a distance (steep horizontal gradients). Filtered equals Default at levels 1-3.
enum class PngStrategy : uint8_t { Default, Filtered, Rle, HuffmanOnly };

struct PngOptions {
    int compressionLevel = 1;  // zlib 0 (store) .. 9 (smallest, slowest)
    PngFilter filter = PngFilter::Sub;
    PngStrategy strategy = PngStrategy::Rle;
};

// Larger images are refused by the decoder before any pixel memory is taken.
inline constexpr int kPngMaxSide = 16384;         // pixels, either side
inline constexpr int64_t kPngMaxPixels = 1 << 25;  // width * height (128 MB as RGBA)

// On success `out` holds the whole file (its old content replaced); on failure it is untouched.
// The image must be valid RGB or RGBA (see Image::IsValid); alpha is written as it is.
bool EncodePng(const Image& image, std::string& out, const PngOptions& options = {});

// Decodes to 8-bit RGB, or RGBA when the file has alpha (an alpha channel or a transparency
// chunk). Palette, gray and 16-bit files are expanded; interlaced files are read too.
// False on garbage, truncated or oversized input, with the reason in `error` when given;
// `out` is untouched then.
bool DecodePng(std::string_view bytes, Image& out, std::string* error = nullptr);

// Decodes row by row without holding the whole image: `onSize` is told the size first (false from
// it stops the decoding), then `onRow` gets each row, top first, as 8-bit RGBA (a file without
// alpha reads as opaque). For art decoded straight to another size. Interlaced files are not
// read this way (false, "interlaced"); otherwise the same files and failures as DecodePng.
bool DecodePngRows(std::string_view bytes, const std::function<bool(int width, int height)>& onSize,
                   const std::function<void(const uint8_t* rgba)>& onRow, std::string* error = nullptr);

// The size of the PNG file at `path` from its header alone (the first 33 bytes), without
// decoding: false when the file is missing, is not a PNG or is larger than the decoder takes
// (no log line; callers decide). A file whose header reads may still fail to decode.
struct PngHeader {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;  // an alpha channel (a transparency chunk is only seen when decoding)
};
bool ReadPngHeader(const std::string& path, PngHeader& out);

// ReadFile + DecodePng; the image is named after the file (its name without folder or
// extension: "art/bg_01.png" -> "bg_01"). Logs a warning naming the file on failure.
bool LoadPngFile(const std::string& path, Image& out);

}  // namespace Engine
