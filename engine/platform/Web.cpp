#ifdef __EMSCRIPTEN__
#include "engine/platform/Web.h"

#include <emscripten.h>

#include <utility>

#include "engine/loop/Background.h"
#include "engine/storage/Persist.h"

namespace Engine::Web {
namespace {

// The time a frame without threads spends on their work after its own.
constexpr double kDeferredBudgetSeconds = 0.004;

struct Loop {
    std::function<bool()> frame;
};

void AfterFrame() {
    if (Persist::Take()) {
        EM_ASM({
            if (Module.lumettaPersist) Module.lumettaPersist();
        });
    }
    if constexpr (!Background::kThreads) Background::RunDeferred(kDeferredBudgetSeconds);
}

void Tick(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    const bool more = loop->frame();
    AfterFrame();  // also after the last frame, which may have closed the stores
    if (!more) {
        emscripten_cancel_main_loop();
        delete loop;
    }
}

}  // namespace

void RunFrames(std::function<bool()> frame, Pace pace) {
    emscripten_set_main_loop_arg(Tick, new Loop{std::move(frame)}, 0, false);
    // At least a millisecond apart: the copy to IndexedDB tells changed files by their times.
    if (pace == Pace::AsFastAsPossible) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1);
}

void ScriptEnded(const std::string& error) {
    EM_ASM(
        {
            Module.lumettaScript = ({done : true, error : UTF8ToString($0)});
            if (Module.onScriptEnded) Module.onScriptEnded(Module.lumettaScript);
        },
        error.c_str());
}

}  // namespace Engine::Web
#endif
