#ifdef __EMSCRIPTEN__
#include "engine/platform/Web.h"

#include <emscripten.h>

#include "engine/loop/Background.h"
#include "engine/storage/Persist.h"

namespace Engine::Web {
namespace {

// The time a frame without threads spends on their work after its own.
constexpr double kDeferredBudgetSeconds = 0.004;

// Resolves at the browser's next animation frame: the page draws and takes input meanwhile
// (ASYNCIFY unwinds the frame loop to the browser and back).
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
});

}  // namespace

void EndFrame(bool scripted) {
    // The page's copy to IndexedDB starts in the same turn as the frame that wrote, so a reload
    // right after it still finds the write.
    if (Persist::Take()) {
        EM_ASM({
            if (Module.lumettaPersist) Module.lumettaPersist();
        });
    }
    if constexpr (!Background::kThreads) Background::RunDeferred(kDeferredBudgetSeconds);
    if (scripted) {
        emscripten_sleep(0);
    } else {
        WaitForAnimationFrame();
    }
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
