/*
 * Checks how rig JSON becomes SkeletonData, and what a caller gets when it can't. The shared rig
 * is parsed from memory to check fields, defaults and animation lengths, then written to a
 * temporary folder and loaded by path. A table of broken rigs covers the failures. A failed load
 * has three visible results, tested together: a null pointer, an error text that starts with the
 * source name, and an error line in the log with the same start.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "RigFixture.h"
#include "common/TempFolder.h"

using namespace Engine;
using namespace SkeletonTest;

TEST(SkeletonLoader, ReadsEveryFieldWithItsDefault) {
    auto data = LoadRig();
    // Stops the test here on a failed parse, as every line below dereferences data.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Source(), "rig.json");
    ASSERT_EQ(data->Bones().size(), 5u);
    // Bones keep their order in the JSON, and a parent is stored as an index into that same list,
    // with -1 for the root.
    const BoneData& head = data->Bones()[3];
    EXPECT_EQ(head.name, "head");
    EXPECT_EQ(head.parent, data->FindBoneIndex("torso"));
    // The rig gives "head" no x, so this checks the default of 0; the scaleX of bone 1 below does
    // the same for a default of 1.
    EXPECT_EQ(head.x, 0.0f);
    EXPECT_EQ(head.rotation, -20.0f);
    EXPECT_EQ(head.scaleY, 0.8f);
    EXPECT_EQ(data->Bones()[0].parent, -1);
    EXPECT_EQ(data->Bones()[1].scaleX, 1.0f);

    // The slot holds the setup key "face", not the attachment "face_base"; the default skin links
    // the two.
    const SlotData& face = data->Slots()[2];
    EXPECT_EQ(face.name, "face");
    EXPECT_EQ(face.bone, 3);
    EXPECT_EQ(*face.attachment, "face");
    // The colour text is RRGGBBAA: "ff804080" splits into ff8040 and an alpha of 80 hex, which is
    // 128 / 255, about 0.5. Slot 0 has no colour and falls back to white.
    EXPECT_EQ(face.color, Color::Hex(0xff8040, 128 / 255.0f));
    EXPECT_EQ(data->Slots()[0].color, Color::White());
    // "hand" names no attachment in the setup pose, which is kept as null and not as an empty key.
    EXPECT_EQ(data->Slots()[5].attachment, nullptr);

    // "face_base" names its sprite, while "bag" leaves it out and takes its own name instead.
    const Attachment& faceBase = *data->FindAttachment("face_base");
    EXPECT_EQ(faceBase.sprite, "face");
    EXPECT_EQ(data->FindAttachment("bag")->sprite, "bag");
    EXPECT_EQ(faceBase.rotation, 30.0f);
    EXPECT_EQ(faceBase.width, 1.0f);
    EXPECT_EQ(data->FindAttachment("bag")->scaleY, 1.0f);

    // Compares pointers: the default skin is the very object found under the name "default".
    EXPECT_EQ(data->DefaultSkin(), data->FindSkin("default"));
    EXPECT_TRUE(data->HasSkin("Toc/TOC1"));
    EXPECT_FALSE(data->HasSkin("toc/toc1"));  // names are exact

    // An animation lasts until its last key, over all its timelines.
    EXPECT_FLOAT_EQ(data->FindAnimation("wave")->Duration(), 2.0f);
    // The last key only switches the eyes back, yet it still counts towards the length.
    EXPECT_FLOAT_EQ(data->FindAnimation("blink")->Duration(), 0.6f);
    // The head scale and face colour have their only key at 0, so the arm's last key at 1 s sets
    // the length.
    EXPECT_FLOAT_EQ(data->FindAnimation("pose1")->Duration(), 1.0f);
    // A lone key at time 0 gives a length of zero, which is valid and not a load error.
    EXPECT_FLOAT_EQ(data->FindAnimation("turn_left")->Duration(), 0.0f);
}

TEST(SkeletonLoader, LoadsAFileAndNamesAMissingOne) {
    TempFolder dir;
    const std::string path = dir.File("rig.json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << kRig;
    std::string error;
    auto data = SkeletonLoader::Load(path, error);
    ASSERT_NE(data, nullptr) << error;
    // For a file, the source name is the path just as it was passed in, and it becomes the prefix
    // of error messages.
    EXPECT_EQ(data->Source(), path);

    // Starts capturing only after the good load, so the text searched below comes from the missing
    // file.
    LogCapture log;
    const std::string missing = dir.File("nope.json");
    EXPECT_EQ(SkeletonLoader::Load(missing, error), nullptr);
    EXPECT_EQ(error, missing + ": cannot be read");
    EXPECT_NE(log.Text().find("[error] skeleton: " + missing), std::string::npos);
}

// Each row breaks a rig in one way and expects the message to lead to the spot. In the "unknown
// parent" row, the bone at index 1 is "arm" and asks for "sholder", so the error must start with:
// bad.json: bones[1] "arm": unknown parent "sholder". A list entry is named by index plus name, or
// by index alone when the name itself is missing.
TEST(SkeletonLoader, RejectsMalformedRigsNamingTheEntry) {
    struct Case {
        const char* what;
        const char* json;
        const char* message;  // after "bad.json: "
    };
    // Keep the rest of each rig valid when adding a row, or another error may be reported first.
    // The rows also fix some distinctions: a parent that is listed too late gets a different
    // message from one that doesn't exist, and a short-form skin entry needs a slot with a setup
    // key to bind to.
    const Case cases[] = {
        {"not JSON", R"({"bones": [)", "not valid JSON"},
        {"not an object", R"([1, 2])", "the rig: must be an object"},
        {"unknown top-level field", R"({"bones": [{"name": "r"}], "bone": []})", "the rig: unknown field \"bone\""},
        {"no bones", R"({"slots": []})", "the rig: missing \"bones\""},
        {"empty bones", R"({"bones": []})", "\"bones\": must be a non-empty array"},
        {"bone without name", R"({"bones": [{"name": "r"}, {"parent": "r"}]})", "bones[1]: missing \"name\""},
        {"unknown parent", R"({"bones": [{"name": "r"}, {"name": "arm", "parent": "sholder"}]})",
         "bones[1] \"arm\": unknown parent \"sholder\""},
        {"parent listed later", R"({"bones": [{"name": "arm", "parent": "r"}, {"name": "r"}]})",
         "bones[0] \"arm\": parent \"r\" is listed after the bone"},
        {"duplicate bone", R"({"bones": [{"name": "r"}, {"name": "r"}]})", "bones[1] \"r\": duplicate bone name"},
        {"mistyped number", R"({"bones": [{"name": "r", "x": "1"}]})", "bones[0] \"r\": \"x\" must be a number"},
        {"misspelt field", R"({"bones": [{"name": "r", "rotaton": 5}]})", "bones[0] \"r\": unknown field \"rotaton\""},
        {"slot on unknown bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "body", "bone": "hips"}]})",
         "slots[0] \"body\": unknown bone \"hips\""},
        {"slot without bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "body"}]})",
         "slots[0] \"body\": missing \"bone\""},
        {"duplicate slot", R"({"bones": [{"name": "r"}], "slots": [{"name": "a", "bone": "r"}, {"name": "a", "bone": "r"}]})",
         "slots[1] \"a\": duplicate slot name"},
        {"bad colour", R"({"bones": [{"name": "r"}], "slots": [{"name": "a", "bone": "r", "color": "ff00"}]})",
         "slots[0] \"a\": colour must be"},
        {"attachment without size", R"({"bones": [{"name": "r"}], "attachments": {"head": {"height": 1}}})",
         "attachments \"head\": missing \"width\""},
        {"negative size", R"({"bones": [{"name": "r"}], "attachments": {"head": {"width": -1, "height": 1}}})",
         "attachments \"head\": \"width\" and \"height\" must not be negative"},
        {"skin naming an unknown slot",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "hair", "bone": "r", "attachment": "hair"}],
             "attachments": {"t": {"width": 1, "height": 1}}, "skins": {"Toc/TOC1": {"hiar": "t"}}})",
         "skins \"Toc/TOC1\": unknown slot \"hiar\""},
        {"skin naming an unknown attachment",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "hair", "bone": "r", "attachment": "hair"}],
             "skins": {"Toc/TOC1": {"hair": "toc9"}}})",
         "skins \"Toc/TOC1\": slot \"hair\": unknown attachment \"toc9\""},
        {"skin short form on a slot without setup key",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "hand", "bone": "r"}],
             "attachments": {"bag": {"width": 1, "height": 1}}, "skins": {"Tui/BAG": {"hand": "bag"}}})",
         "skins \"Tui/BAG\": slot \"hand\": the slot has no setup attachment key"},
        {"skin entry of the wrong type",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "hand", "bone": "r"}], "skins": {"Tui/BAG": {"hand": 3}}})",
         "skins \"Tui/BAG\": slot \"hand\": must be an attachment name"},
        {"animation of an unknown bone", R"({"bones": [{"name": "r"}], "animations": {"idle": {"bones": {"hed": {}}}}})",
         "animations \"idle\": unknown bone \"hed\""},
        {"animation of an unknown slot", R"({"bones": [{"name": "r"}], "animations": {"idle": {"slots": {"eys": {}}}}})",
         "animations \"idle\": unknown slot \"eys\""},
        {"unknown timeline kind",
         R"({"bones": [{"name": "r"}], "animations": {"idle": {"bones": {"r": {"shear": []}}}}})",
         "animations \"idle\": bones \"r\": unknown field \"shear\""},
        {"keys out of order",
         R"({"bones": [{"name": "r"}], "animations": {"idle": {"bones": {"r": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "animations \"idle\": bones \"r\": rotate[1]: keys must be in time order"},
        {"no keys", R"({"bones": [{"name": "r"}], "animations": {"idle": {"bones": {"r": {"scale": []}}}}})",
         "animations \"idle\": bones \"r\": scale: must be a non-empty array of keys"},
        {"bad curve",
         R"({"bones": [{"name": "r"}], "animations": {"idle": {"bones": {"r": {"rotate": [{"curve": "bezier"}]}}}}})",
         "animations \"idle\": bones \"r\": rotate[0]: \"curve\" must be \"linear\" or \"stepped\""},
        {"attachment key without name",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "eyes", "bone": "r"}],
             "animations": {"blink": {"slots": {"eyes": {"attachment": [{"time": 0}]}}}}})",
         "animations \"blink\": slots \"eyes\": attachment[0]: missing \"name\""},
        {"colour key without colour",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "eyes", "bone": "r"}],
             "animations": {"fade": {"slots": {"eyes": {"color": [{"time": 0}]}}}}})",
         "animations \"fade\": slots \"eyes\": color[0]: missing \"color\""},
    };
    for (const Case& c : cases) {
        // A new capture and a new error string for each row, so a message left by the previous row
        // can't satisfy this one.
        LogCapture log;
        std::string error;
        EXPECT_EQ(SkeletonLoader::Parse(c.json, "bad.json", error), nullptr) << c.what;
        const std::string want = std::string("bad.json: ") + c.message;
        // Only the start is compared, so a row may stop early, as "colour must be" does. If the
        // error is shorter than the expected text, substr returns all of it and the comparison
        // fails normally.
        EXPECT_EQ(error.substr(0, want.size()), want) << c.what;
        // The log must carry the same text as the error string, including the source name.
        EXPECT_NE(log.Text().find("[error] skeleton: " + want), std::string::npos) << c.what << ": " << log.Text();
    }
}
