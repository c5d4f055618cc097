/*
 * Checks the life of the two singleton kinds across scene loads: DontDestroy keeps its first
 * instance for good, while Singleton has one that ends with its scene. Each test registers or
 * reuses small scenes, loads them in turn, and steps the world before looking for leftovers,
 * because a surplus copy is expected to be gone only after a step. The last tests cover Instance()
 * when none exists yet, when the component has not woken, and while the world shuts down.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/Singletons.h"

using namespace Engine;

namespace {

class Keeper : public Core::DontDestroy<Keeper> {};
class PerScene : public Core::Singleton<PerScene> {};

struct SingletonTest : ::testing::Test {
    World world;
    void SetUp() override {
        // Registering only stores the function; the objects are made each time LoadScene("A") runs
        // it.
        world.Scenes().Register("A", [](World& w, Scene&) {
            w.CreateObject("Keeper")->AddComponent<Keeper>();
            w.CreateObject("PerScene")->AddComponent<PerScene>();
        });
        // B brings a second Keeper to meet the one kept from A, and two PerScene objects at once,
        // so one scene covers both ways of having a copy too many.
        world.Scenes().Register("B", [](World& w, Scene&) {
            w.CreateObject("KeeperCopy")->AddComponent<Keeper>();
            w.CreateObject("PerScene")->AddComponent<PerScene>();
            w.CreateObject("PerSceneCopy")->AddComponent<PerScene>();
        });
    }
};

}  // namespace

TEST_F(SingletonTest, PersistentCopyInALaterSceneDestroysItself) {
    world.Scenes().LoadScene("A");
    Keeper* first = Keeper::Instance();
    ASSERT_NE(first, nullptr);
    world.Scenes().LoadScene("B");
    world.Step();
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(world.FindByName("KeeperCopy"), nullptr);
    EXPECT_TRUE(first->GetGameObject().IsPersistent());
}

TEST_F(SingletonTest, PerSceneInstanceDiesWithItsSceneAndASecondCopyDestroysItself) {
    world.Scenes().LoadScene("A");
    PerScene* a = PerScene::Instance();
    ASSERT_NE(a, nullptr);
    world.Scenes().LoadScene("B");
    PerScene* b = PerScene::Instance();
    ASSERT_NE(b, nullptr);
    // The pointer a is compared but not followed, as its object went away with scene A.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->GetGameObject().Name(), "PerScene");
    world.Step();
    EXPECT_EQ(world.FindByName("PerSceneCopy"), nullptr);
    EXPECT_EQ(PerScene::Instance(), b);
}

TEST_F(SingletonTest, InstanceOfAnAbsentOneMakesAnObjectNamedAfterTheClassThatSurvives) {
    world.Scenes().Register("Empty", [](World&, Scene&) {});
    world.Scenes().LoadScene("Empty");
    Log::SetCapture(true);
    // Emptied first, so the exact comparison below sees only what Instance() itself logs.
    Log::ClearCaptured();
    Keeper* made = Keeper::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject().Name(), "Keeper");
    EXPECT_EQ(Log::Captured(), "[warning] DontDestroy: no Keeper in the loaded scenes: made one\n")
        << "a made one is said once, naming the class";
    Log::ClearCaptured();
    world.Scenes().LoadScene("B");  // B's copy destroys itself
    world.Step();
    EXPECT_EQ(Keeper::Instance(), made);
    EXPECT_EQ(world.FindByName("KeeperCopy"), nullptr);
    EXPECT_EQ(Log::Captured().find("DontDestroy"), std::string::npos) << "the live one is found without a word";
    Log::SetCapture(false);
}

TEST_F(SingletonTest, FoundBeforeItsWakeStepStaysRegisteredAndBecomesPersistent) {
    struct Asker : Component {
        Keeper* seen = nullptr;
        // The Asker is created before the Keeper in scene C, so this call comes before the
        // Keeper's own wake step. Instance() has to find that object instead of making another,
        // which the name check and the later scene load confirm.
        void Awake() override { seen = Keeper::Instance(); }
    };
    world.Scenes().Register("C", [](World& w, Scene&) {
        w.CreateObject("Asker")->AddComponent<Asker>();
        w.CreateObject("Keeper")->AddComponent<Keeper>();
    });
    world.Scenes().LoadScene("C");
    auto* asker = world.FindByName("Asker")->GetComponent<Asker>();
    ASSERT_NE(asker->seen, nullptr);
    EXPECT_EQ(asker->seen->GetGameObject().Name(), "Keeper");
    EXPECT_TRUE(asker->seen->GetGameObject().IsPersistent());
    Keeper* seen = asker->seen;  // the asker dies with its scene
    world.Scenes().LoadScene("A");
    // Scene A makes its own Keeper. It has to give way to the one found early, which shows that
    // the early find counted as the registration.
    world.Step();
    EXPECT_EQ(Keeper::Instance(), seen);
}

namespace {

// Asks for a persistent singleton from its OnDisable, as a popup closing at quit would.
class Absent : public Core::DontDestroy<Absent> {};
struct AsksOnDisable : Component {
    // Static, so the answers can still be read after the component has been destroyed with its
    // world.
    static inline bool asked = false;
    static inline Absent* got = nullptr;
    void OnDisable() override {
        asked = true;
        got = Absent::Instance();
    }
};

}  // namespace

TEST(SingletonTeardown, NothingIsMadeWhileTheWorldIsTornDown) {
    auto world = std::make_unique<World>();
    world->CreateObject("Asker")->AddComponent<AsksOnDisable>();
    world->Step();
    world->Shutdown();
    // A null got would also result if OnDisable never ran, so this has to hold for the next check
    // to mean anything.
    EXPECT_TRUE(AsksOnDisable::asked);
    EXPECT_EQ(AsksOnDisable::got, nullptr);
    EXPECT_EQ(world->FindByName("Absent"), nullptr);
    world.reset();
    // Asks with HasInstance(), because Instance() may make the very object whose absence is being
    // checked.
    EXPECT_FALSE(Absent::HasInstance());
}
