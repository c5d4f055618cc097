// The photo store's header reader (it lists photos without decoding them) on any file: it refuses
// the file, or gives a size within the limits; and where the whole file decodes, the same size.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "engine/image/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    const std::string path = Fuzz::WriteInput("photo.png", Fuzz::Text(data, size)) + "/photo.png";
    Engine::PngHeader header;
    if (!Engine::ReadPngHeader(path, header)) return 0;
    if (header.width <= 0 || header.height <= 0 || header.width > Engine::kPngMaxSide ||
        header.height > Engine::kPngMaxSide ||
        static_cast<long long>(header.width) * header.height > Engine::kPngMaxPixels) {
        std::abort();
    }
    Engine::Image image;
    if (Engine::DecodePng(Fuzz::Text(data, size), image, nullptr) &&
        (image.width != header.width || image.height != header.height)) {
        std::abort();
    }
    return 0;
}
