// Where RGBA art has anything to show: per row, the columns between the first and the last texel
// whose alpha is not 0. A drawing loop that knows these skips the clear parts of a row without
// reading them (the art of a doll is mostly clear around its outline).
//   std::vector<VisibleSpan> rows = FindVisibleSpans(rgba);
//   if (rows[y].first < rows[y].end) ...   // row y shows texels first .. end - 1
#pragma once
#include <cstdint>
#include <vector>

#include "engine/image/Image.h"

namespace Engine {

struct VisibleSpan {
    int32_t first = 0;  // first column with alpha above 0
    int32_t end = 0;    // one past the last such column; first >= end: the row is clear
};

// One span per row of `rgba`; empty for an image that is not valid RGBA.
[[nodiscard]] std::vector<VisibleSpan> FindVisibleSpans(const Image& rgba);
// Recomputes rows [y0, y1) of `spans` (one per row of `rgba`) after those rows changed.
void UpdateVisibleSpans(const Image& rgba, int y0, int y1, std::vector<VisibleSpan>& spans);

}  // namespace Engine
