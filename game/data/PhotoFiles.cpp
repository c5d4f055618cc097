#include "game/data/PhotoFiles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/storage/DataFolder.h"
#include "game/core/Format.h"

namespace Gallery {

std::string PhotoPath(int id) { return Engine::DataFolder::Path() + Core::Format("/{0}.png", id); }

Engine::Image PlaceholderImage(int width, int height) {
    Engine::Image img(std::max(width, 1), std::max(height, 1), 3);
    static constexpr uint8_t kCard[3] = {0xf6, 0xdc, 0xe6};
    static constexpr uint8_t kFrame[3] = {0xe2, 0xaf, 0xc3};
    // The usual picture sign, centred: a frame a third of the width across, and inside it a
    // mountain rising from its bottom edge and a sun above to the right.
    const int fw = std::max(img.width / 3, 4), fh = std::min(fw * 5 / 4, img.height - 2);
    const int x0 = (img.width - fw) / 2, y0 = (img.height - fh) / 2;
    const int line = std::max(img.width / 90, 1);
    const int peakX = x0 + fw * 2 / 5, peakY = y0 + fh * 9 / 20, baseY = y0 + fh - line;
    const int sunX = x0 + fw * 7 / 10, sunY = y0 + fh * 3 / 10, sunR = std::max(fw / 10, 1);
    for (int y = 0; y < img.height; ++y) {
        uint8_t* row = img.Row(y);
        const bool inRows = y >= y0 && y < y0 + fh;
        const bool edgeRow = inRows && (y < y0 + line || y >= y0 + fh - line);
        // The mountain's half width at this row: 0 at the peak, widening by one per row.
        const int half = y >= peakY && y < baseY ? y - peakY : -1;
        for (int x = 0; x < img.width; ++x) {
            const bool inCols = x >= x0 && x < x0 + fw;
            const bool edgeCol = inCols && (x < x0 + line || x >= x0 + fw - line);
            const bool frame = (edgeRow && inCols) || (edgeCol && inRows);
            const bool mountain = half >= 0 && x > x0 && x < x0 + fw - 1 && std::abs(x - peakX) <= half;
            const bool sun = (x - sunX) * (x - sunX) + (y - sunY) * (y - sunY) <= sunR * sunR;
            std::memcpy(row + static_cast<size_t>(x) * 3, frame || mountain || sun ? kFrame : kCard, 3);
        }
    }
    return img;
}

}  // namespace Gallery
