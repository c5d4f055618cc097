/*
 * Pins down the order in which the world calls component hooks, from waking to quitting. Each test
 * builds objects carrying a Recorder, drives the world by loading, stepping, activating or
 * destroying, and compares the shared log with the expected text. The log is often cleared after
 * the setup, so that the comparison covers just the action under test.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace Engine;

namespace {

struct LifecycleTest : ::testing::Test {
    HookLog log;  // outlives the world, whose teardown still logs
    World world;

    // A scene of three objects; B is a child of A, and C is built inactive unless asked.
    void RegisterScene(const std::string& name, bool cActive = true) {
        // The builder runs at load time, not here. C is deactivated after it got its Recorder, yet
        // must not wake in the inactive case, so the load has to hold back the hooks until the
        // builder has finished.
        world.Scenes().Register(name, [this, cActive](World& w, Scene&) {
            GameObject* a = w.CreateObject("A");
            a->AddComponent<Recorder>(log, "A");
            GameObject* b = w.CreateObject("B", a);
            b->AddComponent<Recorder>(log, "B");
            GameObject* c = w.CreateObject("C");
            c->AddComponent<Recorder>(log, "C");
            c->SetActive(cActive);
        });
    }
};

}  // namespace

TEST_F(LifecycleTest, SceneObjectsWakeThenEnableInBuildOrderAndStartBeforeFirstUpdate) {
    RegisterScene("S");
    // Loading is immediate: objects are awake before any step has run. Start alone waits for the
    // next step.
    world.Scenes().LoadScene("S");
    EXPECT_EQ(log.Joined(), "A.Awake A.OnEnable B.Awake B.OnEnable C.Awake C.OnEnable");
    log.Clear();
    world.Step();
    EXPECT_EQ(log.Joined(), "A.Start B.Start C.Start");
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    RegisterScene("S", /*cActive=*/false);
    world.Scenes().LoadScene("S");
    world.Step();
    log.Clear();
    // The lookup has to find inactive objects too, or this would dereference null.
    world.FindByName("C")->SetActive(true);
    EXPECT_EQ(log.Joined(), "C.Awake C.OnEnable");
    world.Step();
    EXPECT_EQ(log.Joined(), "C.Awake C.OnEnable C.Start");
}

TEST_F(LifecycleTest, ObjectMadeLaterWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    world.Step();
    GameObject* late = world.CreateObject("Late");
    late->AddComponent<Recorder>(log, "L", /*logUpdates=*/true);
    // Outside a scene's builder, adding the component wakes it on the spot, with no step in
    // between.
    EXPECT_EQ(log.Joined(), "L.Awake L.OnEnable");
    world.Step();
    EXPECT_EQ(log.Joined(), "L.Awake L.OnEnable L.Start L.Update");
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
    RegisterScene("S");
    world.Scenes().LoadScene("S");
    world.Step();
    log.Clear();
    world.FindByName("A")->SetActive(false);
    EXPECT_EQ(log.Joined(), "A.OnDisable B.OnDisable");
    EXPECT_FALSE(world.FindByName("B")->ActiveInHierarchy());
    log.Clear();
    world.FindByName("A")->SetActive(true);
    EXPECT_EQ(log.Joined(), "A.OnEnable B.OnEnable");  // no second Awake
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadAsNone) {
    RegisterScene("S");
    world.Scenes().LoadScene("S");
    world.Step();
    GameObject* a = world.FindByName("A");
    Ref<GameObject> ra = a;
    // B is never destroyed by name; its component's handle must go empty because B goes down with
    // its parent.
    Ref<Recorder> rb = world.FindByName("B")->GetComponent<Recorder>();
    log.Clear();
    world.Destroy(a);
    EXPECT_TRUE(ra);  // still there during this frame
    EXPECT_EQ(log.Joined(), "");
    world.Step();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // The whole tree is disabled before the first OnDestroy, so a component being destroyed finds
    // no part of its tree still enabled.
    EXPECT_EQ(log.Joined(), "A.OnDisable B.OnDisable A.OnDestroy B.OnDestroy");
    EXPECT_EQ(world.FindByName("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* o = world.CreateObject("O");
    auto* r = o->AddComponent<Recorder>(log, "R");
    Ref<Recorder> ref = r;
    world.Destroy(r);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The destroy is asked for before the first step, but takes effect at that step's end, so
    // Start still runs.
    EXPECT_EQ(log.Joined(), "R.Awake R.OnEnable R.Start R.OnDisable R.OnDestroy");
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesButKeepsItsObject) {
    GameObject* o = world.CreateObject("O");
    auto* r = o->AddComponent<Recorder>(log, "R", true);
    world.Step();
    r->SetEnabled(false);
    world.Step();
    r->SetEnabled(true);
    world.Step();
    // The middle step logs nothing, and enabling again brings back OnEnable and Update without a
    // second Awake or Start.
    EXPECT_EQ(log.Joined(), "R.Awake R.OnEnable R.Start R.Update R.OnDisable R.OnEnable R.Update");
}

TEST_F(LifecycleTest, QuitReachesEveryComponentActiveOrNot) {
    RegisterScene("S", /*cActive=*/false);
    world.Scenes().LoadScene("S");
    world.Step();
    log.Clear();
    world.Shutdown();
    // Teardown may add further lines after the quit hooks, so the log needs at least three and
    // just the first three are compared.
    ASSERT_GE(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0], "A.Quit");
    EXPECT_EQ(log.lines[1], "B.Quit");
    // C was never activated and so never woke, but still hears of the quit.
    EXPECT_EQ(log.lines[2], "C.Quit");
}
