/*
 * Keeps a chain of playing entries, newest first, and turns it into bone and slot values. Starting
 * an animation links the old entry behind the new one; Update advances the whole chain, cuts off
 * what a finished fade leaves behind, and then fires completions. Apply reads the resulting times:
 * a single entry is written directly, a chain is blended target by target from its oldest entry
 * up. Animations that leave the track are remembered until the next Apply, which first returns
 * their properties to setup and then writes the current pose over that.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace Engine {
namespace {

// Track times within this many seconds of a loop end count as having reached it.
constexpr double kTimeEpsilon = 1e-6;

// Gives the setup pose in timeline terms: offset 0, factor 1, and for colours the slot's own setup
// colour, since colour keys replace rather than offset. An entry that does not key a target can
// therefore be blended like one that does. `out` needs room for four floats when the kind is
// Color.
void SetupValue(const SkeletonData& data, TimelineKind kind, int index, float* out) {
    switch (kind) {
        case TimelineKind::Rotate: out[0] = 0.0f; break;
        case TimelineKind::Translate: out[0] = out[1] = 0.0f; break;
        case TimelineKind::Scale: out[0] = out[1] = 1.0f; break;
        case TimelineKind::Color: {
            const Color c = data.Slots()[size_t(index)].color;
            out[0] = c.r; out[1] = c.g; out[2] = c.b; out[3] = c.a;
            break;
        }
        case TimelineKind::Attachment: break;
    }
}

// Bone values are combined with the setup pose, not with the bone's current pose, so repeated
// calls do not add up: setup rotation 30 with a value of 15 gives 45 every time.
void Write(Skeleton& skeleton, TimelineKind kind, int index, const float* v) {
    if (kind == TimelineKind::Color) {
        skeleton.Slots()[size_t(index)].color = {v[0], v[1], v[2], v[3]};
        return;
    }
    Bone& b = skeleton.Bones()[size_t(index)];
    switch (kind) {
        case TimelineKind::Rotate: b.rotation = b.data->rotation + v[0]; break;
        case TimelineKind::Translate: b.x = b.data->x + v[0]; b.y = b.data->y + v[1]; break;
        case TimelineKind::Scale: b.scaleX = b.data->scaleX * v[0]; b.scaleY = b.data->scaleY * v[1]; break;
        default: break;
    }
}

}  // namespace

float TrackEntry::AnimationTime() const {
    const double duration = _animation->Duration();
    // Also keeps a zero duration away from fmod, which would return NaN.
    if (duration <= 0.0) return 0.0f;
    // A 1 s loop at track time 2.5 is sampled at 0.5; an exact multiple of the duration wraps to
    // 0, the start.
    if (_loop) return float(std::fmod(_trackTime, duration));
    return float(std::min(_trackTime, duration));
}

float TrackEntry::MixAlpha() const {
    if (mixDuration <= 0.0f) return 1.0f;
    return std::min(1.0f, _mixTime / mixDuration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)), _written(size_t(_data->TargetCount()), 0) {}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(std::string_view name, bool loop) {
    const Animation* animation = _data->FindAnimation(name);  // logs when missing
    if (!animation) return nullptr;
    auto entry = std::make_shared<TrackEntry>();
    entry->_animation = animation;
    entry->_loop = loop;
    entry->mixDuration = _defaultMix;
    // Always kept as the source of the crossfade: whether there is one is decided by the
    // entry's mixDuration, which the caller may still change.
    entry->_mixingFrom = std::move(_current);
    // With a mix of 0 the old entry stays linked until the next Update, but MixAlpha is already 1,
    // so an Apply in between shows the new animation in full and gives setup values to targets
    // only the old one keys.
    _current = std::move(entry);
    return _current;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view name, bool loop) {
    if (trackIndex != 0) {
        Log::Warning("skeleton", _data->Source(), ": only track 0 plays animations, not track ", trackIndex, " (\"",
                     name, "\")");
        return nullptr;
    }
    return SetAnimation(name, loop);
}

void AnimationState::ClearTrack() {
    if (!_current) return;
    Retire(_current);
    _current.reset();
}

const std::string& AnimationState::CurrentAnimationName() const {
    static const std::string kNone;
    return _current ? _current->AnimationName() : kNone;
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry) {
    // Unlinks the whole chain, so an entry still held elsewhere keeps nothing alive.
    std::shared_ptr<TrackEntry> e = entry;
    while (e) {
        // The same animation can occur several times in a chain; listing it once is enough for the
        // reset.
        if (std::find(_retired.begin(), _retired.end(), e->_animation) == _retired.end()) _retired.push_back(e->_animation);
        // Takes the link out before letting go of e, so a long chain is released one entry at a
        // time instead of through nested destructors.
        std::shared_ptr<TrackEntry> next = std::move(e->_mixingFrom);
        e = std::move(next);
    }
}

void AnimationState::Update(float dt) {
    if (!_current) return;
    if (dt < 0.0f) dt = 0.0f;
    // Kept from before the step, so FireCompletions can count the loop ends between the old and
    // the new time.
    const double before = _current->_trackTime;
    for (TrackEntry* e = _current.get(); e; e = e->_mixingFrom.get()) {
        e->_trackTime += dt;
        if (e->_mixingFrom) e->_mixTime += dt;
    }
    // A finished crossfade drops everything it was fading from.
    for (TrackEntry* e = _current.get(); e; e = e->_mixingFrom.get()) {
        if (e->_mixingFrom && e->_mixTime + kTimeEpsilon >= e->mixDuration) {
            Retire(e->_mixingFrom);
            e->_mixingFrom.reset();
            // Retire has unlinked everything older than this entry, so nothing is left to walk.
            break;
        }
    }
    // Comes last because handlers may replace _current, which must not happen while the chain is
    // being walked.
    FireCompletions(_current, before);
}

void AnimationState::FireCompletions(const std::shared_ptr<TrackEntry>& current, double before) {
    std::shared_ptr<TrackEntry> entry = current;  // handlers may replace the track's entry
    const double duration = entry->_animation->Duration();
    long count = 0;
    if (!entry->_loop) {
        if (!entry->_completed && entry->_trackTime + kTimeEpsilon >= duration) {
            // Set before the handlers run. The track time keeps growing past the end, so without
            // this flag every later Update would complete again.
            entry->_completed = true;
            count = 1;
        }
    } else if (duration <= kTimeEpsilon) {
        // A loop of practically no length completes once per Update, which also avoids dividing by
        // zero below.
        count = 1;
    } else {
        // Counts the loop ends crossed by this step: a 1 s loop going from 0.9 to 3.1 gives 3 - 0
        // = 3. The epsilon is added on both sides, so a loop end reached slightly early is counted
        // now and not again by the next step.
        count = long(std::floor((entry->_trackTime + kTimeEpsilon) / duration)) -
                long(std::floor((before + kTimeEpsilon) / duration));
    }
    for (long i = 0; i < count; ++i) {
        entry->Complete.Invoke(*entry);
        Complete.Invoke(*entry);
        // Checked only after both events, so the state's event still fires when the entry's own
        // handler has replaced the entry; the remaining loop ends are then dropped.
        if (_current != entry) return;
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Compares the data objects themselves, because timeline targets are indices into this rig and
    // attachment keys are compared by address. A second load of the same rig does not match.
    if (skeleton.DataPtr().get() != _data.get()) {
        Log::Error("skeleton", "animation state of ", _data->Source(), " cannot pose a skeleton of ",
                   skeleton.Data().Source());
        return;
    }
    // Has to precede the pose, or it would wipe values the current animation also keys. It also
    // precedes the empty-track return, so the first Apply after ClearTrack returns the cleared
    // properties to setup.
    ResetRetired(skeleton);
    if (!_current) return;
    if (!_current->_mixingFrom) {
        ApplyEntry(skeleton, *_current);
    } else {
        ApplyMixed(skeleton);
    }
}

void AnimationState::ResetRetired(Skeleton& skeleton) {
    for (const Animation* a : _retired) {
        for (const Timeline& tl : a->Timelines()) {
            if (tl.kind == TimelineKind::Attachment) {
                Slot& slot = skeleton.Slots()[size_t(tl.target)];
                skeleton.SetSlotKey(slot, slot.Data().attachment);
                continue;
            }
            float v[4];
            SetupValue(*_data, tl.kind, tl.target, v);
            Write(skeleton, tl.kind, tl.target, v);
        }
    }
    // The reset happens once, so later changes made by hand to these properties survive the
    // following Apply calls.
    _retired.clear();
}

void AnimationState::ApplyEntry(Skeleton& skeleton, const TrackEntry& entry) {
    const float time = entry.AnimationTime();
    for (const Timeline& tl : entry._animation->Timelines()) {
        if (tl.kind == TimelineKind::Attachment) {
            Slot& slot = skeleton.Slots()[size_t(tl.target)];
            const int k = tl.KeyAt(time);
            // Before its first key an attachment timeline shows the setup attachment, whereas
            // numeric timelines hold their first key's value.
            skeleton.SetSlotKey(slot, k < 0 ? slot.Data().attachment : tl.names[size_t(k)]);
            continue;
        }
        float v[4];
        tl.Sample(time, v);
        Write(skeleton, tl.kind, tl.target, v);
    }
}

void AnimationState::ApplyMixed(Skeleton& skeleton) {
    // Each call gets a new number, so _written need not be cleared every time. 0 is the value the
    // marks start with, so a pass numbered 0 would take untouched targets for written ones.
    if (++_pass == 0) {  // wrapped: forget every mark
        std::fill(_written.begin(), _written.end(), 0);
        _pass = 1;
    }
    for (const TrackEntry* e = _current.get(); e; e = e->_mixingFrom.get()) {
        for (const Timeline& tl : e->_animation->Timelines()) {
            const int target = _data->Target(tl.kind, tl.target);
            if (_written[size_t(target)] == _pass) continue;
            _written[size_t(target)] = _pass;
            // The blend starts from _current whichever entry listed the target, so a property
            // keyed only by an older animation fades towards its setup value.
            ApplyTarget(skeleton, target, tl.kind, tl.target);
        }
    }
}

void AnimationState::ApplyTarget(Skeleton& skeleton, int target, TimelineKind kind, int index) {
    if (kind == TimelineKind::Attachment) {
        skeleton.SetSlotKey(skeleton.Slots()[size_t(index)], AttachmentValue(*_current, target, index));
        return;
    }
    float v[4];
    Value(*_current, target, kind, index, v);
    Write(skeleton, kind, index, v);
}

// Computes this entry's own value, then recursively the blended value of everything it fades from,
// and mixes the two by this entry's alpha. If the older entry scales by 2, this one has no scale
// timeline and alpha is 0.25, the result is 2 + (1 - 2) * 0.25 = 1.75.
void AnimationState::Value(const TrackEntry& entry, int target, TimelineKind kind, int index, float* out) const {
    if (const Timeline* tl = entry._animation->TimelineFor(target)) {
        tl->Sample(entry.AnimationTime(), out);
    } else {
        SetupValue(*_data, kind, index, out);
    }
    if (!entry._mixingFrom) return;
    float from[4];
    Value(*entry._mixingFrom, target, kind, index, from);
    const float alpha = entry.MixAlpha();
    if (kind == TimelineKind::Rotate) {
        // The short way round, so a fade from 170 to -170 degrees turns by 20, not 340.
        float delta = out[0] - from[0];
        delta -= 360.0f * std::round(delta / 360.0f);
        // The result may leave -180..180: a fade from 170 to -170 ends at 190, which is the same
        // direction.
        out[0] = from[0] + delta * alpha;
        return;
    }
    const int n = kind == TimelineKind::Color ? 4 : 2;
    for (int i = 0; i < n; ++i) out[i] = from[i] + (out[i] - from[i]) * alpha;
}

// An entry's own timeline decides at once, whatever the alpha; before its first key it yields the
// setup attachment. Without a timeline the older entry's choice holds until alpha reaches 0.5, so
// a 0.4 s fade returns the slot to setup at 0.2 s.
const std::string* AnimationState::AttachmentValue(const TrackEntry& entry, int target, int slot) const {
    if (const Timeline* tl = entry._animation->TimelineFor(target)) {
        const int k = tl->KeyAt(entry.AnimationTime());
        if (k >= 0) return tl->names[size_t(k)];
    } else if (entry._mixingFrom && entry.MixAlpha() < 0.5f) {
        // Switches of the animation faded from hold for the first half of the crossfade.
        return AttachmentValue(*entry._mixingFrom, target, slot);
    }
    return _data->Slots()[size_t(slot)].attachment;
}

}  // namespace Engine
