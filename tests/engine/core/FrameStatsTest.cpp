// Frame timings: nearest-rank percentiles, figures per scene, the first frame of a scene left
// out when asked, the lines written, and the world recording one entry per frame.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/loop/FrameStats.h"
#include "engine/loop/World.h"

using namespace Engine;

TEST(FrameStats, PercentilesAreNearestRank) {
    std::vector<double> hundred(100);
    std::iota(hundred.begin(), hundred.end(), 1.0);  // 1..100, shuffled order does not matter
    std::swap(hundred[3], hundred[97]);
    struct Row {
        std::vector<double> values;
        double p, expected;
    };
    // The rank is p percent of the count, rounded up, and at least 1: for {3, 1, 2} at p50 that is
    // 1.5, so rank 2. The second value as given is 1, so the expected 2 comes out only once the
    // values are in order. p0 gives the smallest value, and an empty list gives 0 instead of
    // reading past its end.
    for (const Row& r : {Row{hundred, 50, 50}, Row{hundred, 99, 99}, Row{hundred, 100, 100}, Row{hundred, 0, 1},
                         Row{{7.0}, 99, 7.0}, Row{{}, 50, 0.0}, Row{{3, 1, 2}, 50, 2}}) {
        EXPECT_DOUBLE_EQ(FrameStats::Percentile(r.values, r.p), r.expected) << "p" << r.p << " of " << r.values.size();
    }
}

TEST(FrameStats, SummarisesPerSceneAndCanLeaveOutEachScenesFirstFrame) {
    FrameStats stats;
    stats.Record({0, "UI", 50.0, 9.0});  // a scene's first frame: its build
    for (int i = 1; i <= 10; ++i) stats.Record({i, "UI", 0.1 * i, 2.0});
    stats.Record({11, "Main", 120.0, 30.0, 40});
    // Without its first frame, Main has this one entry left, so its settled p50 and max are both
    // taken from it.
    stats.Record({12, "Main", 0.5, 4.0, 12});
    const auto all = stats.Summarise();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at("UI").frames, 11);
    EXPECT_DOUBLE_EQ(all.at("UI").logic.max, 50.0);
    EXPECT_DOUBLE_EQ(all.at("Main").draw.max, 30.0);
    const auto settled = stats.Summarise(/*skipFirst=*/true);
    EXPECT_EQ(settled.at("UI").frames, 10);
    EXPECT_DOUBLE_EQ(settled.at("UI").logic.max, 1.0);
    // Ten values remain, 0.1 to 1.0, and rank 5 is 0.5.
    EXPECT_DOUBLE_EQ(settled.at("UI").logic.p50, 0.5);
    EXPECT_DOUBLE_EQ(settled.at("Main").logic.max, 0.5);
    EXPECT_DOUBLE_EQ(all.at("Main").calls.max, 40.0);
    EXPECT_DOUBLE_EQ(settled.at("Main").calls.p50, 12.0);

    const std::string text = stats.Text();
    // Searching backwards from position 0 can match only at the very start, so this pins the
    // header and the first frame's line.
    EXPECT_EQ(text.rfind("# frame scene logic_ms draw_ms draw_calls\n0 UI 50.000 9.000 0\n", 0), 0u) << text;
    // Scenes come in name order, Main before UI. With two frames, p50 is rank 1, the lower value
    // (0.500), and p99 is rank 2, the higher (120.000).
    EXPECT_NE(text.find("\n# summary: scene phase frames p50 p99 max (ms; draw calls per frame for calls)\n"
                        "Main logic 2 0.500 120.000 120.000\nMain draw 2 4.000 30.000 30.000\nMain calls 2 12 40 40\n"
                        "UI logic 11 "),
              std::string::npos)
        << text;
}

TEST(FrameStats, TheWorldRecordsEveryFrameWhileAsked) {
    World world;
    FrameStats stats;
    world.StepFrames(2);
    world.SetFrameStats(&stats);
    world.StepFrames(3);
    world.SetFrameStats(nullptr);
    world.StepFrames(2);
    ASSERT_EQ(stats.Frames().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Frames 0 and 1 ran before recording was switched on, so the first entry is frame 2.
        EXPECT_EQ(stats.Frames()[i].frame, static_cast<int64_t>(2 + i));
        EXPECT_GE(stats.Frames()[i].logicMs, 0.0);
        EXPECT_GE(stats.Frames()[i].drawMs, 0.0);
    }
}
