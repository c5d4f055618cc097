/*
 * Checks the loader that builds the skin care art from two JSON tables, one for tools and one for
 * bones. The authored pair must load completely, with the head position summed along the bone
 * chain. Damaged copies of the same pair must each give a null result and one exact message. The
 * cases therefore depend on entries of the authored tables, and renaming a tool, a hair or a bone
 * there means changing them here.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

#include "game/data/SkinCareArt.h"

using Data::SkinCareArt;
using Json = nlohmann::json;

namespace {

// A file that can't be read leaves the text empty, and parsing that throws, so the test fails here
// and not later with a misleading message.
Json ReadJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

}  // namespace

TEST(SkinCareArt, TheAuthoredTableLoadsWithEveryToolIconAndTheHeadBone) {
    std::string error;
    auto art = SkinCareArt::Load(SkinCareArt::ToolsPath(), SkinCareArt::BonesPath(), error);
    // A fatal check, since everything below dereferences art.
    ASSERT_NE(art, nullptr) << error;
    for (const SkinCareArt::Tool* tool : {&art->needle, &art->cream, &art->sponge, &art->brush, &art->comb}) {
        EXPECT_FALSE(tool->art.empty());
        EXPECT_GT(tool->colliderRadius, 0.0f);
    }
    // Art is named by its path without the file extension.
    EXPECT_EQ(art->needle.art, "skincare/needle");
    EXPECT_EQ(art->icons.size(), SkinCareArt::kIcons);
    EXPECT_FALSE(art->spots.empty());
    EXPECT_FALSE(art->handFrames.empty());
    // Fatal as well, because front() on an empty list is undefined.
    ASSERT_FALSE(art->dirtyHairs.empty());
    EXPECT_EQ(art->dirtyHairs.front().id, "FH_NORMAL0_TRUOC");
    EXPECT_GT(art->faceMask.offset.y, 0.0f);
    // head -> neck -> chest -> hips -> root, summed.
    EXPECT_FLOAT_EQ(art->headBone.x, 0.0f);
    EXPECT_FLOAT_EQ(art->headBone.y, 915.0f);
}

// Every broken table stops the load with one line naming the file and the entry.
TEST(SkinCareArt, ABrokenTableOrBoneChainFailsWithOneLineNamingFileAndEntry) {
    const Json tools = ReadJson(SkinCareArt::ToolsPath());
    const Json bones = ReadJson(SkinCareArt::BonesPath());
    struct Case {
        const char* what;
        // Gets both documents, so a case can damage either table through the same signature.
        std::function<void(Json& tools, Json& bones)> breakIt;
        const char* message;
    };
    // Messages give the path to the entry with dots for fields and brackets for list positions.
    // Art is looked up with its extension removed, so "skincare/nothing.svg" is reported as
    // "skincare/nothing".
    const Case cases[] = {
        {"a tool without its tip", [](Json& t, Json&) { t["tools"]["comb"].erase("tip"); },
         "tools.json: tools.comb.tip: missing"},
        {"a tip that is no pair", [](Json& t, Json&) { t["tools"]["needle"]["tip"] = {1}; },
         "tools.json: tools.needle.tip: not a pair of numbers"},
        {"a radius that is text", [](Json& t, Json&) { t["tools"]["cream"]["colliderRadius"] = "big"; },
         "tools.json: tools.cream.colliderRadius: not a number"},
        {"art that does not exist", [](Json& t, Json&) { t["overlays"]["foam"]["file"] = "skincare/nothing.svg"; },
         "tools.json: overlays.foam.file: no art \"skincare/nothing\""},
        {"an icon too few", [](Json& t, Json&) { t["icons"].erase(t["icons"].size() - 1); },
         "tools.json: icons: needs 6 icons, has 5"},
        {"a blemish that is no pair", [](Json& t, Json&) { t["faceDots"]["spots"][2] = "x"; },
         "tools.json: faceDots.spots[2]: not a pair of numbers"},
        {"a dirty hair without its offset", [](Json& t, Json&) { t["dirtyHair"]["MH_NORMAL1_TRUOC"].erase("offset"); },
         "tools.json: dirtyHair.MH_NORMAL1_TRUOC.offset: missing"},
        {"no washing frames", [](Json& t, Json&) { t["hands"]["frames"] = Json::array(); },
         "tools.json: hands.frames: empty"},
        {"a slice without a border", [](Json& t, Json&) { t["soapBar"]["fill"]["slice"].erase("top"); },
         "tools.json: soapBar.fill.slice.top: missing"},
        {"a broken bone chain",
         [](Json&, Json& b) {
             // Bones are a list, so chest has to be found by name. The walk from the head passes
             // the neck, reaches chest and then finds no bone called "waist".
             for (Json& bone : b["bones"]) {
                 if (bone["name"] == "chest") bone["parent"] = "waist";
             }
         },
         "pieces.json: bones: no bone \"waist\" on the chain from the head to the root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so that damage does not add up and hide which fault was
        // reported.
        Json t = tools, b = bones;
        c.breakIt(t, b);
        std::string error;
        // Both names are passed in, and the message must carry the one whose table is broken.
        EXPECT_EQ(SkinCareArt::Parse(t.dump(), "tools.json", b.dump(), "pieces.json", error), nullptr);
        EXPECT_EQ(error, c.message);
    }
    std::string error;
    EXPECT_EQ(SkinCareArt::Parse("{", "tools.json", bones.dump(), "pieces.json", error), nullptr);
    EXPECT_EQ(error, "tools.json: not a JSON object");
    // Load fails on the first path although the bones path is good, and names the file it could
    // not read.
    EXPECT_EQ(SkinCareArt::Load("/no/such/tools.json", SkinCareArt::BonesPath(), error), nullptr);
    EXPECT_EQ(error, "/no/such/tools.json: cannot be read");
}
