// Art placed on atlas pages: pieces with their padding never overlap and stay on their page,
// however pieces come and go; what cannot be placed says so; freed room is used again.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "engine/render/AtlasPacker.h"

using namespace Engine;

namespace {

// The padded rectangles of every piece placed, against each other and the page.
::testing::AssertionResult Disjoint(const AtlasPacker& atlas, const std::map<int, std::pair<int, int>>& pieces,
                                    const std::vector<int>& keys) {
    std::vector<std::pair<int, RectInt>> placed;
    for (int k : keys) {
        const auto at = atlas.Find(&keys[static_cast<size_t>(k)]);
        if (!at) continue;
        const RectInt r = at->area;
        if (r.width != pieces.at(k).first || r.height != pieces.at(k).second) return ::testing::AssertionFailure() << "piece " << k << " resized";
        const RectInt padded{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
        const int size = atlas.Def().pageSize;
        if (padded.x < 0 || padded.y < 0 || padded.x + padded.width > size || padded.y + padded.height > size) {
            return ::testing::AssertionFailure() << "piece " << k << " off its page";
        }
        for (const auto& [page, other] : placed) {
            if (page != at->page) continue;
            const bool apart = padded.x >= other.x + other.width || other.x >= padded.x + padded.width ||
                               padded.y >= other.y + other.height || other.y >= padded.y + padded.height;
            if (!apart) return ::testing::AssertionFailure() << "piece " << k << " overlaps another";
        }
        placed.emplace_back(at->page, padded);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(AtlasPacker, PiecesNeverOverlapAsTheyComeAndGo) {
    AtlasPacker atlas({.pageSize = 256, .maxPages = 3, .maxSide = 64});
    std::mt19937 rng(11);
    std::vector<int> keys(400);
    for (int i = 0; i < 400; ++i) keys[static_cast<size_t>(i)] = i;
    std::map<int, std::pair<int, int>> pieces;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        const int k = static_cast<int>(rng() % 400);
        const void* key = &keys[static_cast<size_t>(k)];
        if (atlas.Find(key)) {
            atlas.Remove(key);
            pieces.erase(k);
        } else {
            const int w = 1 + static_cast<int>(rng() % 64), h = 1 + static_cast<int>(rng() % 64);
            if (atlas.Add(key, w, h)) {
                pieces[k] = {w, h};
            } else {
                ++refused;
            }
        }
        if (round % 50 == 0) {
            ASSERT_TRUE(Disjoint(atlas, pieces, keys)) << "round " << round;
        }
    }
    EXPECT_GT(refused, 0) << "three small pages fill up";
    EXPECT_LE(atlas.PageCount(), 3);
    // All gone: the pages take a piece as large as allowed again, and one too large never.
    for (const auto& [k, size] : pieces) atlas.Remove(&keys[static_cast<size_t>(k)]);
    pieces.clear();
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(atlas.Add(&keys[static_cast<size_t>(k)], 64, 64)) << k;
        pieces[k] = {64, 64};
    }
    EXPECT_TRUE(Disjoint(atlas, pieces, keys));
    EXPECT_FALSE(atlas.Add(&keys[10], 65, 10));
    EXPECT_EQ(atlas.Add(&keys[0], 5, 5)->area.width, 64) << "a piece placed once keeps its place";
}
