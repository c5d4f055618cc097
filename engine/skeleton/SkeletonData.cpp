/*
 * Answers lookups by name in a loaded rig, turning a name into an element of a vector or a shared
 * key string. An unknown skin or animation is logged as a warning, while an unknown attachment or
 * key returns null quietly. Intern adds to the key store; the other methods only read.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/log/Log.h"

namespace Engine {

const Attachment* SkeletonData::FindAttachment(std::string_view name) const {
    const int i = Find(_attachmentIndex, name);
    return i < 0 ? nullptr : &_attachments[size_t(i)];
}

const std::string* SkeletonData::FindKey(std::string_view key) const {
    auto it = _keyIndex.find(key);
    return it == _keyIndex.end() ? nullptr : it->second;
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    const int i = Find(_skinIndex, name);
    if (i < 0) {
        Log::Warning("skeleton", _source, ": no skin \"", name, "\"");
        return nullptr;
    }
    return &_skins[size_t(i)];
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    const int i = Find(_animationIndex, name);
    if (i < 0) {
        Log::Warning("skeleton", _source, ": no animation \"", name, "\"");
        return nullptr;
    }
    return &_animations[size_t(i)];
}

int SkeletonData::Target(TimelineKind kind, int index) const {
    switch (kind) {
        case TimelineKind::Rotate: return index * 3;
        case TimelineKind::Translate: return index * 3 + 1;
        case TimelineKind::Scale: return index * 3 + 2;
        // Slot targets follow all the bone targets: with 2 bones, the colour of slot 1 is 2 * 3 +
        // 1 * 2 + 1 = 9.
        case TimelineKind::Attachment: return int(_bones.size()) * 3 + index * 2;
        case TimelineKind::Color: return int(_bones.size()) * 3 + index * 2 + 1;
    }
    return 0;
}

const std::string* SkeletonData::Intern(const std::string& key) {
    auto it = _keyIndex.find(key);
    if (it != _keyIndex.end()) return it->second;
    const std::string* s = &_keys.emplace_back(key);
    _keyIndex.emplace(key, s);
    return s;
}

}  // namespace Engine
