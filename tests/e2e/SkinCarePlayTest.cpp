// Plays the seven skin-care steps with the lumetta binary, headless, from a fresh data folder: a
// first run dumps the play scene to find the blemishes and the overlays, a second run plays the
// steps with a script built from that dump and ends on the step-complete panel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunLumetta.h"
#include "common/PlayScript.h"
#include "engine/storage/SettingsStore.h"

namespace {

using PlayScript::Centre;
using PlayScript::Find;

class SkinCarePlay : public LumettaFolders {
protected:
    std::pair<int, std::string> Script(const std::string& text) {
        std::ofstream(dir / "s.txt") << text;
        return RunLumetta("--headless --seed 7 --data-dir " + (dir / "data").string() + " --screenshots " +
                          (dir / "shots").string() + " --script " + (dir / "s.txt").string());
    }
    nlohmann::json Dump(const std::string& name) {
        std::ifstream in(dir / "shots" / (name + ".json"));
        return nlohmann::json::parse(in);
    }
};

}  // namespace

TEST_F(SkinCarePlay, SevenStepsFromAFreshFolderToTheStepCompletePanel) {
    auto first = Script("wait 6\nclick OnPlayButton\nwait 2\ndump care\nquit\n");
    ASSERT_EQ(first.first, 0) << first.second;
    nlohmann::json care = Dump("care");

    auto face = PlayScript::FaceFrom(care);
    ASSERT_TRUE(face);
    ASSERT_GE(face->dots.size(), 2u);
    ASSERT_EQ((*Find(care, "DirtyHair"))["visible"], true);  // her starting hair is dirty

    std::ostringstream s;
    s << "wait 6\nclick OnPlayButton\nwait 2\n";
    s << PlayScript::SkinCareStep(*face, 0) << PlayScript::SkinCareStep(*face, 1) << PlayScript::SkinCareStep(*face, 2);
    s << "dump washed\n" << PlayScript::Scrub(*face) << "dump sponged\nclick OnSkinCareNextButton\nwait 0.5\n";
    s << PlayScript::SkinCareStep(*face, 4) << PlayScript::SkinCareStep(*face, 5);
    s << PlayScript::Scrub(*face) << "wait 1\ndump done\nquit\n";  // step 6: the comb, up to the panel
    auto second = Script(s.str());
    ASSERT_EQ(second.first, 0) << second.second;

    nlohmann::json washed = Dump("washed");
    EXPECT_EQ(CurrentStepIcon(washed), "progress_03");
    EXPECT_FLOAT_EQ((*Find(washed, "ScratchSurface"))["alpha"].get<float>(), 1.0f);  // the foam is up
    nlohmann::json sponged = Dump("sponged");
    EXPECT_NE(Find(sponged, "SkinCareNextButton"), nullptr);

    nlohmann::json done = Dump("done");
    const nlohmann::json* panel = Find(done, "PlayCanvas/SafeArea/StepCompletePanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(Centre(*panel).x, 540.0f, 1.0f);  // slid in
    EXPECT_EQ(Find(done, "ScratchSurface"), nullptr);
    EXPECT_EQ(Find(done, "DirtyHair"), nullptr);

    auto store = Engine::SettingsStore::Open((dir / "data" / "settings.db").string());
    EXPECT_EQ(store->GetInt("Current_CharacterStep_0", -1), 7);
    EXPECT_EQ(store->GetInt("CharacterStep_0", -1), 7);
    const std::string combed = store->GetString("CharacterPart_0_4", "");
    EXPECT_NE(combed.find("_SAU"), std::string::npos) << combed;
    EXPECT_EQ(store->GetString("CharacterFirstTimePart_0_4", ""), combed);

    std::ifstream analytics(dir / "data" / "analytics.jsonl");
    std::stringstream lines;
    lines << analytics.rdbuf();
    EXPECT_NE(lines.str().find("\"V100_PLAY_001_2_WASH_COMPLETED\""), std::string::npos) << lines.str();
}
