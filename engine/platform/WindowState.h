// The desktop window's size and full-screen state, kept between runs in a settings store so that
// the next start opens the window as it was left.
//   WindowState s = WindowState::Load(*store, {.width = 540, .height = 960});
//   s.Save(*store);
// Keys (in the game's settings store): WindowWidth, WindowHeight (int, screen points) and
// WindowFullScreen (bool).
#pragma once

namespace Engine {

class SettingsStore;

struct WindowState {
    static constexpr const char* kWidthKey = "WindowWidth";
    static constexpr const char* kHeightKey = "WindowHeight";
    static constexpr const char* kFullScreenKey = "WindowFullScreen";
    static constexpr int kMinSide = 64;    // screen points, as --size allows
    static constexpr int kMaxSide = 8192;

    // The window's size when it is not full screen (also kept while it is), screen points.
    int width = 540;
    int height = 960;
    bool fullScreen = false;

    // The state kept in `store`; what is not kept stays as in `fallback`. A size with a side
    // outside kMinSide..kMaxSide, or only one side kept, keeps the fallback's size (one log line).
    [[nodiscard]] static WindowState Load(const SettingsStore& store, const WindowState& fallback);
    // All three keys in one transaction: true once they are on disk; false (the store logs why)
    // when it refused them, changing none.
    bool Save(SettingsStore& store) const;

    bool operator==(const WindowState&) const = default;
};

}  // namespace Engine
