/*
 * Hands out places on shelves cut from square pages and takes them back. Adding looks for a
 * fitting gap page by page, then for height to open a new shelf, then for a new page. The entry
 * stored for each key records its page, shelf and padded width, which is what removal needs to
 * give the stretch back.
 */
#include "engine/render/AtlasPacker.h"

#include <algorithm>

namespace Engine {

std::optional<AtlasPacker::Place> AtlasPacker::Add(const void* key, int w, int h) {
    // A key already placed keeps its place even if w and h differ now; Remove it first to change
    // the size.
    if (auto found = Find(key)) return found;
    if (w <= 0 || h <= 0 || w > _def.maxSide || h > _def.maxSide) return std::nullopt;
    const int pw = w + 2, ph = h + 2;  // a texel of padding on each side
    if (pw > _def.pageSize || ph > _def.pageSize) return std::nullopt;
    auto take = [&](int pageIndex, int shelfIndex, size_t gapIndex) {
        Page& page = _pages[static_cast<size_t>(pageIndex)];
        Shelf& shelf = page.shelves[static_cast<size_t>(shelfIndex)];
        Gap& gap = shelf.gaps[gapIndex];
        // Copied out before the gap is changed or erased, since `gap` is a reference into the
        // shelf.
        const Place place{pageIndex, {gap.x + 1, shelf.y + 1, w, h}};
        gap.x += pw;
        gap.width -= pw;
        if (gap.width == 0) shelf.gaps.erase(shelf.gaps.begin() + static_cast<std::ptrdiff_t>(gapIndex));
        ++page.pieces;
        _entries[key] = {place, shelfIndex, pw};
        return place;
    };
    for (int p = 0; p < PageCount(); ++p) {
        Page& page = _pages[static_cast<size_t>(p)];
        // A shelf as tall as the piece, or not much taller (the rest of it would be lost).
        for (int s = 0; s < static_cast<int>(page.shelves.size()); ++s) {
            const Shelf& shelf = page.shelves[static_cast<size_t>(s)];
            // For a piece 80 texels tall, ph is 82, so shelves 82 to 127 high are accepted (82 +
            // 41 + 4).
            if (shelf.height < ph || shelf.height > ph + ph / 2 + 4) continue;
            for (size_t g = 0; g < shelf.gaps.size(); ++g) {
                if (shelf.gaps[g].width >= pw) return take(p, s, g);
            }
        }
        if (page.used + ph <= _def.pageSize) {
            page.shelves.push_back({page.used, ph, {{0, _def.pageSize}}});
            page.used += ph;
            return take(p, static_cast<int>(page.shelves.size()) - 1, 0);
        }
    }
    if (PageCount() >= _def.maxPages) return std::nullopt;
    _pages.push_back({{{0, ph, {{0, _def.pageSize}}}}, ph, 0});
    return take(PageCount() - 1, 0, 0);
}

void AtlasPacker::Remove(const void* key) {
    auto it = _entries.find(key);
    if (it == _entries.end()) return;
    const Entry e = it->second;
    _entries.erase(it);
    Page& page = _pages[static_cast<size_t>(e.place.page)];
    if (--page.pieces == 0) {
        // Only the contents are reset: the page stays in the list, so the page indices in other
        // entries remain valid.
        page = {};  // nothing left on it: it starts over
        return;
    }
    // The piece's stretch of its shelf is free again, joined with free neighbours.
    Shelf& shelf = page.shelves[static_cast<size_t>(e.shelf)];
    // Undoes the padding offset: a 120 wide piece at x 1 gives back 0 to 122.
    Gap freed{e.place.area.x - 1, e.width};
    auto at = std::lower_bound(shelf.gaps.begin(), shelf.gaps.end(), freed.x, [](const Gap& g, int x) { return g.x < x; });
    at = shelf.gaps.insert(at, freed);
    // The right neighbour is joined first; erasing it leaves `at` valid for the left join.
    if (at + 1 != shelf.gaps.end() && at->x + at->width == (at + 1)->x) {
        at->width += (at + 1)->width;
        shelf.gaps.erase(at + 1);
    }
    if (at != shelf.gaps.begin() && (at - 1)->x + (at - 1)->width == at->x) {
        (at - 1)->width += at->width;
        shelf.gaps.erase(at);
    }
}

std::optional<AtlasPacker::Place> AtlasPacker::Find(const void* key) const {
    auto it = _entries.find(key);
    if (it == _entries.end()) return std::nullopt;
    return it->second.place;
}

}  // namespace Engine
