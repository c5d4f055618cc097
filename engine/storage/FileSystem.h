// Whole-file reading and writing, and the atomic replace every saved file goes through.
//   std::string bytes;
//   if (FileSystem::ReadFile(path, bytes)) ...
//   FileSystem::AtomicReplace(path, bytes);   // readers see the old file or the new one, never half
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::FileSystem {

// False (with a log line) when the file cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);
enum class ReadResult { Read, Failed, TooLarge };
// ReadFile that stops at `maxBytes`: a longer file (or an endless one, such as /dev/zero) is
// TooLarge and `out` is left empty. Failed (with a log line) when it cannot be opened or read.
ReadResult ReadFileAtMost(const std::string& path, std::string& out, size_t maxBytes);
// Plain write (truncate and write). Use AtomicReplace for anything that must survive a kill.
bool WriteFile(const std::string& path, std::string_view bytes);
// Writes `path.tmp-<pid>`, fsyncs it, renames it over `path` and fsyncs the folder: after a kill
// at any moment the path holds either the old content or the new, complete one (and perhaps the
// temporary file, which LeftoverTemps finds at the next start).
bool AtomicReplace(const std::string& path, std::string_view bytes);

// A temporary file that AtomicReplace of another process left behind: `<target>.tmp-<pid>`.
struct LeftoverTemp {
    std::string path;    // the temporary file
    std::string target;  // the file it was to replace, in the same folder
    std::filesystem::file_time_type written{};
};
// The temporary files of AtomicReplace in `dir` (by their name, `<name>.tmp-<digits>`) whose
// writes can no longer finish: not this process's, and either their process is gone or they were
// written more than a minute before this process started (a second game writing now keeps its
// file). Empty when the folder cannot be read.
[[nodiscard]] std::vector<LeftoverTemp> LeftoverTemps(const std::string& dir);
// The moment this process started, as the file clock counts it.
[[nodiscard]] std::filesystem::file_time_type ProcessStart();
// Whether a temporary file that process `pid` last wrote at `written` can no longer be finished
// (the rule of LeftoverTemps, for other temporary names).
[[nodiscard]] bool WriteAbandoned(long pid, std::filesystem::file_time_type written);
// Appends and flushes (no fsync): for logs such as the analytics lines.
bool AppendFile(const std::string& path, std::string_view bytes);

[[nodiscard]] bool Exists(const std::string& path);
bool CreateDirectories(const std::string& path);
bool RemoveFile(const std::string& path);
// rename(2): replaces `to` if it exists; false (with a log line) on failure.
bool Rename(const std::string& from, const std::string& to);
// fsync of a folder, so that files created, renamed or removed in it survive a power cut.
bool SyncFolder(const std::string& dir);
// `dir` + "/" + `name`, without doubling the slash.
[[nodiscard]] std::string Join(const std::string& dir, const std::string& name);

}  // namespace Engine::FileSystem
