// The browser's side of the frame loop (WebAssembly builds only). The page (app/web/) keeps the
// data folder in IndexedDB and starts the program with its arguments; the browser runs the
// frames, and after each one the data folder is copied back when the frame wrote something.
//   Web::RunFrames([session] { return session->Frame(); }, Web::Pace::AnimationFrames);
#pragma once
#ifdef __EMSCRIPTEN__
#include <functional>
#include <string>

namespace Engine::Web {

enum class Pace {
    AnimationFrames,   // one frame per animation frame of the page (paused while it is hidden)
    AsFastAsPossible,  // a scripted run: the next frame as soon as the page allows
};

// Calls `frame` once per frame until it returns false, from the browser's event loop: returns
// at once. After each frame: the data folder is copied to IndexedDB if the frame wrote (the copy
// starts in the same turn, so a reload right after a frame still finds its writes), and where
// there are no worker threads their work runs for a few milliseconds.
void RunFrames(std::function<bool()> frame, Pace pace);

// Tells the page that the script ended (`error` empty) or failed: it reads Module.lumettaScript.
void ScriptEnded(const std::string& error);

}  // namespace Engine::Web
#endif
