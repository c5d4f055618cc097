// Layout that follows the screen's shape: runs `onChanged` when the component is enabled and
// again on any frame in which the screen's reference height or its safe area has changed (a
// window resized, another phone simulated). Scene builders use it for what anchors alone cannot
// do: art that keeps its proportions while covering a taller screen, a list that takes a share
// of the extra height, content that keeps clear of the bottom cut-outs.
//   auto* shape = canvas->GetGameObject().AddComponent<Core::ScreenShape>();
//   shape->onChanged = [panel](const Core::ScreenShape::Info& s) { panel->SetSizeDelta({1080, 680 + s.Extra() * 0.375f}); };
#pragma once
#include <functional>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace Core {

class ScreenShape : public Engine::Component {
public:
    // The 1080 x 1920 frame the layouts are authored on.
    static constexpr float kReferenceHeight = 1920.0f;

    // Reference pixels: the screen is 1080 wide and `height` tall; the safe area's insets are
    // how far the cut-outs reach in from each edge.
    struct Info {
        float height = kReferenceHeight;
        float top = 0.0f, bottom = 0.0f, left = 0.0f, right = 0.0f;
        // How much taller than the reference frame the screen is (0 on a 9:16 screen or a wider one).
        [[nodiscard]] float Extra() const { return height > kReferenceHeight ? height - kReferenceHeight : 0.0f; }
        // The scale at which the reference frame covers the screen: its height over 1920, at least 1.
        [[nodiscard]] float Cover() const { return height > kReferenceHeight ? height / kReferenceHeight : 1.0f; }
        [[nodiscard]] bool operator==(const Info&) const = default;
    };

    std::function<void(const Info&)> onChanged;

    // The shape of the screen now.
    [[nodiscard]] static Info Current();

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    Info _applied{};
    bool _hasApplied = false;
};

}  // namespace Core
