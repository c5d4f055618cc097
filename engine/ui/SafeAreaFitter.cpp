/*
 * Turns the screen's safe area into anchor fractions of the parent rect, so the fitted rect
 * follows the parent without further pixel arithmetic. The simulated device, platform rect and
 * insets are static and shared by every fitter; changing one refits the fitters registered in the
 * enabled list. Update recomputes the fractions each frame and calls Apply only when they differ
 * from those last applied, which catches screen size changes.
 */
#include "engine/ui/SafeAreaFitter.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Callers select by position, so the order matters. The first entry's zero size makes SafeArea
// fall through to the platform's values.
const std::vector<SimulatedDevice>& SafeAreaFitter::SimulatedDevices() {
    // Portrait screens in device pixels; insets as the phones report them (rounded).
    static const std::vector<SimulatedDevice> devices{
        {"None", 0, 0},
        {"iPhone X", 1125, 2436, 132, 102},
        {"iPhone XS Max", 1242, 2688, 132, 102},
        {"iPhone 14 Pro", 1179, 2556, 177, 102},
        {"iPad Pro 11", 1668, 2388, 48, 40},
        {"Pixel 3 XL", 1440, 2960, 171, 0},
        {"Galaxy S10", 1440, 3040, 110, 0},
        {"Pixel 7", 1080, 2400, 118, 0},
    };
    return devices;
}

void SafeAreaFitter::SetSimulatedDevice(int index) {
    if (index < 0 || index >= static_cast<int>(SimulatedDevices().size())) index = 0;
    _simulated = index;
    // Iterates over a copy, so a fitter enabled or disabled during Apply can't invalidate the
    // loop.
    std::vector<SafeAreaFitter*> fitters = _enabled;
    for (SafeAreaFitter* f : fitters) f->Apply();
}

bool SafeAreaFitter::SetSimulatedDevice(std::string_view name) {
    const auto& devices = SimulatedDevices();
    for (size_t i = 0; i < devices.size(); ++i) {
        if (devices[i].name == name) {
            SetSimulatedDevice(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void SafeAreaFitter::SetPlatformSafeArea(Rect screenPixels) {
    _platform = screenPixels;
    std::vector<SafeAreaFitter*> fitters = _enabled;
    for (SafeAreaFitter* f : fitters) f->Apply();
}

void SafeAreaFitter::SetPlatformInsets(ScreenInsets windowPixels) {
    _insets = windowPixels;
    std::vector<SafeAreaFitter*> fitters = _enabled;
    for (SafeAreaFitter* f : fitters) f->Apply();
}

// Sources in order of precedence: simulated device, platform rect, then window insets.
Rect SafeAreaFitter::SafeArea() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const SimulatedDevice& d = SimulatedDevices()[static_cast<size_t>(_simulated)];
    if (_simulated > 0 && d.width > 0 && d.height > 0) {
        const float dw = static_cast<float>(d.width), dh = static_cast<float>(d.height);
        const float left = w * static_cast<float>(d.insetLeft) / dw, right = w * static_cast<float>(d.insetRight) / dw;
        // On a 1920 pixel high screen, the iPhone X top inset becomes 1920 * 132 / 2436, about 104
        // pixels.
        const float top = h * static_cast<float>(d.insetTop) / dh, bottom = h * static_cast<float>(d.insetBottom) / dh;
        return {left, top, w - left - right, h - top - bottom};
    }
    if (_platform.width > 0.0f && _platform.height > 0.0f) return _platform;
    // The window's safe rect, in frame pixels, clipped to the frame.
    const RectInt frame = Screen::Frame();
    // A frame starting at x = 420 with a left window inset of 100 gives -320, clamped to 0: the
    // cut-out ends before the frame.
    const float x0 = std::max(0.0f, _insets.left - static_cast<float>(frame.x));
    const float y0 = std::max(0.0f, _insets.top - static_cast<float>(frame.y));
    const float x1 = std::min(w, static_cast<float>(Screen::WindowWidth()) - _insets.right - static_cast<float>(frame.x));
    const float y1 = std::min(h, static_cast<float>(Screen::WindowHeight()) - _insets.bottom - static_cast<float>(frame.y));
    if (x1 <= x0 || y1 <= y0) return {0.0f, 0.0f, w, h};  // insets that leave nothing: ignored
    return {x0, y0, x1 - x0, y1 - y0};
}

void SafeAreaFitter::Apply() {
    RectTransform* rt = RectTransform::Of(GetGameObject());
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Avoids dividing by zero; _hasApplied stays as it was, so a first fit is still pending for
    // Update.
    if (w <= 0.0f || h <= 0.0f) return;
    const Rect safe = SafeArea();
    // Screen y runs down; anchors run up from the bottom.
    rt->SetAnchors({safe.x / w, 1.0f - (safe.y + safe.height) / h}, {(safe.x + safe.width) / w, 1.0f - safe.y / h});
    // With zero size delta and position, the rect matches the span between its anchors exactly.
    rt->SetSizeDelta({});
    rt->SetAnchoredPosition({});
    _applied = {safe.x / w, safe.y / h, safe.width / w, safe.height / h};
    _hasApplied = true;
}

void SafeAreaFitter::OnEnable() {
    _enabled.push_back(this);
    Apply();
}

void SafeAreaFitter::OnDisable() { std::erase(_enabled, this); }

void SafeAreaFitter::Update() {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (w <= 0.0f || h <= 0.0f) return;
    const Rect safe = SafeArea();
    // Same expressions as in Apply, so unchanged inputs compare exactly equal.
    const Rect now{safe.x / w, safe.y / h, safe.width / w, safe.height / h};
    if (!_hasApplied || !(now == _applied)) Apply();
}

}  // namespace Engine
