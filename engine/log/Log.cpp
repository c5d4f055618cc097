/*
 * Writes each accepted message as one line to stderr, and also to a log file and an in-memory
 * capture when those are on. All settings sit in one LogState, and every access to them takes its
 * mutex, so threads may log and change settings at the same time without mixing lines.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;  // the photo writer logs from its worker thread
    LogLevel level = LogLevel::Info;
    bool enabled = true;
    FILE* file = nullptr;
    bool capture = false;
    std::string captured;
};

// Built on the first call, so logging already works while other static objects are being
// constructed.
LogState& State() {
    static LogState state;
    return state;
}

// ParseLevel matches against these names too, so renaming one changes the text it accepts.
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

}  // namespace

void Log::SetLevel(LogLevel level) { std::lock_guard lock(State().mutex); State().level = level; }
void Log::SetEnabled(bool enabled) { std::lock_guard lock(State().mutex); State().enabled = enabled; }
bool Log::IsEnabled() { std::lock_guard lock(State().mutex); return State().enabled; }
LogLevel Log::Level() { std::lock_guard lock(State().mutex); return State().level; }

void Log::SetFile(const std::string& path) {
    {
        // The braces release the lock before the Write below takes it again; std::mutex is not
        // recursive.
        std::lock_guard lock(State().mutex);
        // The old file is closed first, so a failed open leaves stderr only. An empty path just
        // closes it.
        if (State().file) std::fclose(State().file);
        State().file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
        if (path.empty() || State().file) return;
    }
    // Said on stderr (and to a capture), so a missing log file is not a silent one.
    Write(LogLevel::Warning, "log", "cannot open the log file " + path + ": logging to stderr only");
}

// The match is exact: "info" is accepted, "Info" is not. On failure `out` is left unchanged.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == LevelName(l)) { out = l; return true; }
    }
    return false;
}

void Log::Write(LogLevel level, std::string_view tag, const std::string& message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Compares enum values, so the order of LogLevel's members decides what passes.
    if (!s.enabled || level < s.level) return;
    std::string line = std::string("[") + LevelName(level) + "] " + std::string(tag) + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
    // Flushed after each line, so the last lines are not lost in the buffer if the program
    // crashes.
    if (s.file) { std::fputs(line.c_str(), s.file); std::fflush(s.file); }
    if (s.capture) s.captured += line;
}

// Turning capture off keeps the text gathered so far; ClearCaptured empties it.
void Log::SetCapture(bool capture) { std::lock_guard lock(State().mutex); State().capture = capture; }
std::string Log::Captured() { std::lock_guard lock(State().mutex); return State().captured; }
void Log::ClearCaptured() { std::lock_guard lock(State().mutex); State().captured.clear(); }

}  // namespace Engine
