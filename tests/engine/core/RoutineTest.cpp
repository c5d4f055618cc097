/*
 * Pins down on which frame a routine resumes after each kind of wait, and what becomes of it when
 * its object is disabled or destroyed. The fixture owns a world with one host object. Routines
 * started on that host write a tag with the current frame number, and the tests step the world and
 * compare the list. Frame counts in seconds rest on 60 frames a second. The last test looks at
 * ownership instead, through the use count of a shared pointer held by a waiting routine.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/World.h"

using namespace Engine;

namespace {

struct Host : Component {};

// Members are initialised in the order they are declared, so world must stay above host, whose
// initialiser creates an object in it.
struct RoutineTest : ::testing::Test {
    std::vector<std::string> marks;
    World world;
    Host* host = world.CreateObject("Host")->AddComponent<Host>();

    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::FrameCount())); }
};

}  // namespace

TEST_F(RoutineTest, WaitsResumeOnExactFrames) {
    bool flag = false;
    // The routine gets what it needs as parameters, which are copied into its own frame. Captures
    // would stay in the lambda object, which has to outlive the routine.
    auto body = [](RoutineTest* t, bool* until) -> Routine {
        t->Mark("begin");
        co_await NextFrame();
        t->Mark("next");
        co_await WaitSeconds(5.0f);
        t->Mark("5s");
        co_await WaitUntil([until] { return *until; });
        t->Mark("until");
        co_await WaitEndOfFrame();
        t->Mark("eof");
    };
    world.Step();  // frame 0
    host->StartRoutine(body(this, &flag));  // runs at once up to its first wait
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0"}));
    // The five seconds start on frame 1 and take 300 frames, so they end on 301.
    world.StepFrames(301);  // frames 1..301
    EXPECT_EQ(marks, (std::vector<std::string>{"begin@0", "next@1", "5s@301"}));
    flag = true;
    world.Step();
    // Both waits end within frame 302: the condition is met during the frame, and the end-of-frame
    // wait finishes in that same frame.
    EXPECT_EQ(marks.back(), "eof@302");
    EXPECT_EQ(marks[marks.size() - 2], "until@302");
}

TEST_F(RoutineTest, FiveSecondsFromTheFirstFrameEndOnFrame300) {
    auto body = [](RoutineTest* t) -> Routine {
        co_await WaitSeconds(5.0f);
        t->Mark("done");
    };
    host->StartRoutine(body(this));  // before frame 0
    world.StepFrames(300);
    // The 300 steps played frames 0 to 299, so the wait is still one frame short.
    EXPECT_TRUE(marks.empty());
    world.Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"done@300"}));
}

TEST_F(RoutineTest, ChildRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](RoutineTest* t) -> Routine {
        t->Mark("child");
        co_await NextFrame();
        t->Mark("child-end");
    };
    auto parent = [child](RoutineTest* t) -> Routine {
        // The child starts at once, in frame 0, and the parent goes on in the very frame the child
        // ends, with no frame lost between them.
        co_await child(t);
        t->Mark("parent");
    };
    world.Step();
    host->StartRoutine(parent(this));
    world.Step();
    EXPECT_EQ(marks, (std::vector<std::string>{"child@0", "child-end@1", "parent@1"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDisabledOrDestroyed) {
    auto loop = [](RoutineTest* t, std::string tag) -> Routine {
        for (;;) {
            co_await NextFrame();
            t->Mark(tag);
        }
    };
    auto h = host->StartRoutine(loop(this, "a"));
    world.StepFrames(2);
    host->GetGameObject().SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    world.StepFrames(2);
    // Two steps give one mark: a NextFrame wait begun before frame 0 ends on frame 1.
    EXPECT_EQ(marks.size(), 1u);

    host->GetGameObject().SetActive(true);
    auto h2 = host->StartRoutine(loop(this, "b"));
    // Destroy takes effect only after the next step has run its routines, hence one "b".
    world.Destroy(&host->GetGameObject());
    world.Step();
    world.Step();
    EXPECT_FALSE(h2.IsRunning());
    EXPECT_EQ(marks.size(), 2u);  // "b" ran in the frame of the destroy only
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectStopsSafely) {
    auto body = [](Host* h, RoutineTest* t) -> Routine {
        co_await NextFrame();
        h->GetGameObject().SetActive(false);
        t->Mark("after");  // the rest of this step still runs
        co_await NextFrame();
        t->Mark("never");
    };
    host->StartRoutine(body(host, this));
    world.StepFrames(3);
    EXPECT_EQ(marks, (std::vector<std::string>{"after@1"}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    host->GetGameObject().SetActive(false);
    auto body = [](RoutineTest* t) -> Routine {
        t->Mark("ran");
        co_return;
    };
    auto h = host->StartRoutine(body(this));
    EXPECT_FALSE(h.IsRunning());
    // Not even the part before a first wait has run.
    EXPECT_TRUE(marks.empty());
}

// A routine stopped in the middle of a wait lets go of what its frame holds exactly once, at
// every kind of wait (its owner destroyed, as at quit). A second release would free a shared
// object under its other owners, which is how a photo being saved once corrupted the heap at exit.
TEST_F(RoutineTest, StoppedWhileWaitingItReleasesWhatItHoldsOnce) {
    enum class Wait { Frame, Seconds, Until, EndOfFrame, Child };
    static auto waitIn = [](Wait wait, std::shared_ptr<int> held) -> Routine {
        // A plain pointer, so that the conditions below add nothing to the use count. The value
        // stays 1, so they never come true.
        const int* seen = held.get();
        switch (wait) {
            case Wait::Frame: co_await NextFrame(); break;
            case Wait::Seconds: co_await WaitSeconds(60.0f); break;
            case Wait::Until: co_await WaitUntil([seen] { return *seen < 0; }); break;
            case Wait::EndOfFrame: co_await WaitEndOfFrame(); break;
            case Wait::Child: {
                auto child = [](std::shared_ptr<int> more) -> Routine {
                    const int* p = more.get();
                    co_await WaitUntil([p] { return *p < 0; });
                };
                // Here both the parent's and the child's frame hold a copy, and both must be let
                // go.
                co_await child(held);
                break;
            }
        }
        co_await WaitSeconds(60.0f);
    };
    for (Wait wait : {Wait::Frame, Wait::Seconds, Wait::Until, Wait::EndOfFrame, Wait::Child}) {
        SCOPED_TRACE(static_cast<int>(wait));
        auto held = std::make_shared<int>(1);
        Host* owner = world.CreateObject("Owner")->AddComponent<Host>();
        owner->StartRoutine(waitIn(wait, held));
        EXPECT_GT(held.use_count(), 1);
        // Destroyed at once, with no step in between, so the routine is still in its first wait.
        world.DestroyImmediate(&owner->GetGameObject());
        // Only the test's own pointer is left: a higher count would mean a leak.
        EXPECT_EQ(held.use_count(), 1);
    }
}
