// A named animation of a rig: keyframed timelines for bones (rotation, translation, scale) and
// slots (attachment, colour). Loaded with the rig (SkeletonLoader) and played by AnimationState.
//   const Animation* idle = data->FindAnimation("idle");   // null (and a log line) when missing
//   float seconds = idle->Duration();                      // the time of its last key
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

enum class TimelineKind : uint8_t { Rotate, Translate, Scale, Attachment, Color };

// One keyframed property of one bone or slot. Keys are sorted by time (seconds, >= 0). Between
// two keys the value is interpolated linearly, unless the earlier key is stepped (it then holds
// until the next key); before the first key the first key's value holds, after the last the last.
struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0;  // bone index (Rotate, Translate, Scale) or slot index (Attachment, Color)
    std::vector<float> times;
    // Stride() floats per key: Rotate 1 (degrees added to the setup rotation), Translate 2 (added
    // to the setup x, y), Scale 2 (multiplying the setup scaleX, scaleY), Color 4 (RGBA in 0..1,
    // replacing the slot colour). Attachment timelines have no values.
    std::vector<float> values;
    std::vector<uint8_t> stepped;
    // Attachment timelines: per key, the attachment key the slot switches to (null = nothing);
    // the strings belong to the rig's data.
    std::vector<const std::string*> names;

    [[nodiscard]] int Stride() const;
    // Index of the last key at or before `time`, -1 before the first key.
    [[nodiscard]] int KeyAt(float time) const;
    // Writes Stride() interpolated values at `time` into `out`.
    void Sample(float time, float* out) const;
    [[nodiscard]] float LastTime() const { return times.empty() ? 0.0f : times.back(); }
};

class Animation {
public:
    [[nodiscard]] const std::string& Name() const { return _name; }
    // Seconds: the time of the last key over all timelines (0 for an animation without keys).
    [[nodiscard]] float Duration() const { return _duration; }
    [[nodiscard]] const std::vector<Timeline>& Timelines() const { return _timelines; }
    // The timeline animating a target (see SkeletonData::Target), or null.
    [[nodiscard]] const Timeline* TimelineFor(int target) const {
        const int i = _byTarget[size_t(target)];
        return i < 0 ? nullptr : &_timelines[size_t(i)];
    }

private:
    friend class SkeletonLoader;
    std::string _name;
    float _duration = 0.0f;
    std::vector<Timeline> _timelines;
    std::vector<int> _byTarget;  // target -> index into _timelines, -1 when not animated
};

}  // namespace Engine
