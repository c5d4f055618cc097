// PNG decoding of photo files on any bytes: an error, or a valid image that encodes and decodes
// back to the same pixels.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/image/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::Image image;
    std::string error;
    if (!Engine::DecodePng(Fuzz::Text(data, size), image, &error)) return 0;
    if (!image.IsValid()) std::abort();
    std::string bytes;
    Engine::Image again;
    if (!Engine::EncodePng(image, bytes) || !Engine::DecodePng(bytes, again)) std::abort();
    if (again.width != image.width || again.height != image.height || again.channels != image.channels ||
        again.pixels != image.pixels) {
        std::abort();
    }
    return 0;
}
