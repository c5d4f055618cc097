/*
 * Turns a rig's JSON text into a SkeletonData that callers can only read. Load fetches the file's
 * bytes and passes them to Parse, which builds the JSON tree and lets a Reader fill a fresh
 * SkeletonData section by section. Names become indices or pointers as they are read, so every
 * section is looked up in the ones read before it. Small helpers check each value and throw a
 * LoadError at the first problem; Parse turns that into one line for the log and the caller, and
 * drops the half-filled data.
 */
#include "engine/skeleton/SkeletonLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;  // keeps the authored order of skin entries

// Thrown inside the loader only: the entry at fault and what is wrong with it.
struct LoadError {
    // Path of the entry, longer the deeper the reader is. Parse puts the source name in front, as
    // in: rig.json: bones[2] "arm": unknown parent "body".
    std::string where;
    std::string what;
};

// It never returns, so code after a failed test can count on the tested condition and no reader
// method has to pass an error back.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw LoadError{where, what}; }

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Callers pass only values that Object has accepted: key() on an iterator of an array would throw
// a library error that does not name the entry.
void CheckFields(const Json& object, std::initializer_list<std::string_view> allowed, const std::string& where) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || it.key() == a;
        if (!known) Fail(where, "unknown field " + Quote(it.key()));
    }
}

// Hands the same reference back so that the check can wrap an argument; the result lives only as
// long as the JSON tree.
const Json& Object(const Json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "must be an object");
    return v;
}

// Only an absent field takes the fallback. An explicit null is not a number and stops the load.
float Number(const Json& object, const char* field, float fallback, const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) return fallback;
    if (!it->is_number()) Fail(where, Quote(field) + " must be a number");
    // Read as a double and checked before it narrows: a float cannot hold 1e308.
    const double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(where, Quote(field) + " is out of range");
    }
    return static_cast<float>(value);
}

// The presence test comes first, so the 0 passed on as a fallback is never used.
float RequiredNumber(const Json& object, const char* field, const std::string& where) {
    if (!object.contains(field)) Fail(where, "missing " + Quote(field));
    return Number(object, field, 0.0f, where);
}

// An explicit null fails here like any other value that is not a string, so callers that accept
// null test for it before calling.
std::string Name(const Json& object, const char* field, const std::string& where) {
    auto it = object.find(field);
    if (it == object.end()) Fail(where, "missing " + Quote(field));
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) Fail(where, Quote(field) + " must be a non-empty string");
    return it->get<std::string>();
}

// "RRGGBB" or "RRGGBBAA".
Color ParseColor(const Json& v, const std::string& where) {
    // A value that is not a string becomes empty text, whose length of 0 then fails the same test
    // as a malformed colour.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    bool hex = text.size() == 6 || text.size() == 8;
    for (char ch : text) hex = hex && std::isxdigit(static_cast<unsigned char>(ch));
    if (!hex) Fail(where, "colour must be a \"RRGGBB\" or \"RRGGBBAA\" hex string");
    // Called only once every character is known to be a hex digit, so stoul cannot throw. "FF8000"
    // gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1; "FF800080" gives the same
    // colour with alpha about 0.502.
    auto channel = [&](size_t i) { return float(std::stoul(text.substr(i * 2, 2), nullptr, 16)) / 255.0f; };
    return {channel(0), channel(1), channel(2), text.size() == 8 ? channel(3) : 1.0f};
}

}  // namespace

// Writes straight into the data it is given, which must start out empty: indices and duplicate
// tests count on what is already there. An exception leaves that data half filled, and Parse then
// lets it go.
class SkeletonLoader::Reader {
public:
    explicit Reader(SkeletonData& data) : _d(data) {}

    // The order matters: slots name bones, skins name slots and attachments, and animations name
    // bones and slots and size their tables by both counts. Read in another order, valid names
    // would be reported as unknown.
    void Read(const Json& root) {
        const std::string where = "the rig";
        Object(root, where);
        CheckFields(root, {"bones", "slots", "attachments", "skins", "animations"}, where);
        // Operator [] on a const JSON object requires the key to exist, so each section is tested
        // with contains before it is taken.
        if (!root.contains("bones")) Fail(where, "missing \"bones\"");
        ReadBones(root["bones"]);
        if (root.contains("slots")) ReadSlots(root["slots"]);
        if (root.contains("attachments")) ReadAttachments(Object(root["attachments"], "\"attachments\""));
        if (root.contains("skins")) ReadSkins(Object(root["skins"], "\"skins\""));
        if (root.contains("animations")) ReadAnimations(Object(root["animations"], "\"animations\""));
    }

private:
    // The array position becomes the bone's index, and a parent's index is always lower than its
    // child's. Code that walks the bones in order can therefore rely on meeting the parent first.
    void ReadBones(const Json& bones) {
        if (!bones.is_array() || bones.empty()) Fail("\"bones\"", "must be a non-empty array");
        // Every name first, so that a parent listed later is told apart from an unknown one.
        std::map<std::string, size_t, std::less<>> listed;
        for (size_t i = 0; i < bones.size(); ++i) {
            // Malformed entries are passed over here; the second loop reports them with their
            // position.
            if (bones[i].is_object() && bones[i].contains("name") && bones[i]["name"].is_string())
                listed.emplace(bones[i]["name"].get<std::string>(), i);
        }
        for (size_t i = 0; i < bones.size(); ++i) {
            std::string where = "bones[" + std::to_string(i) + "]";
            const Json& b = Object(bones[i], where);
            BoneData bone;
            bone.name = Name(b, "name", where);
            where += " " + Quote(bone.name);
            CheckFields(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY"}, where);
            // An array can repeat a name, while a parsed JSON object holds each key once. That is
            // why bones and slots are tested for duplicates and attachments, skins and animations
            // are not.
            if (_d._boneIndex.count(bone.name)) Fail(where, "duplicate bone name");
            bone.index = int(i);
            if (b.contains("parent")) {
                const std::string parent = Name(b, "parent", where);
                // The index holds only the bones read so far, so a parent further down is not
                // found. With "arm" at 0 naming "body" at 1, Find gives -1, listed has "body" at
                // 1, and 1 >= 0 selects the message about the order.
                bone.parent = SkeletonData::Find(_d._boneIndex, parent);
                if (bone.parent < 0) {
                    auto later = listed.find(parent);
                    Fail(where, later != listed.end() && later->second >= i ? "parent " + Quote(parent) + " is listed after the bone"
                                                                             : "unknown parent " + Quote(parent));
                }
            }
            bone.x = Number(b, "x", 0.0f, where);
            bone.y = Number(b, "y", 0.0f, where);
            bone.rotation = Number(b, "rotation", 0.0f, where);
            bone.scaleX = Number(b, "scaleX", 1.0f, where);
            bone.scaleY = Number(b, "scaleY", 1.0f, where);
            // Has to come before the move below, after which bone.name can no longer be relied on.
            _d._boneIndex.emplace(bone.name, bone.index);
            _d._bones.push_back(std::move(bone));
        }
    }

    void ReadSlots(const Json& slots) {
        if (!slots.is_array()) Fail("\"slots\"", "must be an array");
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string where = "slots[" + std::to_string(i) + "]";
            const Json& s = Object(slots[i], where);
            SlotData slot;
            slot.name = Name(s, "name", where);
            where += " " + Quote(slot.name);
            CheckFields(s, {"name", "bone", "attachment", "color"}, where);
            if (_d._slotIndex.count(slot.name)) Fail(where, "duplicate slot name");
            slot.index = int(i);
            const std::string bone = Name(s, "bone", where);
            // Stored as an index into the bones, which are all read by now.
            slot.bone = SkeletonData::Find(_d._boneIndex, bone);
            if (slot.bone < 0) Fail(where, "unknown bone " + Quote(bone));
            // Absent and null both leave the key pointer null, so the slot starts with nothing to
            // show. An empty string is no third way to say so, as Name rejects it.
            if (s.contains("attachment") && !s["attachment"].is_null()) {
                slot.attachment = _d.Intern(Name(s, "attachment", where));
            }
            if (s.contains("color")) slot.color = ParseColor(s["color"], where);
            _d._slotIndex.emplace(slot.name, slot.index);
            _d._slots.push_back(std::move(slot));
        }
    }

    void ReadAttachments(const Json& attachments) {
        // Skin entries keep addresses into this vector. It is complete before ReadSkins runs and
        // must not grow afterwards, or those addresses would dangle.
        _d._attachments.reserve(attachments.size());
        for (auto it = attachments.begin(); it != attachments.end(); ++it) {
            const std::string where = "attachments " + Quote(it.key());
            if (it.key().empty()) Fail("\"attachments\"", "an attachment needs a non-empty name");
            const Json& a = Object(it.value(), where);
            CheckFields(a, {"sprite", "x", "y", "rotation", "scaleX", "scaleY", "width", "height"}, where);
            Attachment att;
            att.name = it.key();
            att.sprite = a.contains("sprite") ? Name(a, "sprite", where) : att.name;
            att.x = Number(a, "x", 0.0f, where);
            att.y = Number(a, "y", 0.0f, where);
            att.rotation = Number(a, "rotation", 0.0f, where);
            att.scaleX = Number(a, "scaleX", 1.0f, where);
            att.scaleY = Number(a, "scaleY", 1.0f, where);
            att.width = RequiredNumber(a, "width", where);
            att.height = RequiredNumber(a, "height", where);
            // Zero passes; only negative sizes are refused.
            if (att.width < 0.0f || att.height < 0.0f) Fail(where, "\"width\" and \"height\" must not be negative");
            // Worked out once from the fields above, so a later change to one of them would not
            // reach it.
            att.local = Affine2D::FromLocal(att.x, att.y, att.rotation, att.scaleX, att.scaleY);
            // The size before the push is the index the attachment is about to get. Skins and
            // animations are numbered the same way.
            _d._attachmentIndex.emplace(att.name, int(_d._attachments.size()));
            _d._attachments.push_back(std::move(att));
        }
    }

    void ReadSkins(const Json& skins) {
        _d._skins.reserve(skins.size());  // skins are handed out by address
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            const std::string where = "skins " + Quote(it.key());
            if (it.key().empty()) Fail("\"skins\"", "a skin needs a non-empty name");
            const Json& entries = Object(it.value(), where);
            Skin skin(it.key());
            // Slot indices and key and attachment pointers mean something only within this rig, so
            // the skin records which one it belongs to.
            skin._data = &_d;
            for (auto e = entries.begin(); e != entries.end(); ++e) {
                const std::string entryWhere = where + ": slot " + Quote(e.key());
                const int slot = SkeletonData::Find(_d._slotIndex, e.key());
                if (slot < 0) Fail(where, "unknown slot " + Quote(e.key()));
                // The short form files the attachment under the slot's setup key. For a slot
                // "hair_back" with setup key "hair_back", the entry "hair_back": "toc1_back"
                // stores that slot's index, that key and the attachment toc1_back. Without a setup
                // key there is nothing to file it under.
                if (e.value().is_string()) {
                    const std::string* key = _d._slots[size_t(slot)].attachment;
                    if (!key) Fail(entryWhere, "the slot has no setup attachment key; name the key: {\"key\": \"attachment\"}");
                    skin.Put({slot, key, AttachmentNamed(e.value(), entryWhere)});
                } else if (e.value().is_object()) {
                    // The long form gives one entry per key, so {"eyes": "ey1_open",
                    // "eyes_closed": "ey1_shut"} adds two entries for one slot. These keys need
                    // not be used by the slot's setup or by an animation.
                    for (auto k = e.value().begin(); k != e.value().end(); ++k) {
                        if (k.key().empty()) Fail(entryWhere, "an attachment key must not be empty");
                        skin.Put({slot, _d.Intern(k.key()), AttachmentNamed(k.value(), entryWhere + " key " + Quote(k.key()))});
                    }
                } else {
                    Fail(entryWhere, "must be an attachment name or an object of key -> attachment name");
                }
            }
            _d._skinIndex.emplace(skin.Name(), int(_d._skins.size()));
            _d._skins.push_back(std::move(skin));
        }
        // Taken after the loop, once the vector has its final content, so the stored address stays
        // good.
        const int def = SkeletonData::Find(_d._skinIndex, "default");
        _d._defaultSkin = def < 0 ? nullptr : &_d._skins[size_t(def)];
    }

    // The result points into the data's attachment list rather than at a copy, so ReadAttachments
    // must have finished first.
    const Attachment* AttachmentNamed(const Json& v, const std::string& where) {
        if (!v.is_string()) Fail(where, "must name an attachment");
        const Attachment* a = _d.FindAttachment(v.get_ref<const std::string&>());
        if (!a) Fail(where, "unknown attachment " + Quote(v.get_ref<const std::string&>()));
        return a;
    }

    void ReadAnimations(const Json& animations) {
        _d._animations.reserve(animations.size());
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            const std::string where = "animations " + Quote(it.key());
            if (it.key().empty()) Fail("\"animations\"", "an animation needs a non-empty name");
            const Json& a = Object(it.value(), where);
            CheckFields(a, {"bones", "slots"}, where);
            Animation anim;
            anim._name = it.key();
            if (a.contains("bones")) {
                const Json& bones = Object(a["bones"], where + ": \"bones\"");
                for (auto b = bones.begin(); b != bones.end(); ++b) {
                    const std::string bw = where + ": bones " + Quote(b.key());
                    const int bone = SkeletonData::Find(_d._boneIndex, b.key());
                    if (bone < 0) Fail(where, "unknown bone " + Quote(b.key()));
                    const Json& kinds = Object(b.value(), bw);
                    CheckFields(kinds, {"rotate", "translate", "scale"}, bw);
                    // An object holds each bone and each kind once, so an animation gets at most
                    // one timeline per bone and kind. The same holds for slots, and the table
                    // built below depends on it.
                    if (kinds.contains("rotate")) ReadTimeline(anim, TimelineKind::Rotate, bone, kinds["rotate"], bw + ": rotate");
                    if (kinds.contains("translate")) ReadTimeline(anim, TimelineKind::Translate, bone, kinds["translate"], bw + ": translate");
                    if (kinds.contains("scale")) ReadTimeline(anim, TimelineKind::Scale, bone, kinds["scale"], bw + ": scale");
                }
            }
            if (a.contains("slots")) {
                const Json& slots = Object(a["slots"], where + ": \"slots\"");
                for (auto s = slots.begin(); s != slots.end(); ++s) {
                    const std::string sw = where + ": slots " + Quote(s.key());
                    const int slot = SkeletonData::Find(_d._slotIndex, s.key());
                    if (slot < 0) Fail(where, "unknown slot " + Quote(s.key()));
                    const Json& kinds = Object(s.value(), sw);
                    CheckFields(kinds, {"attachment", "color"}, sw);
                    if (kinds.contains("attachment")) ReadTimeline(anim, TimelineKind::Attachment, slot, kinds["attachment"], sw + ": attachment");
                    if (kinds.contains("color")) ReadTimeline(anim, TimelineKind::Color, slot, kinds["color"], sw + ": color");
                }
            }
            // One place per animated property of the whole rig, -1 where this animation leaves the
            // property alone. With 2 bones and 1 slot that is 2 * 3 + 1 * 2 = 8 places. The bone
            // and slot counts must be final by now.
            anim._byTarget.assign(size_t(_d.TargetCount()), -1);
            for (size_t i = 0; i < anim._timelines.size(); ++i) {
                const Timeline& tl = anim._timelines[i];
                // Gives the position in _timelines, so a property's timeline is found without a
                // search.
                anim._byTarget[size_t(_d.Target(tl.kind, tl.target))] = int(i);
                // The timeline that ends last sets the length: ends at 0.5 and 2.1 give 2.1.
                anim._duration = std::max(anim._duration, tl.LastTime());
            }
            _d._animationIndex.emplace(anim._name, int(_d._animations.size()));
            _d._animations.push_back(std::move(anim));
        }
    }

    // Fills parallel arrays: times and stepped get one item per key, and values gets a fixed
    // number per key, which is 1 for rotate, 2 for translate and scale and 4 for colour. Key i of
    // a translate timeline thus starts at values[2 * i]. Attachment timelines use names instead,
    // one per key.
    void ReadTimeline(Animation& anim, TimelineKind kind, int target, const Json& keys, const std::string& where) {
        if (!keys.is_array() || keys.empty()) Fail(where, "must be a non-empty array of keys");
        Timeline tl;
        tl.kind = kind;
        tl.target = target;
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string kw = where + "[" + std::to_string(i) + "]";
            const Json& k = Object(keys[i], kw);
            const float time = Number(k, "time", 0.0f, kw);
            if (time < 0.0f) Fail(kw, "\"time\" must not be negative");
            // Equal times are allowed, so 0, 0.5, 0.5 passes and 0, 0.5, 0.4 fails. A key without
            // a time counts as 0 and is refused after any later one.
            if (!tl.times.empty() && time < tl.times.back()) Fail(kw, "keys must be in time order");
            tl.times.push_back(time);
            bool stepped = kind == TimelineKind::Attachment;
            // Attachment keys skip this, and a "curve" on one is then rejected by CheckFields as
            // an unknown field.
            if (kind != TimelineKind::Attachment && k.contains("curve")) {
                const Json& c = k["curve"];
                // A value that is not a string equals neither word, so it ends in the same error
                // without a type test.
                if (c == "stepped") {
                    stepped = true;
                } else if (c != "linear") {
                    Fail(kw, "\"curve\" must be \"linear\" or \"stepped\"");
                }
            }
            tl.stepped.push_back(stepped ? 1 : 0);
            switch (kind) {
                case TimelineKind::Rotate:
                    CheckFields(k, {"time", "curve", "angle"}, kw);
                    tl.values.push_back(Number(k, "angle", 0.0f, kw));
                    break;
                case TimelineKind::Translate:
                case TimelineKind::Scale: {
                    CheckFields(k, {"time", "curve", "x", "y"}, kw);
                    // A missing axis takes the value that changes nothing: 1 for scale, which
                    // multiplies, and 0 for translate, which adds. {"x": 2} therefore reads as (2,
                    // 1) for scale and (2, 0) for translate.
                    const float unit = kind == TimelineKind::Scale ? 1.0f : 0.0f;
                    tl.values.push_back(Number(k, "x", unit, kw));
                    tl.values.push_back(Number(k, "y", unit, kw));
                    break;
                }
                case TimelineKind::Color: {
                    CheckFields(k, {"time", "curve", "color"}, kw);
                    if (!k.contains("color")) Fail(kw, "missing \"color\"");
                    const Color c = ParseColor(k["color"], kw);
                    tl.values.insert(tl.values.end(), {c.r, c.g, c.b, c.a});
                    break;
                }
                case TimelineKind::Attachment:
                    CheckFields(k, {"time", "name"}, kw);
                    // Showing nothing has to be written out as null, so that a forgotten name is
                    // not taken for it.
                    if (!k.contains("name")) Fail(kw, "missing \"name\" (null shows nothing)");
                    tl.names.push_back(k["name"].is_null() ? nullptr : _d.Intern(Name(k, "name", kw)));
                    break;
            }
        }
        // Added only after every key has passed, so the animation never holds a partly read
        // timeline.
        anim._timelines.push_back(std::move(tl));
    }

    SkeletonData& _d;
};

// Exceptions end here: whatever derives from std::exception, like the reader's own LoadError,
// becomes a null result with a message. On success `error` is left as it was, so callers should
// test the pointer.
std::shared_ptr<const SkeletonData> SkeletonLoader::Parse(std::string_view text, const std::string& source,
                                                          std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    data->_source = source;
    std::string message;
    try {
        // The tree lives only inside the try block. That is enough, because the reader copies
        // every string and number it keeps.
        const Json root = Json::parse(text.begin(), text.end());
        Reader(*data).Read(root);
    } catch (const LoadError& e) {
        message = source + ": " + e.where + ": " + e.what;
    } catch (const Json::parse_error& e) {
        message = source + ": not valid JSON: " + e.what();
    } catch (const std::exception& e) {
        message = source + ": " + e.what();
    }
    if (!message.empty()) {
        Log::Error("skeleton", message);
        error = message;
        return nullptr;
    }
    // Turns into a pointer to const here, which ends the phase in which the data can be changed.
    return data;
}

// An empty file counts as read and is then refused by Parse, since empty text is not valid JSON.
std::shared_ptr<const SkeletonData> SkeletonLoader::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        const std::string message = path + ": cannot be read";
        Log::Error("skeleton", message);
        error = message;
        return nullptr;
    }
    return Parse(text.str(), path, error);
}

}  // namespace Engine
