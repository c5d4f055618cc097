/*
 * Scans each row's alpha bytes inward from both ends; the full search just sizes the vector, then
 * lets the row-range update fill it.
 */
#include "engine/image/VisibleSpans.h"

#include <algorithm>

namespace Engine {

std::vector<VisibleSpan> FindVisibleSpans(const Image& rgba) {
    if (!rgba.IsValid() || rgba.channels != 4) return {};
    std::vector<VisibleSpan> spans(static_cast<size_t>(rgba.height));
    UpdateVisibleSpans(rgba, 0, rgba.height, spans);
    return spans;
}

void UpdateVisibleSpans(const Image& rgba, int y0, int y1, std::vector<VisibleSpan>& spans) {
    // With any other number of spans than rows, nothing is written and the old spans stay.
    if (!rgba.IsValid() || rgba.channels != 4 || spans.size() != static_cast<size_t>(rgba.height)) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, rgba.height);
    const int w = rgba.width;
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = rgba.Row(y);
        int first = 0;
        while (first < w && row[first * 4 + 3] == 0) ++first;
        // Index end * 4 - 1 is the alpha of column end - 1; a clear row of width 4 gives {4, 4}.
        int end = w;
        while (end > first && row[end * 4 - 1] == 0) --end;
        spans[static_cast<size_t>(y)] = {first, end};
    }
}

}  // namespace Engine
