/*
 * Builds a checked table of skin-care art from two JSON texts: one lists the tools, pictures and
 * overlays, the other the bones that give the head's position. Load reads both files and hands
 * them to Parse, which pulls each field through a Reader. The Reader remembers only the first
 * problem and answers later reads with empty values, so Parse can read straight through and test
 * for failure once before it turns to the bones. LoadShared and Shared keep one table for the
 * whole program, filled at start-up or on first use.
 */
#include "game/data/SkinCareArt.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"

namespace Data {
namespace {

using Json = nlohmann::json;
using Engine::Vector2;

// A JSON number that a float holds (finite, within its range) into `out`; false for anything else.
bool FloatOf(const Json& j, float& out) {
    // JSON numbers only: a quoted "12" is refused. On false, out keeps its earlier value.
    if (!j.is_number()) return false;
    const double value = j.get<double>();
    // Checked as a double before narrowing, because converting a value beyond float's range is
    // undefined; 1e39 is refused here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// Reads entries of one document by dotted path. The first problem is kept as the error (file,
// entry, what is wrong); later reads return empty values and leave it.
class Reader {
public:
    // The document, the art check and the error string are held by reference and must outlive the
    // Reader. The error string must also be empty at the start, since any text in it counts as a
    // failure.
    Reader(const Json& doc, std::string file, const CharacterData::ArtExists& artExists, std::string& error)
        : _doc(doc), _file(std::move(file)), _artExists(artExists), _error(error) {}

    [[nodiscard]] bool Failed() const { return !_error.empty(); }
    void Fail(const std::string& where, const std::string& problem) {
        if (_error.empty()) _error = _file + ": " + (where.empty() ? "" : where + ": ") + problem;
    }

    // The entry at the path ("tools.needle.tip"), or null (failed) when it is not there.
    const Json* Find(const std::string& path) {
        // Walks one key per pass: "tools.needle.tip" starts at 0 for "tools", at 6 for "needle"
        // and at 13 for "tip", where no dot follows and the walk ends. The returned pointer leads
        // into the document and lives as long as it does.
        const Json* at = &_doc;
        size_t from = 0;
        while (from <= path.size()) {
            const size_t dot = path.find('.', from);
            const std::string key = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
            // Both tests must come before the lookup below: on a const document, operator[]
            // requires an object that holds the key.
            if (!at->is_object() || !at->contains(key)) {
                Fail(path, "missing");
                return nullptr;
            }
            at = &(*at)[key];
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        return at;
    }
    float Number(const Json* j, const std::string& where) {
        float out = 0.0f;
        if (j && FloatOf(*j, out)) return out;
        // A null j means Find has already recorded the missing entry, so only a value that is
        // present but unusable is reported here.
        if (j) Fail(where, j->is_number() ? "out of range" : "not a number");
        return 0.0f;
    }
    float Number(const std::string& path) { return Number(Find(path), path); }
    Vector2 Pair(const Json* j, const std::string& where) {
        Vector2 out;
        // For [1, "a"] the first half is already in out when the second fails, so the failure path
        // returns a fresh pair and not the half-filled one.
        if (j && j->is_array() && j->size() == 2 && FloatOf((*j)[0], out.x) && FloatOf((*j)[1], out.y)) return out;
        if (j) Fail(where, "not a pair of numbers");
        return {};
    }
    Vector2 Pair(const std::string& path) { return Pair(Find(path), path); }
    // An art name from a file name ("skincare/needle.svg" -> "skincare/needle") whose art exists.
    std::string Art(const Json* j, const std::string& where) {
        if (!j) return "";
        if (!j->is_string() || j->get<std::string>().empty()) {
            Fail(where, "not a file name");
            return "";
        }
        std::string name = j->get<std::string>();
        // Only a trailing ".svg" is cut; a name with another ending, or with none, goes to the art
        // check as written. The length test keeps a bare ".svg" from becoming an empty name.
        if (name.size() > 4 && name.ends_with(".svg")) name.resize(name.size() - 4);
        if (!_artExists(name)) Fail(where, "no art \"" + name + "\"");
        return name;
    }
    std::string Art(const std::string& path) { return Art(Find(path), path); }
    std::vector<std::string> ArtList(const std::string& path) {
        std::vector<std::string> out;
        const Json* list = Find(path);
        if (list && !list->is_array()) Fail(path, "not a list");
        if (!list || !list->is_array()) return out;
        // A bad element still adds an entry, so positions match the file, and the error names it
        // by index, as in "icons[2]".
        for (size_t i = 0; i < list->size(); ++i) out.push_back(Art(&(*list)[i], path + "[" + std::to_string(i) + "]"));
        return out;
    }

    SkinCareArt::Picture Picture(const std::string& path) {
        SkinCareArt::Picture p;
        p.art = Art(path + ".file");
        p.size = Pair(path + ".size");
        return p;
    }
    SkinCareArt::Sliced Sliced(const std::string& path) {
        SkinCareArt::Sliced s;
        // Assigns only the Picture part of the result; the fields that Sliced adds are filled by
        // the lines after it. Tool and Overlay are built the same way.
        static_cast<SkinCareArt::Picture&>(s) = Picture(path);
        s.left = Number(path + ".slice.left");
        s.right = Number(path + ".slice.right");
        s.top = Number(path + ".slice.top");
        s.bottom = Number(path + ".slice.bottom");
        return s;
    }
    SkinCareArt::Tool Tool(const std::string& path) {
        SkinCareArt::Tool t;
        static_cast<SkinCareArt::Picture&>(t) = Picture(path);
        t.tip = Pair(path + ".tip");
        t.colliderRadius = Number(path + ".colliderRadius");
        return t;
    }
    SkinCareArt::Overlay Overlay(const std::string& path) {
        SkinCareArt::Overlay o;
        static_cast<SkinCareArt::Picture&>(o) = Picture(path);
        o.offset = Pair(path + ".offset");
        return o;
    }

private:
    const Json& _doc;
    std::string _file;
    const CharacterData::ArtExists& _artExists;
    std::string& _error;
};

// The head bone's setup position: the bone offsets summed from the head up to the root.
bool HeadBone(const Json& doc, const std::string& file, Vector2& at, std::string& error) {
    if (!doc.is_object() || !doc.contains("bones") || !doc["bones"].is_array()) {
        error = file + ": bones: missing";
        return false;
    }
    const Json& bones = doc["bones"];
    at = {};
    std::string bone = "head";
    // Bounds the walk when parents form a loop. With 3 bones, a sound chain returns by the third
    // pass, so using up all four passes proves that a bone was visited twice.
    for (size_t guard = 0; guard <= bones.size(); ++guard) {
        const Json* entry = nullptr;
        for (const Json& b : bones) {
            // The search runs on after a match, so of several bones with the same name the last
            // one counts.
            if (b.is_object() && b.value("name", "") == bone) entry = &b;
        }
        if (!entry) {
            error = file + ": bones: no bone \"" + bone + "\" on the chain from the head to the root";
            return false;
        }
        // An absent x or y becomes a JSON null, which FloatOf refuses, so a bone on this chain
        // must state both numbers even when they are 0.
        const Json x = entry->value("x", Json()), y = entry->value("y", Json());
        float dx = 0.0f, dy = 0.0f;
        if (!FloatOf(x, dx) || !FloatOf(y, dy)) {
            error = file + ": bones: bone \"" + bone + "\" needs numbers x and y";
            return false;
        }
        at.x += dx;
        at.y += dy;
        // A bone with no parent, or a null one, is the root, and the sum is complete.
        if (!entry->contains("parent") || (*entry)["parent"].is_null()) return true;
        if (!(*entry)["parent"].is_string()) {
            error = file + ": bones: bone \"" + bone + "\" has a parent that is not a name";
            return false;
        }
        bone = (*entry)["parent"].get<std::string>();
    }
    error = file + ": bones: the chain from the head loops";
    return false;
}

std::unique_ptr<SkinCareArt>& SharedTable() {
    // A function-local static is created at the first call, so its use does not depend on the
    // initialisation order of other globals. The pointer stays null until a table is stored.
    static std::unique_ptr<SkinCareArt> table;
    return table;
}

}  // namespace

std::string SkinCareArt::ToolsPath() { return Engine::Assets::File("art/skincare/tools.json"); }
std::string SkinCareArt::BonesPath() { return Engine::Assets::File("art/doll/pieces.json"); }

std::unique_ptr<SkinCareArt> SkinCareArt::Load(const std::string& toolsPath, const std::string& bonesPath,
                                               std::string& error, const CharacterData::ArtExists& artExists) {
    std::string tools, bones;
    // The tools file is tried first, and the first file that cannot be read ends the load, so the
    // error names one path.
    for (const auto& [path, text] : {std::pair{&toolsPath, &tools}, std::pair{&bonesPath, &bones}}) {
        if (!Engine::FileSystem::ReadFile(*path, *text)) {
            error = *path + ": cannot be read";
            return nullptr;
        }
    }
    return Parse(tools, toolsPath, bones, bonesPath, error, artExists);
}

std::unique_ptr<SkinCareArt> SkinCareArt::Parse(const std::string& toolsText, const std::string& toolsFile,
                                                const std::string& bonesText, const std::string& bonesFile,
                                                std::string& error, const CharacterData::ArtExists& artExists) {
    // Needed before the Reader is made: a message left from an earlier call would count as a
    // failure and hide the real one.
    error.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    const Json doc = Json::parse(toolsText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = toolsFile + ": not a JSON object";
        return nullptr;
    }
    // Falls back to CharacterData::ArtFileExists when the caller passes no check. It is a named
    // local because the Reader keeps a reference to it.
    const CharacterData::ArtExists hasArt = artExists ? artExists : CharacterData::ArtExists(CharacterData::ArtFileExists);
    Reader r(doc, toolsFile, hasArt, error);
    auto out = std::make_unique<SkinCareArt>();

    out->needle = r.Tool("tools.needle");
    out->cream = r.Tool("tools.cream");
    out->sponge = r.Tool("tools.sponge");
    out->brush = r.Tool("tools.brush");
    out->comb = r.Tool("tools.comb");

    out->dotCircle = r.Picture("faceDots.circle");
    out->dotFill = r.Sliced("faceDots.fill");
    out->dotCream = r.Picture("faceDots.cream");
    out->dotAcne = r.Picture("faceDots.acne");
    out->dotBorder = r.Picture("faceDots.border");
    // A null pointer skips both branches, since Find has already recorded the failure. An empty
    // list is accepted here, unlike the hand frames below.
    if (const Json* spots = r.Find("faceDots.spots"); spots && !spots->is_array()) {
        r.Fail("faceDots.spots", "not a list");
    } else if (spots) {
        for (size_t i = 0; i < spots->size(); ++i) {
            out->spots.push_back(r.Pair(&(*spots)[i], "faceDots.spots[" + std::to_string(i) + "]"));
        }
    }

    out->dirtyFace = r.Overlay("overlays.dirtyFace");
    out->foam = r.Overlay("overlays.foam");
    out->faceMask = r.Overlay("overlays.faceMask");
    if (const Json* hairs = r.Find("dirtyHair"); hairs && !hairs->is_object()) {
        r.Fail("dirtyHair", "not an object");
    } else if (hairs) {
        // This JSON type keeps object members sorted by key, so dirtyHairs comes out in id order
        // and not in the order of the file.
        for (const auto& [id, entry] : hairs->items()) {
            DirtyHair h;
            static_cast<Overlay&>(h) = r.Overlay("dirtyHair." + id);
            h.id = id;
            out->dirtyHairs.push_back(std::move(h));
        }
    }

    out->handFrames = r.ArtList("hands.frames");
    // ArtList accepts an empty list, so the rule that there is at least one hand frame is kept
    // here.
    if (!r.Failed() && out->handFrames.empty()) r.Fail("hands.frames", "empty");
    out->handFrameRate = r.Number("hands.frameRate");

    out->soapBackground = r.Picture("soapBar.background");
    out->soapFill = r.Sliced("soapBar.fill");
    // The inset is stored inside the fill's own entry in the JSON, although it goes to a separate
    // field of the table.
    out->soapFillInset = r.Pair("soapBar.fill.insetInBackground");
    out->soapIcon = r.Picture("soapBar.icon");

    out->icons = r.ArtList("icons");
    // The count must match exactly; a list that is too long is refused just like one that is too
    // short.
    if (!r.Failed() && out->icons.size() != kIcons) {
        r.Fail("icons", "needs " + std::to_string(kIcons) + " icons, has " + std::to_string(out->icons.size()));
    }
    out->spongeBrush = r.Picture("brushes.brush_sponge");
    out->stickMaskBrush = r.Picture("brushes.brush_stick_mask");
    out->combBrush = r.Picture("brushes.brush_comb");
    static_cast<Picture&>(out->hint) = r.Picture("hint");
    out->hint.tip = r.Pair("hint.tip");
    // The single gate for all the reads above: a table with any failed field is dropped here. The
    // bones are parsed only after it, so when both texts are bad the error is about the tools.
    if (r.Failed()) return nullptr;

    const Json bones = Json::parse(bonesText, nullptr, false);
    // Only the syntax is tested here; HeadBone checks that the document is an object with a list
    // of bones.
    if (bones.is_discarded()) {
        error = bonesFile + ": not valid JSON";
        return nullptr;
    }
    if (!HeadBone(bones, bonesFile, out->headBone, error)) return nullptr;
    return out;
}

bool SkinCareArt::LoadShared(std::string& error) {
    auto loaded = Load(ToolsPath(), BonesPath(), error);
    if (!loaded) return false;
    // Reached only after a full success, so a failed load leaves an earlier table in use.
    // Replacing a table destroys the old one and with it any reference Shared gave out before.
    SharedTable() = std::move(loaded);
    return true;
}

const SkinCareArt& SkinCareArt::Shared() {
    if (!SharedTable()) {
        std::string error;
        if (!LoadShared(error)) {
            Engine::Log::Error("SkinCareArt", error);
            // Storing a default-made table gives callers a valid reference and stops later calls
            // from reading the files and logging the same error again.
            SharedTable() = std::make_unique<SkinCareArt>();
        }
    }
    return *SharedTable();
}

}  // namespace Data
