/*
 * Converts the safe area from frame pixels to reference pixels and calls onChanged only when the
 * resulting shape differs from the last one applied.
 */
#include "game/core/ScreenShape.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaFitter.h"

namespace Core {

ScreenShape::Info ScreenShape::Current() {
    const float k = Engine::Canvas::PixelsPerReference();
    Info info;
    // Without a usable scale the default 1920 shape without insets is returned, which also avoids
    // dividing by zero.
    if (k <= 0.0f) return info;
    info.height = Engine::Canvas::ReferenceHeight();
    const Engine::Rect safe = Engine::SafeAreaFitter::SafeArea();  // frame pixels, y down
    info.left = safe.x / k;
    info.top = safe.y / k;
    info.right = Engine::Canvas::kReferenceWidth - (safe.x + safe.width) / k;
    // With k = 2, height 2400 and a safe area from y 100 to 4700, top is 50 and bottom is 2400 -
    // 2350 = 50.
    info.bottom = info.height - (safe.y + safe.height) / k;
    return info;
}

void ScreenShape::Apply() {
    _applied = Current();
    _hasApplied = true;
    if (onChanged) onChanged(_applied);
}

void ScreenShape::OnEnable() { Apply(); }

void ScreenShape::Update() {
    if (!_hasApplied || !(Current() == _applied)) Apply();
}

}  // namespace Core
