// The main thread's queue of work that threads would do elsewhere (a page without threads): in
// order, at least one piece a call, within the time given, and an owner's work can be dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Background.h"

namespace Background = Engine::Background;

namespace {

class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override { Drain(); }
    void TearDown() override { Drain(); }
    static void Drain() {
        while (Background::RunDeferred(1.0)) {
        }
    }
    std::vector<std::string> ran;
};

}  // namespace

TEST_F(BackgroundTest, WorkRunsInOrderAndWorkItQueuesWaitsForALaterCall) {
    int owner = 0;
    Background::Defer(&owner, [&] { ran.push_back("a"); });
    Background::Defer(&owner, [&] {
        ran.push_back("b");
        Background::Defer(&owner, [&] { ran.push_back("c"); });
    });
    EXPECT_TRUE(Background::RunDeferred(0.0));  // a budget of nothing still runs one piece
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(Background::RunDeferred(10.0));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(Background::RunDeferred(10.0)) << "nothing was left";
}

TEST_F(BackgroundTest, ForgettingAnOwnerDropsOnlyItsWork) {
    int going = 0, staying = 0;
    Background::Defer(&going, [&] { ran.push_back("going"); });
    Background::Defer(&staying, [&] { ran.push_back("staying"); });
    Background::Defer(&going, [&] { ran.push_back("going again"); });
    Background::Forget(&going);
    while (Background::RunDeferred(10.0)) {
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"staying"}));
}
