// A headless run wider than 9:16 plays in the whole portrait frame, centred: scripts tap and dump
// in the frame's reference pixels, shots show the window with the backdrop at the sides.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunLumetta.h"
#include "engine/image/Png.h"

namespace fs = std::filesystem;

TEST_F(LumettaFolders, AWideHeadlessRunPlaysInTheCentredPortraitFrame) {
    std::ofstream(dir / "s.txt") << "wait 6\nshot home\nclick OnPlayButton\nwait 2\ndump play\nquit\n";
    auto [code, output] = RunLumetta("--headless --seed 3 --size 900x700 --data-dir " + (dir / "data").string() +
                                     " --screenshots " + (dir / "shots").string() + " --script " +
                                     (dir / "s.txt").string());
    ASSERT_EQ(code, 0) << output;

    // The play scene came up: the tap on Play landed inside the frame.
    std::ifstream in(dir / "shots" / "play.json");
    const nlohmann::json dump = nlohmann::json::parse(in);
    bool canvas = false;
    for (const auto& o : dump["objects"]) {
        if (o["path"] != "PlayCanvas") continue;
        canvas = true;
        // The reference frame is the whole 1080 x 1920 portrait (a 394 x 700 frame rounds it to
        // 1918.8), not a 1080 x 840 strip of it.
        EXPECT_FLOAT_EQ(o["rect"][2].get<float>(), 1080.0f);
        EXPECT_NEAR(o["rect"][3].get<float>(), 1920.0f, 2.0f);
    }
    EXPECT_TRUE(canvas) << "the play scene's canvas";

    Engine::Image shot;
    ASSERT_TRUE(Engine::LoadPngFile((dir / "shots" / "home.png").string(), shot));
    ASSERT_EQ(shot.width, 900);
    ASSERT_EQ(shot.height, 700);
    // The frame is 394 px wide from x = 253; the backdrop beside it is one flat muted tone.
    const uint8_t* left = shot.At(20, 350);
    const uint8_t* right = shot.At(880, 350);
    EXPECT_EQ(left[0], right[0]);
    EXPECT_EQ(left[1], right[1]);
    EXPECT_EQ(left[2], right[2]);
    const uint8_t* inside = shot.At(450, 30);
    EXPECT_GT(std::abs(int(inside[0]) - int(left[0])) + std::abs(int(inside[1]) - int(left[1])) +
                  std::abs(int(inside[2]) - int(left[2])),
              40)
        << "the home screen, not the backdrop, fills the frame";
}
