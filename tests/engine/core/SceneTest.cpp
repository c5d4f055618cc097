/*
 * Checks how one scene replaces another, at once or through an asynchronous load that can be held
 * back. The fixture registers three scenes with one logging object each and starts every test in
 * "First" with an empty log. The tests then step the world and look at the operation, the active
 * scene and which objects are left.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace Engine;

namespace {

struct SceneTest : ::testing::Test {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;

    void SetUp() override {
        for (const char* name : {"First", "UI", "Main"}) {
            // Each builder owns its name as a std::string, which also allows the concatenation
            // below; the loop variable is a plain pointer.
            world.Scenes().Register(name, [this, name = std::string(name)](World& w, Scene&) {
                w.CreateObject(name + "Object")->AddComponent<Recorder>(log, name);
            });
        }
        world.Scenes().LoadScene("First");
        world.Step();
        log.Clear();
    }
};

}  // namespace

TEST_F(SceneTest, HeldBackLoadWaitsUntilActivationIsAllowed) {
    auto op = world.Scenes().LoadSceneAsync("UI");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    world.StepFrames(100);
    // A held load stops at 0.9 however many frames pass; the rest is the activation itself.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "First");
    EXPECT_NE(world.FindByName("FirstObject"), nullptr);

    op->allowSceneActivation = true;
    // One step is enough for the whole switch once activation is allowed.
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "UI");
    EXPECT_EQ(world.FindByName("FirstObject"), nullptr);
    // The old scene is fully torn down before the new one wakes, so the two never have live
    // objects side by side here.
    EXPECT_EQ(log.Joined(), "First.OnDisable First.OnDestroy UI.Awake UI.OnEnable");
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsLiveOnWithTheirChildren) {
    GameObject* keep = world.CreateObject("Keep");
    GameObject* child = world.CreateObject("KeepChild", keep);
    world.DontDestroyOnLoad(child);  // marks the whole tree from its root
    Ref<GameObject> k = keep, c = child;
    world.Scenes().LoadScene("UI");
    world.Scenes().LoadScene("Main");
    EXPECT_TRUE(k);
    EXPECT_TRUE(c);
    // The raw pointer may be used here only because the tree survived both loads.
    EXPECT_TRUE(keep->IsPersistent());
}

TEST_F(SceneTest, NewerLoadReplacesOneStillHeldBack) {
    auto first = world.Scenes().LoadSceneAsync("UI");
    first->allowSceneActivation = false;
    world.StepFrames(3);
    auto second = world.Scenes().LoadSceneAsync("Main");
    second->allowSceneActivation = false;
    // The older operation is marked as soon as the newer is requested, before any step.
    EXPECT_TRUE(first->superseded);
    first->allowSceneActivation = true;  // too late: it no longer loads anything
    world.StepFrames(3);
    // Nothing has changed: the first load is dropped and the second is still held.
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "First");
    second->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(second->isDone);
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Main");
}

TEST_F(SceneTest, UnknownSceneGivesNoOperation) {
    // An unregistered name gives null, so callers have to test the result before using it.
    EXPECT_EQ(world.Scenes().LoadSceneAsync("Nowhere"), nullptr);
}
