// Where the doll stands on the play screen: for every dressing step the body part being dressed,
// and at the background step her whole look, lie above the list panel, as a dump reports them,
// on 9:16 screens, a 3:4 one and phones up to 9:21 (where the panel is taller).
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/platform/ScriptPlayer.h"
#include "game/data/CharacterData.h"
#include "game/data/Steps.h"
#include "game/makeover/GameManager.h"

using Data::GameData;

namespace {

// The rig's slots that show each body part, by part id.
const std::vector<std::vector<std::string>> kPartSlots = {
    {"eyes"}, {"eyebrows"}, {"blush"}, {"mouth"}, {"hair_back", "hair_front"},
    {"top", "top_lower", "sleeve_L", "sleeve_R", "cuff_L", "cuff_R"}, {"bottom", "bottom_leg_L", "bottom_leg_R"},
    {"sock_L", "sock_R"}, {"shoe_L", "shoe_R"}, {"headwear"}, {"eyewear"}, {"earring_L", "earring_R"},
    {"necklace"}, {"handheld"}};

struct Rect {
    float x, y, w, h;
    [[nodiscard]] float Bottom() const { return y + h; }
};

Rect RectOf(const nlohmann::ordered_json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

class DressingLayout : public ScenarioTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

}  // namespace

TEST_P(DressingLayout, TheStepsBodyPartAndHerWholeLookAtTheBackgroundStandAboveThePanel) {
    screenWidth = GetParam().first;
    screenHeight = GetParam().second;
    GameWorld& g = Start();
    // She wears the first catalogue item of every part, so every part shows something.
    const auto& catalogue = Data::CharacterData::Shared();
    for (int part = 0; part < Data::CharacterData::kParts; ++part) {
        GameData::SetCharacterPart(0, part, Data::CharacterData::Upper(catalogue.data[static_cast<size_t>(part)].data[0].icon));
    }
    g.Frames(1);
    for (int step = Controller::Steps::kFirstDressing; step <= Controller::Steps::kBackground; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        GameData::SetCurrentStep(0, step);
        GameData::SetStep(0, step);
        g.world->Scenes().LoadScene(Scenes::kPlay);
        g.Frames(90);  // the camera's zoom and her move (0.5 s), the panel's slides (0.5 s)
        const nlohmann::ordered_json dump = Engine::ScriptPlayer::Dump(*g.world);
        std::map<std::string, nlohmann::ordered_json> byPath;
        for (const auto& o : dump["objects"]) byPath[o["path"].get<std::string>()] = o;
        ASSERT_TRUE(byPath.count("PlayCanvas/ScrollerParent"));
        ASSERT_TRUE(byPath.count("Character/Rig"));
        const Rect panel = RectOf(byPath["PlayCanvas/ScrollerParent"]["rect"]);
        EXPECT_NEAR(panel.Bottom(), Engine::Canvas::ReferenceHeight(), 1.0f) << "the panel reaches the bottom edge";
        const nlohmann::ordered_json& rig = byPath["Character/Rig"];
        if (step == Controller::Steps::kBackground) {
            const Rect whole = RectOf(rig["rect"]);
            EXPECT_LE(whole.Bottom(), panel.y);
            EXPECT_GE(whole.y, 0.0f) << "her head on the screen";
            continue;
        }
        int shown = 0;
        for (const std::string& slot : kPartSlots[static_cast<size_t>(Controller::Steps::PartOf(step))]) {
            if (!rig["slots"].contains(slot)) continue;
            ++shown;
            const Rect r = RectOf(rig["slots"][slot]);
            EXPECT_LE(r.Bottom(), panel.y) << slot;
            EXPECT_GE(r.y, 0.0f) << slot;
        }
        EXPECT_GT(shown, 0) << "the part is worn";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DressingLayout,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 960},
                                           std::pair{1080, 2340}, std::pair{720, 1600}, std::pair{1080, 2520}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });
