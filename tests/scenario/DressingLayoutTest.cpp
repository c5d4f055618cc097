// Where the doll stands on the play screen: for every dressing step the body part being dressed,
// and at the background step her whole look, lie above the list panel, as a dump reports them,
// on 9:16 screens, a 3:4 one and phones up to 9:21 (where the panel is taller); and her soles on
// the ground line of the picture shown behind her, moving onto each chosen background's.
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/platform/ScriptPlayer.h"
#include "game/data/CharacterData.h"
#include "game/data/Steps.h"
#include "game/characters/Character.h"
#include "game/core/PlayHud.h"
#include "game/makeover/GameManager.h"
#include "game/screens/UiManager.h"
#include "game/wardrobe/BackgroundScroller.h"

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

namespace {

class GroundLine : public ScenarioTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Her soles: the lowest edge of what her legs and shoes show, reference pixels from the top.
    static float Soles(const nlohmann::ordered_json& rig) {
        float soles = -1.0f;
        for (const char* slot : {"leg_L", "leg_R", "shoe_L", "shoe_R"}) {
            if (rig["slots"].contains(slot)) soles = std::max(soles, RectOf(rig["slots"][slot]).Bottom());
        }
        return soles;
    }
    // Where the shown picture's ground line and her soles lie, in the picture's own pixels from
    // its top (a taller screen shows the picture larger).
    static std::pair<float, float> GroundAndSoles(GameWorld& g, float ground) {
        const nlohmann::ordered_json dump = Engine::ScriptPlayer::Dump(*g.world);
        std::map<std::string, nlohmann::ordered_json> byPath;
        for (const auto& o : dump["objects"]) byPath[o["path"].get<std::string>()] = o;
        const Rect picture = RectOf(byPath["Background"]["rect"]);
        const float k = Data::CharacterData::kPictureHeight / picture.h;
        return {ground, (Soles(byPath["Character/Rig"]) - picture.y) * k};
    }
    // Chooses background `index` in the list, as a tap on its cell does.
    static void Choose(GameWorld& g, int index) {
        auto* gm = Controller::GameManager::Instance();
        gm->bgScroller->scroller->JumpToDataIndex(index, 0.5f, 0.5f, true, Engine::ListView::TweenType::Immediate, 0.0f);
        g.Frames(2);
        for (auto* cell : g.world->FindObjectsOfType<ScrollView::BgCellView>()) {
            if (cell->GetGameObject().ActiveInHierarchy() && cell->ItemId() == index) cell->OnClick();
        }
    }
};

}  // namespace

TEST_P(GroundLine, SheStandsOnTheShownPicturesGroundAndMovesOntoTheChosenOne) {
    screenWidth = GetParam().first;
    screenHeight = GetParam().second;
    GameWorld& g = Start();
    const auto& backgrounds = Data::CharacterData::Shared().data[Data::CharacterData::kBackgrounds].data;
    for (const auto& bg : backgrounds) GameData::SetItemUnlocked(Data::CharacterData::kBackgrounds, Data::CharacterData::Lower(bg.icon));
    // Picture pixels: her shoes' outline reaches 13 px below her soles at the dressing scale.
    constexpr float kSlack = 16.0f;
    g.Frames(420);                   // home, after the loading overlay
    ASSERT_EQ(g.ActiveScene(), "UI");

    // The dressing steps stand her on the scene's own picture.
    GameData::SetCurrentStep(0, Controller::Steps::kLastDressing);
    GameData::SetStep(0, Controller::Steps::kBackground);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(90);
    auto* hud = Core::PlayHud::Instance();
    ASSERT_NE(hud, nullptr);
    auto [line, soles] = GroundAndSoles(g, hud->ground);
    EXPECT_NEAR(soles, line, kSlack) << "the dressing steps' picture";

    auto* gm = Controller::GameManager::Instance();
    gm->OnNextButton();  // the dressing is complete
    g.Frames(30);
    gm->OnOkayButton();  // the background step
    g.Frames(90);
    std::tie(line, soles) = GroundAndSoles(g, hud->ground);
    EXPECT_NEAR(soles, line, kSlack) << "the background step, before a choice";
    for (int i = 0; i < static_cast<int>(backgrounds.size()); ++i) {
        SCOPED_TRACE(backgrounds[static_cast<size_t>(i)].icon);
        Choose(g, i);
        ASSERT_EQ(hud->bgItem, i);
        EXPECT_EQ(hud->ground, backgrounds[static_cast<size_t>(i)].ground);
        g.Frames(70);  // she moves over a second
        std::tie(line, soles) = GroundAndSoles(g, hud->ground);
        EXPECT_NEAR(soles, line, kSlack);
        // Her whole look above the drawer (the panel's art has a clear shadow 44 px tall above it).
        const nlohmann::ordered_json dump = Engine::ScriptPlayer::Dump(*g.world);
        std::map<std::string, nlohmann::ordered_json> byPath;
        for (const auto& o : dump["objects"]) byPath[o["path"].get<std::string>()] = o;
        const Rect whole = RectOf(byPath["Character/Rig"]["rect"]);
        EXPECT_LE(whole.Bottom(), RectOf(byPath["PlayCanvas/ScrollerParent"]["rect"]).y + 44.0f);
        EXPECT_GE(whole.y, 0.0f);
    }

    // Back in the last dressing step she stands on the chosen picture too.
    gm->OnPreviousButton();
    g.Frames(90);
    ASSERT_EQ(gm->Step(), Controller::Steps::kLastDressing);
    std::tie(line, soles) = GroundAndSoles(g, hud->ground);
    EXPECT_NEAR(soles, line, kSlack) << "the last dressing step";
    gm->OnNextButton();
    g.Frames(30);
    gm->OnOkayButton();
    g.Frames(90);

    // A choice followed at once by the next button: the completion popup finds her on the ground.
    Choose(g, 2);
    g.Frames(1);
    Controller::Character* her = gm->GetCharacter();
    const float target = her->stayPoint->Position().y;
    ASSERT_GT(std::abs(her->GetTransform().Position().y - target), 0.01f) << "still on her way";
    gm->OnNextButton();
    g.Frames(1);
    ASSERT_NE(UiPopup::UiManager::Instance()->Complete(), nullptr);
    EXPECT_FLOAT_EQ(her->GetTransform().Position().y, target);
}

INSTANTIATE_TEST_SUITE_P(Screens, GroundLine, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2520}),
                         [](const auto& p) {
                             return std::to_string(p.param.first) + "x" + std::to_string(p.param.second);
                         });
