// Plays a rig's named animations on track 0, with crossfades and completion callbacks.
//   AnimationState state(data);
//   auto e = state.SetAnimation("idle_to_pose1", false);    // null and a log line if unknown
//   e->Complete.Add([&](TrackEntry&) { state.SetAnimation("pose1_to_idle", false); });
//   state.Update(dt); state.Apply(skeleton); skeleton.UpdateWorldTransform();
// Timing: Update advances the track and fires completions; Apply only poses the skeleton (it
// may be called any number of times, e.g. once after a skin change, and fires nothing).
// Completions fire during Update, for the track's current entry only: a looping play at every
// loop end (several times if one step spans several loops), a non-looping play once when its
// time reaches the duration. An entry replaced by SetAnimation or ClearTrack never completes.
// Handlers may call SetAnimation or ClearTrack; the rest of that Update then concerns the new
// entry, which starts at time 0 and advances from the next Update. Times within a microsecond
// of a loop end count as reaching it, so a 1 s play stepped by 1/60 s completes on frame 60.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Event.h"
#include "engine/skeleton/Skeleton.h"

namespace Engine {

class TrackEntry {
public:
    // Seconds of crossfade from the animation played before (0 = cut). Set from the state's
    // default mix when the entry is made; may be changed right after SetAnimation.
    float mixDuration = 0.0f;
    // Raised at each completion (see above), before the state's own Complete event.
    Event<TrackEntry&> Complete;

    [[nodiscard]] const std::string& AnimationName() const { return _animation->Name(); }
    [[nodiscard]] bool Loop() const { return _loop; }
    // Seconds since the play started; keeps counting after a non-looping play ends.
    [[nodiscard]] double TrackTime() const { return _trackTime; }
    // The entry this one is still fading in from, or null.
    [[nodiscard]] const TrackEntry* MixingFrom() const { return _mixingFrom.get(); }

private:
    friend class AnimationState;
    // Time into the animation: wrapped for a looping play, held at the end otherwise.
    [[nodiscard]] float AnimationTime() const;
    [[nodiscard]] float MixAlpha() const;

    const Animation* _animation = nullptr;
    bool _loop = false;
    bool _completed = false;  // non-looping plays complete once
    double _trackTime = 0.0;
    float _mixTime = 0.0f;
    std::shared_ptr<TrackEntry> _mixingFrom;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    // Raised for every completion of any entry, after that entry's own handlers.
    Event<TrackEntry&> Complete;

    // Crossfade seconds given to every new entry (default 0).
    void SetDefaultMix(float seconds) { _defaultMix = seconds; }

    // Starts an animation on track 0 from its beginning, replacing the current one (fading from
    // it over the new entry's mixDuration, or cutting when that is 0). An unknown name logs a
    // line, leaves the track unchanged and returns null. The entry stays valid as long as it is
    // held, also after it has been replaced.
    std::shared_ptr<TrackEntry> SetAnimation(std::string_view name, bool loop);
    // The same with a track index; only track 0 exists (another index logs and returns null).
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view name, bool loop);
    // Empties the track without posing: the skeleton keeps its last pose.
    void ClearTrack();

    // Advances the track by dt seconds and fires completions.
    void Update(float dt);
    // Poses the skeleton from the track once: every bone and slot property the current
    // animation (or one it still fades from) keys. Properties keyed only by an animation that
    // has left the track since the last Apply go back to the setup pose. Nothing is written on
    // an empty track. The skeleton must be made from this state's rig.
    void Apply(Skeleton& skeleton);

    // "" when the track is empty.
    [[nodiscard]] const std::string& CurrentAnimationName() const;
    [[nodiscard]] const std::shared_ptr<TrackEntry>& Current() const { return _current; }
    [[nodiscard]] const SkeletonData& Data() const { return *_data; }

private:
    void Retire(const std::shared_ptr<TrackEntry>& entry);
    void FireCompletions(const std::shared_ptr<TrackEntry>& entry, double before);
    void ApplyEntry(Skeleton& skeleton, const TrackEntry& entry);
    void ApplyMixed(Skeleton& skeleton);
    void ApplyTarget(Skeleton& skeleton, int target, TimelineKind kind, int index);
    // The value of a numeric target as blended down the mix chain from `entry` (offsets for
    // bones, the colour for slots; see Timeline).
    void Value(const TrackEntry& entry, int target, TimelineKind kind, int index, float* out) const;
    [[nodiscard]] const std::string* AttachmentValue(const TrackEntry& entry, int target, int slot) const;
    void ResetRetired(Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> _data;
    std::shared_ptr<TrackEntry> _current;
    float _defaultMix = 0.0f;
    // Animations that left the track since the last Apply: their properties return to setup.
    std::vector<const Animation*> _retired;
    // Per target, the Apply pass that last wrote it (mixing writes each target once).
    std::vector<uint32_t> _written;
    uint32_t _pass = 0;
};

}  // namespace Engine
