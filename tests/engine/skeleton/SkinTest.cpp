/*
 * Exercises how skins are combined, worn by a skeleton and undone again. A Skin gathers entries
 * from a rig's named skins through AddSkin, SetSkin hands the result to a skeleton, and the tests
 * then look at either the entries or the sprites that would be drawn. Entries and slots refer to
 * one loaded rig, so a skin and its skeleton must come from the same data. Failed lookups are
 * checked twice: by what they log, and by the state they leave behind.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RigFixture.h"

using namespace Engine;
using namespace SkeletonTest;

namespace {

struct Row {
    std::string slot;
    std::string key;
    std::string attachment;
};

// Turns the entries into names in their stored order, so comparing two lists also checks position.
// The slot index is looked up in data, which must therefore be the rig the skin was built from.
std::vector<Row> Rows(const SkeletonData& data, const Skin& skin) {
    std::vector<Row> rows;
    for (const Skin::Entry& e : skin.Entries()) rows.push_back({data.Slots()[size_t(e.slot)].name, *e.key, e.attachment->name});
    return rows;
}

// Vector comparison and GoogleTest find this operator and PrintTo by argument-dependent lookup, so
// both must stay in the namespace of Row.
bool operator==(const Row& a, const Row& b) { return a.slot == b.slot && a.key == b.key && a.attachment == b.attachment; }

void PrintTo(const Row& r, std::ostream* os) { *os << r.slot << "/" << r.key << "=" << r.attachment; }

}  // namespace

TEST(Skin, CombinedSkinKeepsFirstPositionsAndLaterAttachments) {
    auto data = LoadRig();
    Skin look("skin");
    // The order of parts matters: TOC1 creates the two hair entries, EY1 appends the eyes after
    // them, and TOC2 then swaps the hair attachments without moving them.
    for (const char* part : {"body/body", "Toc/TOC1", "Mat/EY1", "Toc/TOC2"}) look.AddSkin(*data->FindSkin(part));

    // TOC2 lists hair_front first, but replaces TOC1's entries where they stand.
    const std::vector<Row> expected = {
        {"body", "body", "body_base"},       {"hair_back", "hair_back", "toc2_back"},
        {"hair_front", "hair_front", "toc2_front"}, {"eyes", "eyes", "ey1_open"},
        {"eyes", "eyes_closed", "ey1_shut"},
    };
    EXPECT_EQ(look.Name(), "skin");
    EXPECT_EQ(Rows(*data, look), expected);
    EXPECT_EQ(look.FindAttachment(data->FindSlotIndex("hair_back"), "hair_back")->name, "toc2_back");
    // A lookup needs slot and key to match together: "eyes" is a key in this skin, but not under
    // hair_back.
    EXPECT_EQ(look.FindAttachment(data->FindSlotIndex("hair_back"), "eyes"), nullptr);

    // Shown: the combined entries first, the default skin for the rest (face), nothing for
    // slots neither provides (hand).
    Skeleton skeleton(data);
    skeleton.SetSkin(&look);
    skeleton.SetSlotsToSetupPose();
    // Sprites follow the rig's slot order rather than the skin's entry order, which is why the
    // eyes come before hair_front here and after it above.
    EXPECT_EQ(Sprites(skeleton), (std::vector<std::string>{"body_base", "toc2_back", "face", "ey1_open", "toc2_front"}));
    EXPECT_EQ(skeleton.SkinName(), "skin");
}

TEST(Skin, SkeletonKeepsItsOwnCopyOfTheSkin) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    {
        // The skin is destroyed at the end of this block, so a skeleton that merely kept the
        // pointer would read a dead object in the check below.
        Skin look("skin");
        look.AddSkin(*data->FindSkin("Toc/TOC1"));
        skeleton.SetSkin(&look);
        look.AddSkin(*data->FindSkin("Toc/TOC2"));  // not shown until set again
    }
    EXPECT_EQ(Sprites(skeleton), (std::vector<std::string>{"body_base", "toc1_back", "face", "eyes_base", "toc1_front"}));
}

TEST(Skin, SkinsOfAnotherRigAreRefused) {
    auto data = LoadRig();
    std::string error;
    auto other = SkeletonLoader::Parse(kRig, "other.json", error);
    LogCapture log;
    Skin look("skin");
    look.AddSkin(*data->FindSkin("Toc/TOC1"));
    look.AddSkin(*other->FindSkin("Toc/TOC2"));
    EXPECT_EQ(look.Entries().size(), 2u);
    // An accepted TOC2 would replace the hair entries in place and leave the count at two, so it
    // is the attachment's name that shows the refusal.
    EXPECT_EQ(look.Entries()[0].attachment->name, "toc1_back");

    // The opposite direction: the skeleton belongs to the second rig while the skin's entries come
    // from the first, so SetSkin must turn down the whole skin.
    Skeleton skeleton(other);
    skeleton.SetSkin(&look);
    EXPECT_EQ(skeleton.SkinName(), "");
    EXPECT_NE(log.Text().find("other.json"), std::string::npos) << log.Text();
}

TEST(Skin, SetupPoseUndoesAttachmentAndColourChanges) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    Skin look("skin");
    look.AddSkin(*data->FindSkin("Mat/EY1"));
    look.AddSkin(*data->FindSkin("Tui/BAG"));
    skeleton.SetSkin(&look);
    skeleton.SetSlotsToSetupPose();
    // These references are held across every skin change and reset below, so those calls have to
    // update the slots in place and not rebuild them.
    Slot& eyes = *skeleton.FindSlot("eyes");
    Slot& face = *skeleton.FindSlot("face");
    Slot& hand = *skeleton.FindSlot("hand");

    ASSERT_TRUE(skeleton.SetAttachment("eyes", "eyes_closed"));
    ASSERT_TRUE(skeleton.SetAttachment("hand", "bag"));
    face.color = Color::Black();
    EXPECT_EQ(eyes.GetAttachment()->name, "ey1_shut");
    EXPECT_EQ(hand.GetAttachment()->name, "bag");

    // A skin change keeps the switched key and shows what the new skin has for it.
    skeleton.SetSkin(nullptr);
    EXPECT_EQ(eyes.GetAttachment()->name, "eyes_base_shut");
    // With the combined skin gone nothing supplies "bag", so the slot shows nothing, yet it
    // remembers the key. The eyes differ because the default skin does have an entry for
    // eyes_closed.
    EXPECT_EQ(hand.GetAttachment(), nullptr);
    EXPECT_EQ(hand.AttachmentKey(), "bag");

    skeleton.SetSkin(&look);
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(eyes.AttachmentKey(), "eyes");
    EXPECT_EQ(eyes.GetAttachment()->name, "ey1_open");
    EXPECT_EQ(hand.GetAttachment(), nullptr);  // no setup attachment
    EXPECT_EQ(face.color, Color::Hex(0xff8040, 128 / 255.0f));

    // An animation's switch is undone the same way.
    AnimationState state(data);
    state.SetAnimation("pose2", false);
    // SetAnimation only touches the state; Apply is what writes to the skeleton. No time is
    // advanced in between, so the switch already holds at the start of the animation.
    state.Apply(skeleton);
    EXPECT_EQ(eyes.GetAttachment()->name, "ey1_shut");
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(eyes.GetAttachment()->name, "ey1_open");
}

TEST(Skin, BonesReturnToTheSetupPose) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    Bone& head = *skeleton.FindBone("head");
    head.x = 5.0f;
    head.rotation = 77.0f;
    head.scaleY = 3.0f;
    skeleton.FindSlot("face")->color = Color::Clear();
    skeleton.SetToSetupPose();
    EXPECT_EQ(head.x, 0.0f);
    // y and scaleX were never changed above; they are checked so that a reset which overwrote them
    // with neutral values would fail.
    EXPECT_EQ(head.y, 1.2f);
    EXPECT_EQ(head.rotation, -20.0f);
    EXPECT_EQ(head.scaleX, 1.5f);
    EXPECT_EQ(head.scaleY, 0.8f);
    EXPECT_EQ(skeleton.FindSlot("face")->color, Color::Hex(0xff8040, 128 / 255.0f));
}

TEST(Skin, MissingNamesLogAndChangeNothing) {
    auto data = LoadRig();
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin("Toc/TOC1"));
    const auto before = Sprites(skeleton);
    AnimationState state(data);
    state.SetAnimation("wave", true);

    struct Case {
        const char* what;
        // The calls are stored and run later in the loop, each under a new LogCapture, so a
        // message from one case cannot satisfy another.
        std::function<bool()> call;  // true when the call reported success
        const char* logged;
    };
    const Case cases[] = {
        {"FindSkin", [&] { return data->FindSkin("Toc/NOPE") != nullptr; }, "no skin \"Toc/NOPE\""},
        {"SetSkin by name", [&] { return skeleton.SetSkin("Ao/NOPE"); }, "no skin \"Ao/NOPE\""},
        {"unknown slot", [&] { return skeleton.SetAttachment("tail", "eyes"); }, "no slot \"tail\""},
        {"unknown key", [&] { return skeleton.SetAttachment("eyes", "winking"); }, "no attachment key \"winking\""},
        {"unknown animation", [&] { return state.SetAnimation("dance", false) != nullptr; }, "no animation \"dance\""},
        {"other track", [&] { return state.SetAnimation(1, "wave", false) != nullptr; }, "only track 0"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_NE(log.Text().find("skeleton: rig.json: "), std::string::npos) << c.what << ": " << log.Text();
        EXPECT_NE(log.Text().find(c.logged), std::string::npos) << c.what << ": " << log.Text();
    }
    EXPECT_EQ(skeleton.SkinName(), "Toc/TOC1");
    EXPECT_EQ(Sprites(skeleton), before);
    EXPECT_EQ(state.CurrentAnimationName(), "wave");
    // Both failed animation requests asked for no looping, so a loop flag that is still true shows
    // that neither touched the running entry.
    EXPECT_TRUE(state.Current()->Loop());
}
