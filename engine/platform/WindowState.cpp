/*
 * Restores the window's size and full-screen flag from the settings store, with a fallback for
 * what is missing or out of range, and writes them back together.
 */
#include "engine/platform/WindowState.h"

#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"

namespace Engine {

WindowState WindowState::Load(const SettingsStore& store, const WindowState& fallback) {
    WindowState s = fallback;
    s.fullScreen = store.GetBool(kFullScreenKey, fallback.fullScreen);
    const bool hasWidth = store.HasKey(kWidthKey), hasHeight = store.HasKey(kHeightKey);
    // Neither side kept, as on a first start, is no error: the fallback size stands without a
    // warning.
    if (!hasWidth && !hasHeight) return s;
    const int w = store.GetInt(kWidthKey, 0), h = store.GetInt(kHeightKey, 0);
    auto inRange = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    // A missing side was read as 0. The full-screen flag, read earlier, survives a rejected size.
    if (!hasWidth || !hasHeight || !inRange(w) || !inRange(h)) {
        Log::Warning("platform", "the kept window size ", w, "x", h, " is not one a window can have (", kMinSide, " to ",
                     kMaxSide, " a side); opening at ", fallback.width, "x", fallback.height);
        return s;
    }
    s.width = w;
    s.height = h;
    return s;
}

bool WindowState::Save(SettingsStore& store) const {
    SettingsStore::Transaction t(store);
    store.SetInt(kWidthKey, width);
    store.SetInt(kHeightKey, height);
    store.SetBool(kFullScreenKey, fullScreen);
    return t.Commit();
}

}  // namespace Engine
