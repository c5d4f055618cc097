// A looping animation on its object: a sequence of sprites shown on a sprite renderer at a frame
// rate, and/or a wobble (a sine on position, scale and rotation around where the object was when
// the animator was enabled). Enabled flag = playing; Restart() goes back to the first frame.
//   auto* a = hands->AddComponent<FrameAnimator>();
//   a->frames = {wash0, wash1, wash2}; a->frameRate = 8;
//   a->wobble = {.offset = {0.2f, 0.0f}, .frequency = 2.0f};
//   a->SetEnabled(false);   // pauses; the object is put back where the wobble started from
#pragma once
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

struct Wobble {
    Vector2 offset{0.0f, 0.0f};  // local units: the largest move from the rest position
    float scale = 0.0f;          // fraction: the largest change of the local scale (0.1 = +-10%)
    float rotation = 0.0f;       // degrees: the largest turn
    float frequency = 1.0f;      // cycles per second
};

class FrameAnimator : public Component {
public:
    std::vector<SpritePtr> frames;  // empty: no sprite animation
    float frameRate = 12.0f;        // frames per second
    bool loop = true;               // false: stays on the last frame
    Wobble wobble;
    // The renderer the frames are shown on; none = the SpriteRenderer on this object.
    Ref<SpriteRenderer> target;

    // Back to the first frame and the rest pose, counting from now.
    void Restart();

    // Seconds played since the last Restart (or enable).
    [[nodiscard]] double PlayTime() const { return _time; }
    // The index into `frames` shown now (0 without frames).
    [[nodiscard]] int FrameIndex() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();
    [[nodiscard]] SpriteRenderer* Target();

    double _time = 0.0;
    // The pose the wobble swings around, taken when enabled.
    Vector3 _restPosition{};
    Vector3 _restScale = Vector3::One();
    float _restRotation = 0.0f;
    bool _hasRest = false;
};

}  // namespace Engine
