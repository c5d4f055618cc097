// The diagnostic log: one line per message, to stderr and (once a file is set) a log file.
//   Engine::Log::Info("storage", "opened {}", path);   // not a format: pieces are appended
//   Engine::Log::SetEnabled(false);                      // the app root's disableLog switch
#pragma once
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel : int { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    // Messages below the level are dropped; SetEnabled(false) drops everything.
    static void SetLevel(LogLevel level);
    static void SetEnabled(bool enabled);
    // Appends every line to this file from now on (empty path: stderr only).
    static void SetFile(const std::string& path);
    [[nodiscard]] static bool IsEnabled();
    [[nodiscard]] static LogLevel Level();
    // Parses "debug", "info", "warning", "error", "off"; false for anything else.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    // `tag` names the module ("storage", "render", "Loading"); the pieces are streamed together.
    template <class... Args> static void Debug(std::string_view tag, const Args&... a) { Write(LogLevel::Debug, tag, Join(a...)); }
    template <class... Args> static void Info(std::string_view tag, const Args&... a) { Write(LogLevel::Info, tag, Join(a...)); }
    template <class... Args> static void Warning(std::string_view tag, const Args&... a) { Write(LogLevel::Warning, tag, Join(a...)); }
    template <class... Args> static void Error(std::string_view tag, const Args&... a) { Write(LogLevel::Error, tag, Join(a...)); }

    static void Write(LogLevel level, std::string_view tag, const std::string& message);

    // Tests: every line written from now on is also kept here (cleared by ClearCaptured).
    static void SetCapture(bool capture);
    [[nodiscard]] static std::string Captured();
    static void ClearCaptured();

private:
    template <class... Args> static std::string Join(const Args&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

}  // namespace Engine
