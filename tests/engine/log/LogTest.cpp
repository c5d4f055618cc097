/*
 * Drives the static logger through its capture buffer: the tests that check text turn capture on,
 * clear what was there, log, and compare the whole buffer, so an extra or missing line fails too.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

using Engine::Log;
using Engine::LogLevel;

TEST(Log, LevelAndSwitchFilterLines) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Log::SetLevel(LogLevel::Warning);
    Log::Info("t", "dropped");
    Log::Warning("t", "kept ", 42);
    Log::SetEnabled(false);
    Log::Error("t", "dropped too");
    // The switch and level are shared by all tests, so both go back before the check; left at
    // Warning, the Info line in the last test would be filtered out.
    Log::SetEnabled(true);
    Log::SetLevel(LogLevel::Info);
    EXPECT_EQ(Log::Captured(), "[warning] t: kept 42\n");
    Log::SetCapture(false);
}

TEST(Log, ParsesLevelNames) {
    LogLevel l{};
    EXPECT_TRUE(Log::ParseLevel("debug", l));
    EXPECT_EQ(l, LogLevel::Debug);
    EXPECT_TRUE(Log::ParseLevel("off", l));
    EXPECT_EQ(l, LogLevel::Off);
    EXPECT_FALSE(Log::ParseLevel("loud", l));
}

TEST(Log, ALogFileThatCannotBeOpenedIsSaidOnce) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    Log::SetFile("/nonexistent-folder/lumetta.log");
    Log::Info("t", "still logged");
    Log::SetFile("");
    EXPECT_EQ(Log::Captured(),
              "[warning] log: cannot open the log file /nonexistent-folder/lumetta.log: logging to stderr only\n"
              "[info] t: still logged\n");
    Log::SetCapture(false);
}
