// Where work runs off the frame loop. Threads do it wherever the platform has them; a browser
// page without shared memory has none, and there the same work is handed to Defer and runs on
// the main thread between frames (the platform calls RunDeferred after each frame).
//   if constexpr (Background::kThreads) _worker = std::thread(...);
//   else Background::Defer(this, [this] { WriteNext(); });   // and Forget(this) before dying
#pragma once
#include <functional>

namespace Engine::Background {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif

// Queues `work` for the main thread, first in first out; `owner` names whose it is.
void Defer(const void* owner, std::function<void()> work);
// Drops the queued work of `owner` (it is going away, or has done it itself).
void Forget(const void* owner);
// Runs queued work until `budgetSeconds` have passed, at least one piece; false when none was
// queued. Main thread.
bool RunDeferred(double budgetSeconds);

}  // namespace Engine::Background
