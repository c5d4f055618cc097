// Whole game frames drawn with the fast software quad loop against the plain per-pixel loop:
// the same play, frame for frame, in two runs that differ only in the loop; every pixel of the
// drawn frames within one level a channel. Skin care (the face close up, the doll's art turned
// by its bones), the eyes and the hair at their steps and her whole look at the background step,
// on a 540 and a 1080 wide screen (art loaded at half size and whole).
#include <array>
#include <vector>

#include "GameFixture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareQuad.h"
#include "game/data/Steps.h"

using Data::GameData;

namespace {

struct SoftwareFrame : ScenarioTest, ::testing::WithParamInterface<std::pair<int, int>> {
    // The frames of one play through the steps, drawn with `loop`.
    std::vector<Engine::Image> Play(Engine::QuadLoop loop) {
        Engine::SetSoftwareQuadLoop(loop);
        std::vector<Engine::Image> frames;
        GameWorld& g = Restart();
        g.Frames(1);
        for (int step : {0, Controller::Steps::kFirstDressing, Controller::Steps::kFirstDressing + 4, Controller::Steps::kBackground}) {
            GameData::SetCurrentStep(0, step);
            GameData::SetStep(0, step);
            g.world->Scenes().LoadScene(Scenes::kPlay);
            g.Frames(90);
            Engine::Image rgb;
            EXPECT_TRUE(Engine::RenderSystem::Current()->ReadFrame(rgb));
            frames.push_back(std::move(rgb));
        }
        Engine::SetSoftwareQuadLoop(Engine::QuadLoop::Fast);
        return frames;
    }
};

}  // namespace

TEST_P(SoftwareFrame, TheFastLoopDrawsTheGamesFramesOfThePlainLoop) {
    screenWidth = GetParam().first;
    screenHeight = GetParam().second;
    const std::vector<Engine::Image> plain = Play(Engine::QuadLoop::Reference), fast = Play(Engine::QuadLoop::Fast);
    ASSERT_EQ(plain.size(), fast.size());
    for (size_t f = 0; f < plain.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(plain[f].width, screenWidth);
        ASSERT_EQ(fast[f].pixels.size(), plain[f].pixels.size());
        int worst = 0;
        for (size_t i = 0; i < plain[f].pixels.size(); ++i) worst = std::max(worst, std::abs(int(plain[f].pixels[i]) - int(fast[f].pixels[i])));
        EXPECT_LE(worst, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SoftwareFrame, ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}),
                         [](const auto& p) { return std::to_string(p.param.first) + "x" + std::to_string(p.param.second); });
