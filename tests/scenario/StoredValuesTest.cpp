// What the game does with what it finds in its settings file: values out of range after a
// damaged or hand-edited file, and the pair of step keys that must land together.
#include <climits>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "common/RefuseWrites.h"
#include "engine/ui/UiText.h"
#include "game/characters/Character.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/screens/UiHome.h"

using Controller::GameManager;
using Data::GameData;

namespace {

class StoredValues : public ScenarioTest {
protected:
    [[nodiscard]] std::string Db() const { return dir + "/settings.db"; }
};

}  // namespace

TEST_F(StoredValues, OutOfRangeValuesAreBroughtIntoRangeAtStartAndThePlayIsNeverStuck) {
    struct Row {
        std::vector<std::pair<const char*, int>> stored;
        int dolls;             // reachable in the home screen's carousel
        int character, step, highest;
    };
    const Row rows[] = {
        {{{"Current_CharacterStep_0", -3}}, 1, 0, 0, 0},
        {{{"Current_CharacterStep_0", 999}, {"CharacterStep_0", 999}}, 1, 0, 21, 21},
        {{{"Current_CharacterStep_0", 9}, {"CharacterStep_0", 2}}, 1, 0, 9, 9},
        {{{"Level", -1}}, 1, 0, 0, 0},
        {{{"Level", INT_MAX}, {"Current_CharacterStep_9999", 3}}, 10000, GameData::kMaxLevel, 3, 3},
        // Valid values are taken as they are.
        {{{"Level", 2}, {"Current_CharacterStep_2", 8}, {"CharacterStep_2", 12}}, 3, 2, 8, 12},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.stored[0].first) + " " + std::to_string(r.stored[0].second));
        game.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            auto store = Engine::SettingsStore::Open(Db());
            ASSERT_NE(store, nullptr);
            for (const auto& [key, value] : r.stored) store->SetInt(key, value);
        }
        GameWorld& g = Start();
        g.Frames(340);  // the home screen
        auto homes = g.world->FindObjectsOfType<UiPopup::UiHome>();
        ASSERT_EQ(homes.size(), 1u);
        EXPECT_EQ(homes[0]->DollCount(), r.dolls);
        ASSERT_TRUE(g.Click("OnPlayButton"));
        g.Frames(40);
        ASSERT_EQ(g.ActiveScene(), "Main");
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->character->CharacterId, r.character);
        EXPECT_EQ(gm->Step(), r.step);
        EXPECT_EQ(GameData::GetStep(r.character), r.highest);
        if (r.step == 0) {
            EXPECT_TRUE(gm->needle->GetGameObject().ActiveInHierarchy()) << "the first tool is ready";
        }
        // The repaired steps are what is stored now: the next start finds them valid.
        const std::string id = std::to_string(r.character);
        EXPECT_EQ(StoredInt(Db(), "Current_CharacterStep_" + id), std::to_string(r.step));
        EXPECT_EQ(StoredInt(Db(), "CharacterStep_" + id), std::to_string(r.highest));
    }
}

TEST_F(StoredValues, TheCurrentAndHighestStepLandTogetherOrNotAtAll) {
    GameWorld& g = Start();
    g.Frames(1);
    g.world->Scenes().LoadScene(Scenes::kPlay);
    g.Frames(2);
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->OnSkinCareNextButton();
    g.Frames(2);
    ASSERT_EQ(StoredInt(Db(), "Current_CharacterStep_0"), "1");
    ASSERT_EQ(StoredInt(Db(), "CharacterStep_0"), "1");

    RefuseWrites(Db(), "CharacterStep_0");  // the second of the pair cannot be written
    gm->OnSkinCareNextButton();
    g.Frames(2);
    EXPECT_EQ(StoredInt(Db(), "Current_CharacterStep_0"), "1") << "the current step must not land alone";
    EXPECT_EQ(StoredInt(Db(), "CharacterStep_0"), "1");
}
