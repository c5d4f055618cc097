/*
 * Names the photo files by id and draws the picture shown in place of a photo that cannot be
 * loaded: a plain card with a centred rectangular outline.
 */
#include "game/photos/PhotoFiles.h"

#include <algorithm>
#include <cstring>

#include "engine/storage/DataFolder.h"
#include "game/core/Format.h"

namespace Gallery {

std::string PhotoPath(int id) { return Engine::DataFolder::Path() + Core::Format("/{0}.png", id); }

Engine::Image PlaceholderImage(int width, int height) {
    // At least 1 x 1, so a zero or negative size still gives an image.
    Engine::Image img(std::max(width, 1), std::max(height, 1), 3);
    static constexpr uint8_t kCard[3] = {0xf6, 0xdc, 0xe6};
    static constexpr uint8_t kFrame[3] = {0xe2, 0xaf, 0xc3};
    // The frame: a rectangle outline a third of the width across, as tall as it is wide x 1.25.
    const int fw = std::max(img.width / 3, 4), fh = std::min(fw * 5 / 4, img.height - 2);
    const int x0 = (img.width - fw) / 2, y0 = (img.height - fh) / 2;
    const int line = std::max(img.width / 90, 1);
    for (int y = 0; y < img.height; ++y) {
        uint8_t* row = img.Row(y);
        const bool inRows = y >= y0 && y < y0 + fh;
        const bool edgeRow = inRows && (y < y0 + line || y >= y0 + fh - line);
        for (int x = 0; x < img.width; ++x) {
            const bool inCols = x >= x0 && x < x0 + fw;
            const bool edgeCol = inCols && (x < x0 + line || x >= x0 + fw - line);
            const bool frame = (edgeRow && inCols) || (edgeCol && inRows);
            std::memcpy(row + static_cast<size_t>(x) * 3, frame ? kFrame : kCard, 3);
        }
    }
    return img;
}

}  // namespace Gallery
