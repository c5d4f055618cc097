/*
 * Checks how a character is dressed on the doll rig, how its poses carry the hands, and how its
 * particle effect follows a path. Most tests start from RigTest, which builds a store, a world and
 * one character; they write choices into GameData, call LoadData or SetData, and compare two
 * results: the names in Skins() and the attachments really set on the skeleton. The two can
 * differ, because a name may have no skin on the rig and a change may wait for a rebuild. The
 * CharacterRig tests need no world and read the shared rig directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "common/TempFolder.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/loop/World.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "engine/storage/DataFolder.h"
#include "game/characters/Character.h"
#include "game/data/GameData.h"

using Controller::Character;
using Data::GameData;

namespace {

using Parts = std::map<int, std::string>;

// A character on the real doll rig in a bare world, with a fresh store.
struct RigTest : ::testing::Test {
    std::optional<TempFolder> tmp;  // made anew by each SetUp: table tests start over with TearDown(); SetUp();
    std::string dir;
    std::unique_ptr<Engine::World> world;
    // Lives on an object of the world, so a pointer taken before a TearDown(); SetUp(); pair is
    // stale after it. SetUp() fills this one again.
    Character* character = nullptr;

    void SetUp() override {
        dir = tmp.emplace().Path();
        Engine::DataFolder::Set(dir);
        ASSERT_TRUE(GameData::Open(dir + "/settings.db"));
        world = std::make_unique<Engine::World>();
        MakeCharacter();
    }
    void TearDown() override {
        // The world goes first, while the store is still open, because components can still run
        // code during Shutdown(). The folder goes last, once the store file inside it has been
        // closed.
        world->Shutdown();
        world.reset();
        GameData::Close();
        tmp.reset();
    }
    // Built inactive and then shown, as a scene wakes its objects once they are all made.
    void MakeCharacter() {
        Engine::GameObject* obj = world->CreateObject("Character");
        obj->SetActive(false);
        character = obj->AddComponent<Character>();
        auto* rig = world->CreateObject("Rig", obj)->AddComponent<Engine::SkeletonAnimation>();
        // A missing rig ends this function with a fatal failure before SetData() is handed a null
        // pointer.
        ASSERT_NE(Character::DollRig(), nullptr);
        rig->SetData(Character::DollRig());
        character->anim = rig;
        // Activated only now that the rig has its data and anim points at it, so the character
        // does not wake half built.
        obj->SetActive(true);
    }
    // Writes to the store only; the character sees nothing of it until LoadData(). A part left out
    // of both maps stays never stored, which is not the same as a part stored as "": the tables
    // below expect nothing for the first and a default for the second.
    static void Store(int id, const Parts& worn, const Parts& firstTime = {}) {
        for (const auto& [part, item] : worn) GameData::SetCharacterPart(id, part, item);
        for (const auto& [part, item] : firstTime) GameData::SetCharacterFirstTimePart(id, part, item);
    }
    // The rig's item skins that show at least one attachment on the skeleton now.
    std::set<std::string> Shown() const {
        Engine::Skeleton& skeleton = *character->Anim()->GetSkeleton();
        std::set<std::string> out;
        for (const Engine::Skin& skin : skeleton.Data().Skins()) {
            // The bare body is no item and has no entry in Skins(), so leaving it in would make
            // every comparison with WornNames() fail.
            if (skin.Name() == "body/body") continue;
            for (const Engine::Skin::Entry& e : skin.Entries()) {
                // Compares the attachment itself with what the slot holds now. One hit is enough
                // for a skin, since an item may be drawn over several slots; the break leaves only
                // the loop over this skin's entries.
                if (skeleton.Slots()[static_cast<size_t>(e.slot)].GetAttachment() == e.attachment) {
                    out.insert(skin.Name());
                    break;
                }
            }
        }
        return out;
    }
    // The worn entries that are not empty.
    Parts Worn() const {
        // Keyed by part number and without the empty entries, so a table row can list just the
        // parts it expects to see.
        Parts out;
        for (int p = 0; p < Character::kParts; ++p) {
            if (!character->Skins()[static_cast<size_t>(p)].empty()) out[p] = character->Skins()[static_cast<size_t>(p)];
        }
        return out;
    }
    // Drops the part numbers, because Shown() can only tell skin names. Equal sets mean that the
    // skeleton shows exactly what the character claims to wear.
    std::set<std::string> WornNames() const {
        std::set<std::string> out;
        for (const auto& [part, skin] : Worn()) out.insert(skin);
        return out;
    }
};

// Ids as the store keeps them, without the folder that Skins() puts in front: "SH_NORMAL_0" in
// part 5 becomes "Ao/SH_NORMAL_0". Parts 2, 7 and 9 to 13 are left out and so count as never
// stored.
const Parts kPreset{{0, "EY_NORMAL_0"}, {1, "EB0"}, {3, "MO_NORMAL_0"}, {4, "FH_NORMAL0_TRUOC"},
                    {5, "SH_NORMAL_0"}, {6, "SK_NORMAL_0"}, {8, "S_NORMAL_0"}};
// Only parts 0, 4, 5 and 6 have a first-time choice here. The defaults of parts 1, 3 and 8 come
// out as EB0, MO_NORMAL_0 and S_NORMAL_0 without one.
const Parts kPresetFirstTime{{0, "EY_NORMAL_0"}, {4, "FH_NORMAL0_TRUOC"}, {5, "SH_NORMAL_0"}, {6, "SK_NORMAL_0"}};

}  // namespace

TEST(CharacterRig, TheDollRigHasEverySkinAndPoseTheGameAsksFor) {
    std::string error;
    ASSERT_NE(Character::DollRig(), nullptr);
    EXPECT_TRUE(Character::CheckRig(*Character::DollRig(), Data::CharacterData::Shared(), error)) << error;

    // This rig has the body skin and no item skins, so the check has to stop at the very first
    // catalogue item and name the skin it looked for.
    auto bare = Engine::SkeletonLoader::Parse(
        R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "s"}],
            "attachments": {"a": {"width": 1, "height": 1}}, "skins": {"body/body": {"s": "a"}}})",
        "bare.json", error);
    ASSERT_NE(bare, nullptr) << error;
    EXPECT_FALSE(Character::CheckRig(*bare, Data::CharacterData::Shared(), error));
    EXPECT_EQ(error, "bare.json: no skin \"Mat/EY1\" (catalogue item data[0].data[0])");
}

// Every pose, on its way in, held and on its way out, keeps what the hand holds the right way up
// (the holding hand turns back by its arm's swing); and a hand raised above the shoulders stays
// beside the hair, never behind the fringe, whatever hair she wears.
TEST(CharacterRig, PosesKeepTheHeldItemUprightAndRaisedHandsBesideTheHair) {
    const std::shared_ptr<const Engine::SkeletonData> rig = Character::DollRig();
    ASSERT_NE(rig, nullptr);
    const int fringe = rig->FindSlotIndex("hair_front");
    ASSERT_GE(fringe, 0);
    // The widest fringe of any hair, across, in the head's space.
    float fringeLeft = 0.0f, fringeRight = 0.0f;
    for (const Engine::Skin& skin : rig->Skins()) {
        for (const Engine::Skin::Entry& e : skin.Entries()) {
            if (e.slot != fringe || !e.attachment) continue;
            // An attachment is centred on its x, so its edges lie half a width to each side: x 10
            // and width 500 span -240 to 260.
            fringeLeft = std::min(fringeLeft, e.attachment->x - e.attachment->width / 2.0f);
            fringeRight = std::max(fringeRight, e.attachment->x + e.attachment->width / 2.0f);
        }
    }
    // Both bounds start at 0. Had no fringe been measured they would still be 0, and nearly any
    // hand would pass the test below, so the range must first prove to be a wide one.
    ASSERT_LT(fringeLeft, -200.0f);
    ASSERT_GT(fringeRight, 200.0f);
    int poses = 0;
    for (const Engine::Animation& animation : rig->Animations()) {
        const std::string& name = animation.Name();
        if (name.find("pose") == std::string::npos) continue;
        ++poses;
        SCOPED_TRACE(name);
        // A new skeleton and state for each animation, so that no bone keeps a turn from the one
        // before.
        Engine::Skeleton skeleton(rig);
        Engine::AnimationState state(rig);
        ASSERT_NE(state.SetAnimation(name, false), nullptr);
        const float step = 1.0f / 60.0f;
        // Runs one step past the end so that the final, held pose is sampled too. Apply comes
        // before Update, which makes the first sample the one at time 0. After the loop the
        // skeleton still stands in its last sampled pose, and the hand checks below read that one.
        for (float t = 0.0f; t <= animation.Duration() + step; t += step) {
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            const Engine::Bone& holding = *skeleton.FindBone("hand_R");
            EXPECT_NEAR(holding.world.RotationDegrees(), 0.0f, 0.5f) << "at " << t << " s";
            state.Update(step);
        }
        const Engine::Bone& shoulder = *skeleton.FindBone("arm_upper_L");
        const Engine::Bone& head = *skeleton.FindBone("head");
        for (const char* hand : {"hand_L", "hand_R"}) {
            const Engine::Bone& h = *skeleton.FindBone(hand);
            // World y grows upwards, so a hand level with the left shoulder or below it needs no
            // check against the hair.
            if (h.world.ty <= shoulder.world.ty) continue;  // not raised
            // Where the hand is across the head (the head turns a few degrees at most).
            const float across = h.world.tx - head.world.tx;
            // With a fringe from -240 to 260, a raised hand at 300 passes and one at 100 fails.
            EXPECT_TRUE(across < fringeLeft || across > fringeRight) << hand << " at " << across << " behind the fringe";
        }
    }
    // Keeps the loop from passing because it found nothing: if the name filter stops matching some
    // animations, the count falls short.
    EXPECT_EQ(poses, 10) << "pose1..4, idle_to_pose1..3, pose1..3_to_idle";
}

TEST_F(RigTest, LoadDataWearsTheStoredItemsWithDefaultsAndTheOnePieceRule) {
    struct Row {
        const char* what;
        Parts stored, firstTime;
        Parts worn;  // the expected non-empty entries
        bool jumpSuit;
    };
    // A part stored as "" falls back to its default: the first-time choice for parts 0, 4, 5 and
    // 6, a fixed id for 1, 3 and 8, and nothing for the rest. A part that was never stored shows
    // nothing, even when a first-time choice exists. A retired id is swapped first and upper-cased
    // after, so "ae3" in part 11 ends as "Khuyentai/RR1".
    const Row rows[] = {
        {"a starting look", kPreset, kPresetFirstTime,
         {{0, "Mat/EY_NORMAL_0"}, {1, "Longmay/EB0"}, {3, "Mieng/MO_NORMAL_0"}, {4, "Toc/FH_NORMAL0_TRUOC"},
          {5, "Ao/SH_NORMAL_0"}, {6, "Quan/SK_NORMAL_0"}, {8, "Giay/S_NORMAL_0"}},
         false},
        {"a one-piece top hides the stored bottom", {{5, "JS1"}, {6, "SK_NORMAL_0"}}, {}, {{5, "Ao/JS1"}}, true},
        {"nothing chosen anywhere shows the defaults",
         {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}, {7, ""}, {8, ""}, {9, ""}, {10, ""}, {11, ""}, {12, ""}, {13, ""}},
         {{0, "EY_NORMAL_1"}, {4, "MH_NORMAL1_TRUOC"}, {5, "SH_NORMAL_1"}, {6, "SK_NORMAL_1"}},
         {{0, "Mat/EY_NORMAL_1"}, {1, "Longmay/EB0"}, {3, "Mieng/MO_NORMAL_0"}, {4, "Toc/MH_NORMAL1_TRUOC"},
          {5, "Ao/SH_NORMAL_1"}, {6, "Quan/SK_NORMAL_1"}, {8, "Giay/S_NORMAL_0"}},
         false},
        {"ICON_NULL eyes show the first-time eyes", {{0, "ICON_NULL"}}, {{0, "EY_NORMAL_2"}}, {{0, "Mat/EY_NORMAL_2"}}, false},
        {"retired ids show their replacements, upper-cased", {{11, "ae3"}, {2, "B_V5"}, {12, "ne3"}}, {},
         {{11, "Khuyentai/RR1"}, {2, "Phanma/F_V5"}, {12, "Vongco/NE3"}}, false},
        {"never stored: nothing, not even a default", {}, kPresetFirstTime, {}, false},
        {"an id the rig lacks is left out, the rest shows", {{9, "GONE"}, {10, "GL2"}}, {},
         {{9, "Phukiendau/GONE"}, {10, "Phukienmat/GL2"}}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A new store for each row; otherwise parts stored by an earlier row would still be there
        // for a row that means them to be never stored.
        TearDown();
        SetUp();
        // The choices are stored under id 2 and the level is 2, so LoadData() has to take its
        // character id from the level; reading id 0 would find an empty store.
        GameData::SetLevel(2);
        Store(2, r.stored, r.firstTime);
        character->LoadData();
        EXPECT_EQ(character->CharacterId, 2);
        EXPECT_EQ(Worn(), r.worn);
        EXPECT_EQ(character->isWearingJumpSuit, r.jumpSuit);
        std::set<std::string> expected = WornNames();
        // This name stays in Skins() although the rig has no such skin, so it is taken out of what
        // the skeleton is expected to show.
        expected.erase("Phukiendau/GONE");
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(character->MixAndMatchSkin().Name(), "skin");
    }
}

// The rows run in order on one character, and each builds on what the rows before it left worn.
TEST_F(RigTest, SetDataChangesOnePartWithTheDefaultTableAndTheOnePieceRule) {
    Store(0, kPreset, kPresetFirstTime);
    character->LoadData();
    struct Row {
        int part;
        std::string id;
        Parts changed;  // entries expected after the call ("" = nothing shows)
        bool jumpSuit;
    };
    // SetData() does not write to the store: SK1 is tried on under the one-piece JS2, yet when SH3
    // ends the one-piece outfit, the bottom that returns is the stored SK_NORMAL_0. Clearing the
    // top afterwards brings its first-time SH_NORMAL_0 and leaves the bottom PA1 alone.
    const Row rows[] = {
        {1, "", {{1, "Longmay/EB0"}}, false},
        {2, "F7", {{2, "Phanma/F7"}}, false},
        {2, "", {{2, ""}}, false},
        {5, "JS2", {{5, "Ao/JS2"}, {6, ""}}, true},
        {6, "SK1", {{6, ""}}, true},       // no bottom while a one-piece outfit is worn
        {6, "", {{6, ""}}, true},
        {5, "SH3", {{5, "Ao/SH3"}, {6, "Quan/SK_NORMAL_0"}}, false},  // the stored bottom comes back
        {6, "PA1", {{6, "Quan/PA1"}}, false},
        {5, "", {{5, "Ao/SH_NORMAL_0"}, {6, "Quan/PA1"}}, false},
        {14, "X", {}, false},              // not a part: ignored
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.part) + " " + r.id);
        character->SetData(r.part, r.id, true);
        // Looks only at the entries the row names. The comparison with Shown() below covers the
        // other parts, as each call here rebuilds the skeleton at once.
        for (const auto& [part, skin] : r.changed) EXPECT_EQ(character->Skins()[static_cast<size_t>(part)], skin) << part;
        EXPECT_EQ(character->isWearingJumpSuit, r.jumpSuit);
        EXPECT_EQ(Shown(), WornNames());
    }
}

// The one-piece flag depends on how the top came to be worn as well as on its id. The same JS1
// leaves the flag false when it arrives as a default from LoadData(), and a later change of the
// bottom turns it true.
TEST_F(RigTest, OnePieceEdgesOfTheTopAndTheBottom) {
    // A default top never counts as a one-piece outfit, but a bottom set under it is hidden.
    Store(0, {{5, ""}, {6, "ZUX"}}, {{5, "JS1"}, {6, "SK_NORMAL_1"}});
    character->LoadData();
    EXPECT_EQ(character->Skins()[5], "Ao/JS1");
    EXPECT_FALSE(character->isWearingJumpSuit);
    character->SetData(6, "SK2", true);
    EXPECT_TRUE(character->isWearingJumpSuit);
    EXPECT_EQ(character->Skins()[6], "");

    // Leaving a one-piece outfit whose bottom was never stored shows no bottom; one chosen as
    // nothing shows the first-time bottom.
    character->SetData(5, "JS1", true);
    character->SetData(5, "SH1", true);
    EXPECT_EQ(character->Skins()[6], "");
    // Changes only the store. The character reads the stored bottom again when the one-piece top
    // comes off, so the same two calls now end with a bottom, where the stored "ZUX" gave none.
    GameData::SetCharacterPart(0, 6, "");
    character->SetData(5, "JS1", true);
    character->SetData(5, "SH1", true);
    EXPECT_EQ(character->Skins()[6], "Quan/SK_NORMAL_1");
    EXPECT_EQ(Shown(), WornNames());
}

TEST_F(RigTest, AChangeWithoutLoadImmediatelyShowsAtTheNextRebuild) {
    Store(0, kPreset, kPresetFirstTime);
    character->LoadData();
    // With false the entry in Skins() changes at once while the skeleton keeps the old hair.
    // SetUpSkin() then builds the look from the entries, which lets a caller change several parts
    // and rebuild once.
    character->SetData(4, "H3", false);
    EXPECT_EQ(character->Skins()[4], "Toc/H3");
    EXPECT_TRUE(Shown().count("Toc/FH_NORMAL0_TRUOC"));
    EXPECT_FALSE(Shown().count("Toc/H3"));
    character->SetUpSkin();
    EXPECT_EQ(Shown(), WornNames());
}

TEST_F(RigTest, ThemedSetsNeedEveryTestedPartInTheSet) {
    using Look = std::array<const char*, 14>;
    // The position in the array is the part number. In v3 the bottom (6) and the hand-held item
    // (13) are from no set, and in v5 the bottom is, which shows that those parts are not tested
    // for these sets.
    const Look v1{"EY_V1", "EB_V1", "F_V1", "MO_V1", "H_V1", "SH_V1", "SK_V1", "SO_V1", "S_V1", "HA_V1", "GL_V1", "RR_V1", "NE_V1", "HH_V1"};
    const Look v3{"EY_V3", "EB_V3", "F_V3", "MO_V3", "H_V3", "JS_V3", "SK1", "SO_V3", "S_V3", "HA_V3", "GL_V3", "RR_V3", "NE_V3", "HH1"};
    const Look v4{"EY_V4", "EB_V4", "F_V4", "MO_V4", "H_V4", "SH_V4", "SK_V4", "SO_V4", "S_V4", "HA_V4", "GL_V4", "RR_V4", "NE_V4", "HH_V4"};
    const Look v5{"EY_V5", "EB_V5", "F_V5", "MO_V5", "H_V5", "JS_V5", "SK1", "SO_V5", "S_V5", "HA_V5", "GL_V5", "RR_V5", "NE_V5", "HH_V5"};
    // Takes the look by value, so the shared v1 to v5 stay as they are for the other rows.
    auto with = [](Look look, int part, const char* id) {
        look[static_cast<size_t>(part)] = id;
        return look;
    };
    struct Row {
        const char* what;
        Look look;
        bool set1, set3, set4, set5;
    };
    const Row rows[] = {
        {"set 1", v1, true, false, false, false},
        {"set 1 without its hand-held item", with(v1, 13, ""), false, false, false, false},
        {"set 3, any bottom and hand-held item", v3, false, true, false, false},
        {"set 3 with one foreign piece", with(v3, 2, "F_V4"), false, false, false, false},
        {"set 4", v4, false, false, true, false},
        {"set 4 with a set-1 necklace", with(v4, 12, "NE_V1"), false, false, false, false},
        {"set 5, any bottom", v5, false, false, false, true},
        {"set 5 without socks", with(v5, 7, ""), false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        character->LoadData();  // a fresh character: every part empty
        // Goes in part order, so the top (5) is on before the bottom (6). Under a JS top the
        // bottom entry then stays empty, whatever id the look gives. No rebuild is asked for,
        // since the set checks work without one.
        for (int p = 0; p < Character::kParts; ++p) character->SetData(p, r.look[static_cast<size_t>(p)], false);
        EXPECT_EQ(character->Set1Worn(), r.set1);
        EXPECT_EQ(character->Set3Worn(), r.set3);
        EXPECT_EQ(character->Set4Worn(), r.set4);
        EXPECT_EQ(character->Set5Worn(), r.set5);
    }
}

TEST_F(RigTest, TheBodySparkleRestartsFromItsOriginAndHidesWhileSheMoves) {
    Engine::GameObject* fxObj = world->CreateObject("BodyFx", &character->GetGameObject());
    // Inactive while it is set up, so that playOnAwake is already false when the effect wakes.
    fxObj->SetActive(false);
    auto* fx = fxObj->AddComponent<Engine::ParticleEffect>();
    fx->playOnAwake = false;
    fx->looping = false;
    fxObj->SetActive(true);
    character->bodyFx = fx;
    for (float y : {2.0f, 4.0f}) {
        Engine::GameObject* point = world->CreateObject("Point", &character->GetGameObject());
        point->GetTransform().SetLocalPosition({1.0f, y, 0.0f});
        character->bodyFxPoints.push_back(&point->GetTransform());
    }
    character->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    // Points() gives world positions worked out when it is called: local (1, 2) and (1, 4) on a
    // character moved to y -1 become (1, 1) and (1, 3).
    ASSERT_EQ(character->Points(), (std::vector<Engine::Vector3>{{1.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 0.0f}}));

    character->PlayClickFx();
    world->StepFrames(30);  // 0.5 s: moving along the path
    EXPECT_TRUE(fx->IsPlaying());
    EXPECT_NE(fx->GetTransform().LocalPosition(), Engine::Vector3{});
    character->PlayClickFx();  // again: back at the origin, stopped, waiting 0.2 s
    EXPECT_EQ(fx->GetTransform().LocalPosition(), Engine::Vector3{});
    EXPECT_FALSE(fx->IsEmitting());
    // At 60 frames a second, 11 frames are 0.18 s, still inside the 0.2 s wait. The two frames
    // after that make 0.22 s, and the effect emits again.
    world->StepFrames(11);
    EXPECT_EQ(fx->GetTransform().LocalPosition(), Engine::Vector3{});
    world->StepFrames(2);
    EXPECT_TRUE(fx->IsEmitting());
    world->StepFrames(60);
    EXPECT_NEAR(fx->GetTransform().Position().x, 1.0f, 1e-4f);  // at the last point
    EXPECT_NEAR(fx->GetTransform().Position().y, 3.0f, 1e-4f);
    EXPECT_NE(character->BodyFxTween(), nullptr);

    character->Move(-3.0f);
    world->Step();
    EXPECT_FALSE(fxObj->ActiveSelf());
    character->Move(-1.0f);  // a newer move replaces it; the sparkle shows once that one ends
    // After 29 frames (0.48 s) the newer move is still running, and after 31 (0.52 s) it is over.
    // The first move began a frame earlier, and its end must not bring the effect back.
    world->StepFrames(29);
    EXPECT_FALSE(fxObj->ActiveSelf());
    world->StepFrames(2);
    EXPECT_TRUE(fxObj->ActiveSelf());
    // Move() takes a height to end at, not a distance, so the character ends at the second call's
    // -1 and the -3 of the replaced move leaves no trace.
    EXPECT_FLOAT_EQ(character->GetTransform().LocalPosition().y, -1.0f);
}
