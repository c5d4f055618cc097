/*
 * Finds the key in force at a given time by binary search and blends it linearly with the next
 * one. Sampling uses the stride to locate a key's floats in the flat value array, so it needs at
 * least one key and a kind that carries values.
 */
#include "engine/skeleton/Animation.h"

#include <algorithm>

namespace Engine {

int Timeline::Stride() const {
    switch (kind) {
        case TimelineKind::Rotate: return 1;
        case TimelineKind::Translate:
        case TimelineKind::Scale: return 2;
        case TimelineKind::Color: return 4;
        case TimelineKind::Attachment: return 0;
    }
    return 0;
}

int Timeline::KeyAt(float time) const {
    // Finds the first key later than `time`, so of several keys at the same time the last one
    // wins.
    auto it = std::upper_bound(times.begin(), times.end(), time);
    return int(it - times.begin()) - 1;
}

void Timeline::Sample(float time, float* out) const {
    const int stride = Stride();
    const int last = int(times.size()) - 1;
    int k = KeyAt(time);
    if (k < 0) k = 0;
    const float* v0 = &values[size_t(k * stride)];
    if (k >= last || stepped[size_t(k)]) {
        std::copy(v0, v0 + stride, out);
        return;
    }
    const float t0 = times[size_t(k)];
    const float span = times[size_t(k + 1)] - t0;
    // Before the first key k was raised to 0 and time - t0 is negative; the clamp to 0 then holds
    // the first key's value. Keys at 1 s and 3 s with values 10 and 20 give u = 0.25 and 12.5 at
    // 1.5 s.
    const float u = span > 0.0f ? std::clamp((time - t0) / span, 0.0f, 1.0f) : 1.0f;
    const float* v1 = v0 + stride;
    for (int i = 0; i < stride; ++i) out[i] = v0[i] + (v1[i] - v0[i]) * u;
}

}  // namespace Engine
