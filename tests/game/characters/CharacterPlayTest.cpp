// The rig in the real play scene: the controller's pose chain on track 0 and the analytics of a
// character's first and later visits.
#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/characters/Character.h"
#include "game/core/RootManager.h"
#include "game/makeover/GameManager.h"
#include "scenario/GameFixture.h"

using Controller::GameManager;
using Data::GameData;

namespace {

GameManager* OpenPlayScene(GameWorld& g) {
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    return GameManager::Instance();
}

// The analytics events sent so far that concern starting a character.
std::vector<std::string> CharacterEvents(const std::string& dir) {
    std::vector<std::string> out;
    std::ifstream in(dir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        std::string event = nlohmann::json::parse(line)["event"];
        if (event.find("NEW_CHAR") != std::string::npos || event.find("CONTINUE") != std::string::npos) out.push_back(event);
    }
    return out;
}

}  // namespace

class CharacterPlay : public ScenarioTest {};

TEST_F(CharacterPlay, AChoiceStrikesOnePoseAtATimeDrivenByCompletions) {
    GameWorld& g = Start();
    GameData::SetCurrentStep(0, 9);
    GameData::SetStep(0, 9);
    GameManager* gm = OpenPlayScene(g);
    ASSERT_NE(gm, nullptr);
    Engine::AnimationState* track = gm->character->Anim()->AnimationState();
    EXPECT_EQ(track->CurrentAnimationName(), "idle");

    gm->SkinCare("F7");
    const std::string into = track->CurrentAnimationName();
    ASSERT_EQ(into.rfind("idle_to_pose", 0), 0u) << into;
    const std::string n = into.substr(12);
    ASSERT_TRUE(n == "1" || n == "2" || n == "3") << n;
    const auto pose = track->Current();

    // Frames after the choice (60 a second): into the pose 0.9 s, back 0.45 s, then idle again.
    struct Row {
        int frame;
        std::string playing;
        bool canRunAnother;
    };
    const Row rows[] = {
        {1, "idle_to_pose" + n, false},  {30, "idle_to_pose" + n, false}, {53, "idle_to_pose" + n, false},
        {54, "pose" + n + "_to_idle", false}, {80, "pose" + n + "_to_idle", false}, {81, "idle", true},
        {300, "idle", true},
    };
    int frame = 0;
    for (const Row& r : rows) {
        g.Frames(r.frame - frame);
        frame = r.frame;
        EXPECT_EQ(track->CurrentAnimationName(), r.playing) << "frame " << frame;
        EXPECT_EQ(gm->CanRunRandomAnim(), r.canRunAnother) << "frame " << frame;
        if (frame == 30) {
            // A second choice during the pose changes the item and leaves the pose running.
            gm->SkinCare("F8");
            gm->character->SetData(2, "F8", true);  // as the item list does
            EXPECT_EQ(track->Current(), pose);
            EXPECT_NEAR(track->Current()->TrackTime(), 30.0 / 60.0, 1e-6);
            EXPECT_EQ(GameData::GetCharacterPart(0, 2), "F8");
            EXPECT_EQ(gm->character->Skins()[2], "Phanma/F8");
        }
    }
    gm->SkinCare("F9");  // once back in idle, a new choice strikes a new pose
    EXPECT_EQ(track->CurrentAnimationName().rfind("idle_to_pose", 0), 0u);
}

TEST_F(CharacterPlay, TheFirstVisitOfACharacterIsNewAndLaterVisitsContinue) {
    const std::string v = "V" + Plugins::RootManager::WithoutDots(LUMETTA_VERSION);
    GameWorld& g = Start();
    OpenPlayScene(g);
    EXPECT_TRUE(GameData::GetPlayNewCharacter(0));
    OpenPlayScene(Restart());  // a later visit, after a restart
    EXPECT_EQ(CharacterEvents(dir), (std::vector<std::string>{v + "_PLAY_001_1_NEW_CHAR", v + "_PLAY_CONTINUE_001"}));

    GameData::SetLevel(11);
    GameManager* gm = OpenPlayScene(*game);
    EXPECT_EQ(gm->character->CharacterId, 11);
    EXPECT_TRUE(GameData::GetPlayNewCharacter(11));
    EXPECT_EQ(CharacterEvents(dir).back(), v + "_PLAY_012_1_NEW_CHAR");
}
