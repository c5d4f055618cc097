// The browser's side of the frame loop (WebAssembly builds only). The page (app/web/) keeps the
// data folder in IndexedDB and starts the program with its arguments; between frames the loop
// hands control back to the browser here.
//   while (!world.QuitRequested()) { world.Step(); Web::EndFrame(); }
#pragma once
#ifdef __EMSCRIPTEN__
#include <string>

namespace Engine::Web {

// After a frame: copies the data folder to IndexedDB when something was written since the last
// copy, runs the work that waits for the main thread where there are no worker threads, then
// yields to the browser until its next animation frame (a scripted run: at once, as fast as the
// browser lets it).
void EndFrame(bool scripted);

// Tells the page that the script ended (`error` empty) or failed: it reads Module.lumettaScript.
void ScriptEnded(const std::string& error);

}  // namespace Engine::Web
#endif
