/*
 * Builds a posable instance over shared rig data, resolves attachment keys through the skins, and
 * composes bone transforms into a draw list. Setting a skin flattens it and the default skin into
 * one table grouped by slot, which is searched whenever a slot's key changes. Posing touches only
 * local values, so UpdateWorldTransform must run after it and before CollectDrawList. Keys are
 * matched by address, so a key pointer has to come from this rig's data.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/log/Log.h"

namespace Engine {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

const std::string& Slot::AttachmentKey() const {
    static const std::string kNone;
    return _key ? *_key : kNone;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _bones.resize(_data->Bones().size());
    for (size_t i = 0; i < _bones.size(); ++i) {
        // Points into the rig data, which _data keeps alive for as long as the skeleton exists.
        _bones[i].data = &_data->Bones()[i];
        _bones[i].parent = _bones[i].data->parent;
    }
    _slots.resize(_data->Slots().size());
    for (size_t i = 0; i < _slots.size(); ++i) _slots[i]._data = &_data->Slots()[i];
    // Must come before the setup pose: it builds _slotStart, which Resolve indexes as soon as a
    // slot receives a key.
    SetSkin(static_cast<const Skin*>(nullptr));
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    const int i = _data->FindBoneIndex(name);
    return i < 0 ? nullptr : &_bones[size_t(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const int i = _data->FindSlotIndex(name);
    return i < 0 ? nullptr : &_slots[size_t(i)];
}

void Skeleton::SetSkin(const Skin* skin) {
    // A skin whose Data() is null passes this check.
    if (skin && skin->Data() && skin->Data() != _data.get()) {
        Log::Error("skeleton", "skin \"", skin->Name(), "\" of ", skin->Data()->Source(), " cannot be shown on a rig of ",
                   _data->Source());
        return;
    }
    _skinName = skin ? skin->Name() : std::string();

    // Counting sort by slot, keeping each skin's order within a slot: the set skin's entries
    // come before the default skin's, so they win.
    const Skin* fallback = _data->DefaultSkin();
    const size_t slotCount = _slots.size();
    _slotStart.assign(slotCount + 1, 0);
    auto count = [&](const Skin* s) {
        // Counts are stored one place further on, so that the running sum below turns them into
        // start positions.
        if (s) for (const Skin::Entry& e : s->Entries()) ++_slotStart[size_t(e.slot) + 1];
    };
    count(skin);
    // When the default skin itself is set, its entries are listed only once.
    if (fallback != skin) count(fallback);
    // Slots with 2, 0 and 3 entries give the starts 0, 2, 2, 5; equal neighbours mark a slot
    // without entries.
    for (size_t i = 0; i < slotCount; ++i) _slotStart[i + 1] += _slotStart[i];
    _skinEntries.resize(_slotStart[slotCount]);
    // A separate copy moves forward while placing, so _slotStart keeps the starts for Resolve.
    std::vector<uint32_t> cursor(_slotStart.begin(), _slotStart.end() - 1);
    auto place = [&](const Skin* s) {
        if (s) for (const Skin::Entry& e : s->Entries()) _skinEntries[cursor[size_t(e.slot)]++] = e;
    };
    place(skin);
    if (fallback != skin) place(fallback);

    // The keys stay as they are, even where the new skin has nothing for them; such a slot shows
    // nothing until a later skin provides its key.
    for (Slot& slot : _slots) slot._attachment = Resolve(slot._data->index, slot._key);
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* skin = _data->FindSkin(name);  // logs when missing
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view key) {
    Slot* slot = FindSlot(slotName);
    if (!slot) {
        Log::Warning("skeleton", _data->Source(), ": no slot \"", slotName, "\"");
        return false;
    }
    const std::string* k = nullptr;
    if (!key.empty()) {
        // Swaps the caller's text for the rig's own string, since Resolve compares addresses. A
        // known key is accepted even if the current skins have no entry for it in this slot; the
        // slot then shows nothing and the call still returns true.
        k = _data->FindKey(key);
        if (!k) {
            Log::Warning("skeleton", _data->Source(), ": no attachment key \"", key, "\" for slot \"", slotName, "\"");
            return false;
        }
    }
    SetSlotKey(*slot, k);
    return true;
}

void Skeleton::SetSlotKey(Slot& slot, const std::string* key) {
    // Skipping an unchanged key leaves no stale attachment, because SetSkin resolves every slot
    // again itself.
    if (slot._key == key) return;
    slot._key = key;
    slot._attachment = Resolve(slot._data->index, key);
}

const Attachment* Skeleton::Resolve(int slot, const std::string* key) const {
    if (!key) return nullptr;
    for (uint32_t i = _slotStart[size_t(slot)], end = _slotStart[size_t(slot) + 1]; i < end; ++i) {
        if (_skinEntries[i].key == key) return _skinEntries[i].attachment;
    }
    return nullptr;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : _bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : _slots) {
        s.color = s._data->color;
        SetSlotKey(s, s._data->attachment);
    }
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::UpdateWorldTransform() {
    // The root scales and moves but does not rotate. With x = 10 and scaleX = -1, a top-level bone
    // at local x = 2 lands at world x = 8.
    const Affine2D root{scaleX, 0.0f, 0.0f, scaleY, x, y};
    for (Bone& b : _bones) {
        const Affine2D local = Affine2D::FromLocal(b.x, b.y, b.rotation, b.scaleX, b.scaleY);
        // Bones are listed after their parents, so the parent's world transform is current.
        b.world = (b.parent < 0 ? root : _bones[size_t(b.parent)].world) * local;
    }
}

void Skeleton::CollectDrawList(std::vector<RigDrawItem>& out) const {
    out.clear();
    for (const Slot& s : _slots) {
        const Attachment* a = s._attachment;
        if (!a) continue;
        RigDrawItem& item = out.emplace_back();
        item.sprite = a->sprite;
        // The attachment's own placement is applied first, then the bone's world transform.
        item.transform = _bones[size_t(s._data->bone)].world * a->local;
        item.color = {s.color.r * color.r, s.color.g * color.g, s.color.b * color.b, s.color.a * color.a};
        item.size = {a->width, a->height};
        item.slot = s._data->index;
    }
}

}  // namespace Engine
