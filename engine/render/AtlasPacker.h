// Places small pieces of art side by side on square atlas pages, so that a GPU draws a run of
// quads showing any of them in one call. Shelves: each page is cut into rows as tall as the
// first piece put in them; a piece goes to the first row of a page with room for it that it
// does not leave too much of empty. Every piece keeps a texel of padding on each side (the
// caller fills it with the piece's edge, so that filtering never mixes in a neighbour).
//   AtlasPacker atlas({.pageSize = 1024, .maxPages = 4, .maxSide = 256});
//   if (auto at = atlas.Add(key, 120, 80)) draw from page at->page, texels at->area;
//   atlas.Remove(key);   // its room is used again; a page left empty starts over
#pragma once
#include <map>
#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

struct AtlasDef {
    int pageSize = 1024;  // texels on a side
    int maxPages = 4;
    int maxSide = 256;    // larger pieces are not placed
};

class AtlasPacker {
public:
    struct Place {
        int page = -1;
        RectInt area{};  // the piece's own texels on its page (its padding lies around them)
    };

    explicit AtlasPacker(AtlasDef def = {}) : _def(def) {}

    // Where `key`'s piece of w x h texels goes (or went): nullopt when it is too large or no
    // page has room for it.
    std::optional<Place> Add(const void* key, int w, int h);
    void Remove(const void* key);
    [[nodiscard]] std::optional<Place> Find(const void* key) const;
    [[nodiscard]] int PageCount() const { return static_cast<int>(_pages.size()); }
    [[nodiscard]] const AtlasDef& Def() const { return _def; }

private:
    struct Gap {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Gap> gaps;  // free stretches, left to right
    };
    struct Page {
        std::vector<Shelf> shelves;
        int used = 0;  // height taken by shelves, from the top
        int pieces = 0;
    };
    struct Entry {
        Place place;
        int shelf;
        int width;  // with padding
    };
    AtlasDef _def;
    std::vector<Page> _pages;
    std::map<const void*, Entry> _entries;
};

}  // namespace Engine
