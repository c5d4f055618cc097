// Plays the seven skin-care steps with the lumetta binary, headless, from a fresh data folder: a
// first run dumps the play scene to find the blemishes and the overlays, a second run plays the
// steps with a script built from that dump and ends on the step-complete panel.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunLumetta.h"
#include "engine/storage/SettingsStore.h"
#include "game/makeover/CleaningFace.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/MoveObjectWithMouse.h"

namespace fs = std::filesystem;

namespace {

// The play camera during skin care shows 16 world units over the 1920 reference pixels.
constexpr float kPixelsPerUnit = 1920.0f / 16.0f;

struct Point {
    float x, y;  // reference pixels, y down
};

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
    // The first dumped object whose path ends with `suffix`.
    static const nlohmann::json* Find(const nlohmann::json& dump, const std::string& suffix) {
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
                return &o;
            }
        }
        return nullptr;
    }
    static Point Centre(const nlohmann::json& o) {
        const auto& r = o["rect"];
        return {r[0].get<float>() + r[2].get<float>() * 0.5f, r[1].get<float>() + r[3].get<float>() * 0.5f};
    }
    // The finger for a tool whose tip sits `tip` world units from the finger, to touch `target`.
    static Point FingerFor(Point target, Engine::Vector3 tip) {
        return {target.x - tip.x * kPixelsPerUnit, target.y + tip.y * kPixelsPerUnit};
    }
    // One press that zigzags over the rectangle [x, y, w, h], then lifts.
    static std::string Scrub(float x, float y, float w, float h) {
        std::ostringstream s;
        s << "down " << x << " " << y << "\n";
        bool right = true;
        for (float row = y; row <= y + h; row += 30.0f) {
            for (int i = 0; i <= 12; ++i) {
                float t = static_cast<float>(i) / 12.0f;
                s << "move " << x + w * (right ? t : 1.0f - t) << " " << row << "\n";
            }
            right = !right;
        }
        s << "up " << x << " " << y + h << "\nwait 0.2\n";
        return s.str();
    }
};

}  // namespace

TEST_F(SkinCarePlay, SevenStepsFromAFreshFolderToTheStepCompletePanel) {
    auto first = Script("wait 6\nclick OnPlayButton\nwait 2\ndump care\nquit\n");
    ASSERT_EQ(first.first, 0) << first.second;
    nlohmann::json care = Dump("care");

    std::vector<Point> dots;
    for (int i = 0; const nlohmann::json* circle = Find(care, "FaceDot" + std::to_string(i) + "/Circle"); ++i) {
        dots.push_back(Centre(*circle));
    }
    ASSERT_GE(dots.size(), 2u);
    const nlohmann::json* surface = Find(care, "ScratchSurface");
    const nlohmann::json* hair = Find(care, "DirtyHair");
    ASSERT_TRUE(surface && hair);
    ASSERT_EQ((*hair)["visible"], true);  // her starting hair is dirty
    // The foam, the mask and the dirty hair all lie within the hair's and the foam's bounds.
    const auto& fr = (*surface)["rect"];
    const auto& hr = (*hair)["rect"];
    const float x0 = std::min(fr[0].get<float>(), hr[0].get<float>()), y0 = std::min(fr[1].get<float>(), hr[1].get<float>());
    const float x1 = std::max(fr[0].get<float>() + fr[2].get<float>(), hr[0].get<float>() + hr[2].get<float>());
    const float y1 = std::max(fr[1].get<float>() + fr[3].get<float>(), hr[1].get<float>() + hr[3].get<float>());
    const std::string scrub = Scrub(x0, y0, x1 - x0, y1 - y0);
    const Point face = Centre(*surface);

    using Controller::CleaningFace;
    using Controller::MoveObjectWithMouse;
    const Engine::Vector3 needleTip = MoveObjectWithMouse::kFingerOffset - CleaningFace::kNeedleOnDot;
    const Engine::Vector3 creamTip = MoveObjectWithMouse::kFingerOffset - CleaningFace::kCreamOnDot;
    std::ostringstream s;
    s << "wait 6\nclick OnPlayButton\nwait 2\n";
    for (const Point& d : dots) {  // step 0: the needle pops every blemish
        Point f = FingerFor(d, needleTip);
        s << "down " << f.x << " " << f.y << "\nwait 1.3\nup " << f.x << " " << f.y << "\nwait 0.2\n";
    }
    s << "click OnSkinCareNextButton\nwait 0.5\n";
    for (size_t i = 0; i + 1 < dots.size(); ++i) {  // step 1: cream on all but the last
        Point f = FingerFor(dots[i], creamTip);
        s << "down " << f.x << " " << f.y << "\nwait 1.3\nup " << f.x << " " << f.y << "\nwait 0.2\n";
    }
    s << "wait 0.5\n";
    // Step 2: 5 s of washing in two presses.
    s << "down " << face.x << " " << face.y << "\nwait 2\nup " << face.x << " " << face.y << "\nwait 0.5\n";
    s << "down " << face.x << " " << face.y << "\nwait 3.2\nup " << face.x << " " << face.y << "\nwait 0.5\n";
    s << "dump washed\n";
    s << scrub << "dump sponged\nclick OnSkinCareNextButton\nwait 0.5\n";  // step 3: the foam off
    s << scrub << "wait 0.5\n";                                             // step 4: the mask on
    s << scrub << "click OnSkinCareNextButton\nwait 0.5\n";                 // step 5: the mask off
    s << scrub << "wait 1\ndump done\nquit\n";                              // step 6: the comb
    auto second = Script(s.str());
    ASSERT_EQ(second.first, 0) << second.second;

    nlohmann::json washed = Dump("washed");
    EXPECT_EQ(CurrentStepIcon(washed), "progress_03");
    EXPECT_FLOAT_EQ((*Find(washed, "ScratchSurface"))["alpha"].get<float>(), 1.0f);  // the foam is up
    nlohmann::json sponged = Dump("sponged");
    EXPECT_NE(Find(sponged, "SkinCareNextButton"), nullptr);

    nlohmann::json done = Dump("done");
    const nlohmann::json* panel = Find(done, "PlayCanvas/StepCompletePanel");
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
