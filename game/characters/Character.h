// The played character's rig. This first version keeps what the makeover controller asks of it:
// who she is, what she wears per part (as stored, with "TRUOC"/"SAU" shown forms), where she
// stands, and the one-piece flag; the skeletal rig drawing comes with the catalogue and rig.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class ParticleEffect;
}

namespace Controller {

class Character : public Engine::Component {
public:
    static constexpr int kParts = 14;

    int CharacterId = 0;
    bool isWearingJumpSuit = false;
    Engine::ParticleEffect* clickFx = nullptr;   // the click sparkle (scene-set, may be absent)
    Engine::ParticleEffect* bodyFx = nullptr;    // the body sparkle of PlayClickFx
    Engine::Vector3 stayPoint{0.0f, -1.5f, 0.0f};  // local position at the background step

    // Reads the played character (the stored Level) and her worn items.
    void LoadData();
    // Shows an item on a part (does not store it).
    void SetData(int part, const std::string& itemId, bool loadImmediately);
    // Moves the rig to local height y over 0.5 s.
    void Move(float y);
    // The stay point: over 1 s when move, at once otherwise.
    void StayPoint(bool move);
    void PlayClickFx();

    // Track 0 of the rig: plays a named animation; onComplete at its end (each loop end).
    void PlayAnimation(const std::string& name, bool loop, std::function<void()> onComplete);
    [[nodiscard]] const std::string& CurrentAnimation() const { return _animation; }
    [[nodiscard]] const std::string& Shown(int part) const { return _shown.at(static_cast<size_t>(part)); }

    void Update() override;

private:
    std::array<std::string, kParts> _shown{};
    Engine::TweenPtr _moveTween;
    std::string _animation;
    std::function<void()> _onAnimationComplete;
    double _animationEnds = 0.0;
    bool _animationLoops = false;
};

}  // namespace Controller
