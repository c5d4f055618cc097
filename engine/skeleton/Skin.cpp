/*
 * Merges skins and looks attachments up by scanning a flat entry list; AddSkin passes each entry
 * through Put, which overwrites a matching slot and key pair instead of adding a second one.
 */
#include "engine/skeleton/Skin.h"

#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

void Skin::AddSkin(const Skin& other) {
    if (&other == this || other._entries.empty()) return;
    if (_data && other._data && _data != other._data) {
        Log::Error("skeleton", "skin \"", other._name, "\" of ", other._data->Source(), " cannot be added to skin \"",
                   _name, "\" of ", _data->Source());
        return;
    }
    // A skin without a rig adopts the other's. Clear leaves _data set, so a cleared skin still
    // refuses other rigs.
    if (!_data) _data = other._data;
    _entries.reserve(_entries.size() + other._entries.size());
    for (const Entry& e : other._entries) Put(e);
}

void Skin::Put(const Entry& e) {
    // Keys are interned by the rig's data: equal keys are the same string object.
    for (Entry& mine : _entries) {
        if (mine.slot == e.slot && mine.key == e.key) {
            mine.attachment = e.attachment;
            return;
        }
    }
    _entries.push_back(e);
}

const Attachment* Skin::FindAttachment(int slot, std::string_view key) const {
    for (const Entry& e : _entries) {
        // Compares text, since the caller's view need not point at the interned string.
        if (e.slot == slot && *e.key == key) return e.attachment;
    }
    return nullptr;
}

}  // namespace Engine
