// Whole-file reading and writing, and the atomic replace every saved file goes through.
//   std::string bytes;
//   if (FileSystem::ReadFile(path, bytes)) ...
//   FileSystem::AtomicReplace(path, bytes);   // readers see the old file or the new one, never half
#pragma once
#include <string>
#include <string_view>

namespace Engine::FileSystem {

// False (with a log line) when the file cannot be opened or read.
bool ReadFile(const std::string& path, std::string& out);
// Plain write (truncate and write). Use AtomicReplace for anything that must survive a kill.
bool WriteFile(const std::string& path, std::string_view bytes);
// Writes `path.tmp-<pid>`, fsyncs it, renames it over `path` and fsyncs the folder: after a kill
// at any moment the path holds either the old content or the new, complete one.
bool AtomicReplace(const std::string& path, std::string_view bytes);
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
