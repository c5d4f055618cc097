#include "game/scenes/SkinCareScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <initializer_list>

#include "engine/fx/FrameAnimator.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/SceneKit.h"
#include "game/makeover/CleaningFace.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/WashingHand.h"

namespace Scenes {
namespace {

using Json = nlohmann::json;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kPixelsPerUnit = 100.0f;  // art pixels per world unit, as the rig's 0.01 units per pixel
constexpr float kToolInUse = 0.75f;       // the scale of a tool under the finger

// Sorting orders: the rig draws at 0, the overlays and spots above it, the foam / mask / dirty-hair
// surface above those, then the washing hands and the tools.
constexpr int kDirtyFaceOrder = 12;
constexpr int kDirtyHairOrder = 15;
constexpr int kBorderOrder = 16, kAcneOrder = 17, kFillOrder = 18, kCreamOrder = 19, kCircleOrder = 19;
constexpr int kHandsOrder = 40;
constexpr int kSoapOrder = 60;

// Where the soap bar shows while the hands wash: above the head, below the step bar (world units).
constexpr Vector3 kSoapBarAt{0.0f, 5.4f, 0.0f};
// The pus filling: its base sits this far below the spot's centre, and it starts this tall and
// wide (local units); popping shrinks it to FaceDot::kPoppedHeight.
constexpr float kFillBase = -0.17f;
constexpr Vector2 kFillSize{0.34f, 0.6f};

// The skin-care art manifest. A missing or malformed entry is logged with the file and the
// entry's path; the piece then uses the fallback given at the call.
class Manifest {
public:
    explicit Manifest(std::string path) : _path(std::move(path)) {
        std::ifstream in(_path);
        if (!in) {
            Engine::Log::Error("SkinCare", "cannot read ", _path);
            return;
        }
        _doc = Json::parse(in, nullptr, /*allow_exceptions=*/false);
        if (_doc.is_discarded()) {
            Engine::Log::Error("SkinCare", _path, ": not valid JSON");
            _doc = Json::object();
        }
    }

    // The entry under the keys, or null (logged) when it is not there.
    [[nodiscard]] const Json* Find(std::initializer_list<std::string> keys) const {
        const Json* at = &_doc;
        std::string path;
        for (const std::string& k : keys) {
            path += (path.empty() ? "" : ".") + k;
            if (!at->is_object() || !at->contains(k)) {
                Engine::Log::Error("SkinCare", _path, ": missing entry ", path);
                return nullptr;
            }
            at = &(*at)[k];
        }
        return at;
    }
    [[nodiscard]] Vector2 Vec(std::initializer_list<std::string> keys, Vector2 def) const {
        const Json* j = Find(keys);
        if (!j) return def;
        if (!j->is_array() || j->size() != 2 || !(*j)[0].is_number() || !(*j)[1].is_number()) {
            Engine::Log::Error("SkinCare", _path, ": entry ", Join(keys), " is not a pair of numbers");
            return def;
        }
        return {(*j)[0].get<float>(), (*j)[1].get<float>()};
    }
    [[nodiscard]] float Num(std::initializer_list<std::string> keys, float def) const {
        const Json* j = Find(keys);
        if (j && j->is_number()) return j->get<float>();
        if (j) Engine::Log::Error("SkinCare", _path, ": entry ", Join(keys), " is not a number");
        return def;
    }
    // An art name ("skincare/needle") from an entry's "file" ("skincare/needle.svg").
    [[nodiscard]] std::string Art(std::initializer_list<std::string> keys) const {
        const Json* j = Find(keys);
        if (j && j->is_object() && j->contains("file") && (*j)["file"].is_string()) return ArtName((*j)["file"]);
        if (j && j->is_string()) return ArtName(*j);
        if (j) Engine::Log::Error("SkinCare", _path, ": entry ", Join(keys), " names no file");
        return "";
    }
    [[nodiscard]] static std::string ArtName(const std::string& file) {
        return file.size() > 4 && file.ends_with(".svg") ? file.substr(0, file.size() - 4) : file;
    }
    [[nodiscard]] const Json& Doc() const { return _doc; }
    [[nodiscard]] const std::string& Path() const { return _path; }

private:
    static std::string Join(std::initializer_list<std::string> keys) {
        std::string s;
        for (const std::string& k : keys) s += (s.empty() ? "" : ".") + k;
        return s;
    }
    std::string _path;
    Json _doc = Json::object();
};

// A sprite of the art with a pivot given in image pixels from the top-left.
Engine::SpritePtr ArtWithPivotAt(const std::string& art, Vector2 pivotPx, float ppu = kPixelsPerUnit) {
    Engine::SpritePtr plain = Kit::Art(art, ppu);
    if (!plain) return nullptr;
    Engine::SpriteDef def = plain->Def();
    const Vector2 size = plain->PixelSize();
    def.pivot = {pivotPx.x / size.x, 1.0f - pivotPx.y / size.y};
    return Engine::Sprite::Create(plain->GetTexture(), def);
}

// A 9-slice sprite with the manifest's borders and a pivot (0..1 from the bottom-left).
Engine::SpritePtr SlicedSprite(const Manifest& m, std::initializer_list<std::string> keys, Vector2 pivot) {
    Engine::SpritePtr plain = Kit::Art(m.Art(keys), kPixelsPerUnit, pivot);
    if (!plain) return nullptr;
    Engine::SpriteDef def = plain->Def();
    const Json* slice = m.Find(keys);
    if (slice && slice->contains("slice") && (*slice)["slice"].is_object()) {
        const Json& s = (*slice)["slice"];
        def.borderLeft = s.value("left", 0.0f);
        def.borderRight = s.value("right", 0.0f);
        def.borderTop = s.value("top", 0.0f);
        def.borderBottom = s.value("bottom", 0.0f);
    }
    return Engine::Sprite::Create(plain->GetTexture(), def);
}

Engine::SpriteRenderer* MakePiece(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                  const std::string& art, Vector3 local, int order) {
    return Kit::MakeSprite(world, name, parent, art, local, order)->GetComponent<Engine::SpriteRenderer>();
}

// The "Head" anchor at the head bone. Under the rig's object (whose scale the rig is drawn at)
// when the character has a rig, else under the character from the doll's bone table.
Engine::Transform* MakeHeadAnchor(Engine::World& world, Engine::GameObject& character) {
    Engine::Transform* parent = &character.GetTransform();
    Vector3 at{};
    bool found = false;
    if (auto* rig = character.GetComponentInChildren<Engine::SkeletonAnimation>(/*includeInactive=*/true)) {
        if (Engine::Skeleton* skeleton = rig->GetSkeleton()) {
            if (Engine::Bone* head = skeleton->FindBone("head")) {
                skeleton->UpdateWorldTransform();
                const Vector2 p = head->world.Apply({0.0f, 0.0f});
                at = {p.x * rig->unitsPerRigUnit, p.y * rig->unitsPerRigUnit, 0.0f};
                parent = &rig->GetTransform();
                found = true;
            }
        }
    }
    if (!found) {
        const std::string path = std::string(LUMETTA_ASSETS_DIR) + "/art/doll/pieces.json";
        std::ifstream in(path);
        Json doc = in ? Json::parse(in, nullptr, false) : Json();
        std::string bone = "head";
        bool complete = doc.is_object() && doc.contains("bones") && doc["bones"].is_array();
        for (int guard = 0; complete && !bone.empty() && guard < 64; ++guard) {
            const Json* entry = nullptr;
            for (const Json& b : doc["bones"]) {
                if (b.value("name", "") == bone) entry = &b;
            }
            if (!entry) {
                complete = false;
                break;
            }
            at.x += entry->value("x", 0.0f) / kPixelsPerUnit;
            at.y += entry->value("y", 0.0f) / kPixelsPerUnit;
            bone = (*entry)["parent"].is_string() ? (*entry)["parent"].get<std::string>() : "";
        }
        if (!complete) Engine::Log::Error("SkinCare", path, ": no bone chain from head to the root");
    }
    Engine::GameObject* head = world.CreateObject("Head", parent);
    head->GetTransform().SetLocalPosition(at);
    return &head->GetTransform();
}

// A place on the head given in art pixels from the head bone (y up), as a local position.
Vector3 OnHead(Vector2 px) { return {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit, 0.0f}; }

// A DirtyHair record for an overlay of the manifest: its sprite, its offset from the head anchor
// as a world offset, and the world position of the scratch surface while it shows it.
Controller::DirtyHair Record(const Manifest& m, std::initializer_list<std::string> keys, Engine::Transform& head) {
    Controller::DirtyHair r;
    r.dirtyHair = Kit::Art(m.Art(keys));
    const Json* entry = m.Find(keys);
    Vector2 offset{};
    if (entry && entry->contains("offset") && (*entry)["offset"].is_array() && (*entry)["offset"].size() == 2) {
        offset = {(*entry)["offset"][0].get<float>(), (*entry)["offset"][1].get<float>()};
    } else if (entry) {
        Engine::Log::Error("SkinCare", m.Path(), ": an overlay has no offset pair");
    }
    r.positionScratch = head.TransformPoint(OnHead(offset));
    r.position = r.positionScratch - head.Position();
    return r;
}

struct ToolArt {
    const char* key;
    Controller::MoveObjectWithMouse* tool;
    // Where the tool's tip sits from the tool's origin at full size (local units), and whether the
    // picture is turned half round to point that way.
    Vector2 tip;
    bool turned;
    float maxTipRadius = 1e9f;  // art pixels
};

void DressTool(const Manifest& m, const ToolArt& t, bool withTrigger) {
    if (!t.tool) return;
    Engine::GameObject& obj = t.tool->GetGameObject();
    const std::string art = m.Art({"tools", t.key});
    const Vector2 tipPx = m.Vec({"tools", t.key, "tip"}, {0.0f, 0.0f});
    // The pivot is placed so that the drawn tip lands on t.tip. Turned half round (both flips),
    // the picture's tip is at -t.tip from the pivot before turning.
    const Vector2 u = t.turned ? Vector2{-t.tip.x, -t.tip.y} : t.tip;
    const Vector2 pivotPx{tipPx.x - u.x * kPixelsPerUnit, tipPx.y + u.y * kPixelsPerUnit};
    if (auto* r = obj.GetComponent<Engine::SpriteRenderer>()) {
        r->sprite = ArtWithPivotAt(art, pivotPx);
        r->flipX = r->flipY = t.turned;
    }
    if (Engine::Collider2D* check = t.tool->check) {
        check->GetTransform().SetLocalPosition({t.tip.x, t.tip.y, 0.0f});
        if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(check)) {
            circle->radius = std::min(m.Num({"tools", t.key, "colliderRadius"}, 15.0f), t.maxTipRadius) / kPixelsPerUnit;
        }
        if (withTrigger) {
            auto* trigger = check->GetGameObject().AddComponent<Controller::CleaningFace>();
            trigger->parent = &obj.GetTransform();
        }
    }
}

Controller::FaceDot* MakeDot(Engine::World& world, const Manifest& m, Engine::Transform* head, int index, Vector2 spotPx) {
    Engine::GameObject* obj = world.CreateObject("FaceDot" + std::to_string(index), head);
    obj->SetTag(Controller::FaceDot::kTag);
    obj->GetTransform().SetLocalPosition(OnHead(spotPx));
    auto* dot = obj->AddComponent<Controller::FaceDot>();
    auto* collider = obj->AddComponent<Engine::CircleCollider2D>();
    // The spot itself takes the tools (not the wider ring), so that the cream tube's squeeze,
    // which pulls its nozzle towards the tube, cannot reach a neighbouring spot.
    collider->radius = m.Vec({"faceDots", "acne", "size"}, {48.0f, 48.0f}).x * 0.5f / kPixelsPerUnit;
    dot->Collider = collider;

    Engine::Transform* t = &obj->GetTransform();
    dot->acneBorder = &MakePiece(world, "Border", t, m.Art({"faceDots", "border"}), {}, kBorderOrder)->GetGameObject();
    dot->acne = &MakePiece(world, "Acne", t, m.Art({"faceDots", "acne"}), {}, kAcneOrder)->GetGameObject();
    // The fill rides on the spot, so hiding the spot hides it too.
    Engine::SpriteRenderer* fill = MakePiece(world, "Fill", &dot->acne->GetTransform(), "", {0.0f, kFillBase, 0.0f}, kFillOrder);
    fill->sprite = SlicedSprite(m, {"faceDots", "fill"}, {0.5f, 0.0f});
    fill->drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
    fill->size = kFillSize;
    dot->fill = fill;
    dot->cream = MakePiece(world, "Cream", t, m.Art({"faceDots", "cream"}), {}, kCreamOrder);
    dot->cream->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});  // grows when creamed
    dot->circle = &MakePiece(world, "Circle", t, m.Art({"faceDots", "circle"}), {}, kCircleOrder)->GetGameObject();
    // Shown by each step's set-up.
    dot->acneBorder->SetActive(false);
    dot->acne->SetActive(false);
    dot->circle->SetActive(false);
    return dot;
}

}  // namespace

void BuildSkinCare(Engine::World& world, const SkinCareDef& def) {
    Controller::GameManager* gm = def.manager;
    if (!gm || !def.character) return;
    const Manifest m(std::string(LUMETTA_ASSETS_DIR) + "/art/skincare/tools.json");
    Engine::Transform* head = MakeHeadAnchor(world, *def.character);

    // Tools: the needle and the cream point up and to the left, their tip on a dot while they
    // work on it; the sponge, brush and comb scrub where the finger is, so their working point sits
    // on the fingertip with the tool up and to the left of it.
    const Vector2 onFinger{-Controller::MoveObjectWithMouse::kFingerOffset.x / kToolInUse,
                           -Controller::MoveObjectWithMouse::kFingerOffset.y / kToolInUse};
    const Vector2 needleTip{-Controller::CleaningFace::kNeedleOnDot.x / kToolInUse,
                            -Controller::CleaningFace::kNeedleOnDot.y / kToolInUse};
    const Vector2 creamTip{-Controller::CleaningFace::kCreamOnDot.x / kToolInUse,
                           -Controller::CleaningFace::kCreamOnDot.y / kToolInUse};
    DressTool(m, {"needle", gm->needle, needleTip, true}, true);
    // The cream's squeeze (0.75 -> 0.55) moves its nozzle 0.3 units off the spot: a small tip.
    DressTool(m, {"cream", gm->cream, creamTip, true, 10.0f}, true);
    DressTool(m, {"sponge", gm->sponge, onFinger, false}, false);
    DressTool(m, {"brush", gm->brush, onFinger, false}, false);
    DressTool(m, {"comb", gm->comb, onFinger, false}, false);

    // Blemish spots.
    gm->faceDots.clear();
    if (const Json* spots = m.Find({"faceDots", "spots"}); spots && spots->is_array()) {
        int i = 0;
        for (const Json& s : *spots) {
            if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number()) {
                Engine::Log::Error("SkinCare", m.Path(), ": faceDots.spots[", i, "] is not a pair of numbers");
                continue;
            }
            gm->faceDots.push_back(MakeDot(world, m, head, i++, {s[0].get<float>(), s[1].get<float>()}));
        }
    }

    // Dirt on the face (steps 0-2) and the dirty-hair overlay (steps 0-5, placed by the controller).
    const Controller::DirtyHair dirt = Record(m, {"overlays", "dirtyFace"}, *head);
    gm->dirtyFace = MakePiece(world, "DirtyFace", head, "", {}, kDirtyFaceOrder);
    gm->dirtyFace->sprite = dirt.dirtyHair;
    gm->dirtyFace->GetTransform().SetPosition(dirt.positionScratch);
    gm->dirtyHair = MakePiece(world, "DirtyHair", head, "", {}, kDirtyHairOrder);
    gm->dirtyHair->GetGameObject().SetActive(false);  // shown when the stored hair has a record
    gm->dirtyHairs.clear();
    if (const Json* hairs = m.Find({"dirtyHair"}); hairs && hairs->is_object()) {
        for (const auto& [id, entry] : hairs->items()) {
            Controller::DirtyHair r = Record(m, {"dirtyHair", id}, *head);
            if (r.dirtyHair) gm->dirtyHairs.push_back(std::move(r));
        }
    }
    gm->mask = Record(m, {"overlays", "faceMask"}, *head);

    // The scratch surface starts as the foam, transparent; the washing brings it up.
    const Controller::DirtyHair foam = Record(m, {"overlays", "foam"}, *head);
    if (Engine::ScratchCard* card = def.scratch) {
        Engine::GameObject& surface = card->GetGameObject();
        auto* renderer = surface.GetComponent<Engine::SpriteRenderer>();
        card->card = renderer;
        surface.GetTransform().SetLocalScale(head->LossyScale());
        surface.GetTransform().SetPosition(foam.positionScratch);
        if (renderer) {
            renderer->sprite = foam.dirtyHair;
            renderer->color.a = 0.0f;
        }
        gm->scratchSprite = renderer;
        gm->scratchMask = card;
    }

    // Scratch brushes: as wide as the working part of their tool.
    auto brush = [&](const char* key, const char* tool) {
        const float radius = m.Num({"tools", tool, "colliderRadius"}, 40.0f);
        const float width = m.Vec({"brushes", key, "size"}, {64.0f, 64.0f}).x;
        const float worldWidth = 2.0f * radius / kPixelsPerUnit * kToolInUse;
        return Kit::Art(m.Art({"brushes", key}), width / worldWidth);
    };
    gm->spongeBrushTexture = brush("brush_sponge", "sponge");
    gm->stickMaskBrushTexture = brush("brush_stick_mask", "brush");
    gm->combBrushTexture = brush("brush_comb", "comb");
    if (def.scratch) def.scratch->SetBrush(gm->spongeBrushTexture);  // the foam's brush (step 3)

    // Panel icons: steps 0, 1, 3, 4, 5, 6.
    gm->skinCareIconSprites.clear();
    if (const Json* icons = m.Find({"icons"}); icons && icons->is_array()) {
        for (const Json& icon : *icons) {
            gm->skinCareIconSprites.push_back(icon.is_string() ? Kit::Art(Manifest::ArtName(icon)) : nullptr);
        }
    }

    // The washing hands over the face, with the soap bar that fills while they wash. The object
    // itself stays unscaled so that the bar's width is in world units.
    Engine::GameObject* washing = world.CreateObject("WashingHand");
    washing->GetTransform().SetPosition(foam.positionScratch);
    auto* holder = washing->AddComponent<Controller::WashingHand>();
    Engine::SpriteRenderer* hands = MakePiece(world, "Hands", &washing->GetTransform(), "", {}, kHandsOrder);
    hands->GetTransform().SetLocalScale(head->LossyScale());
    holder->handLeft = holder->handRight = &hands->GetGameObject();  // the frames show both hands
    auto* animator = washing->AddComponent<Engine::FrameAnimator>();
    animator->target = hands;
    animator->frameRate = m.Num({"hands", "frameRate"}, 8.0f);
    if (const Json* frames = m.Find({"hands", "frames"}); frames && frames->is_array()) {
        for (const Json& f : *frames) {
            if (f.is_string()) animator->frames.push_back(Kit::Art(Manifest::ArtName(f)));
        }
    }
    if (!animator->frames.empty()) hands->sprite = animator->frames.front();
    animator->SetEnabled(false);  // runs only while the finger washes

    const Vector2 barPx = m.Vec({"soapBar", "background", "size"}, {648.0f, 68.0f});
    const Vector2 inset = m.Vec({"soapBar", "fill", "insetInBackground"}, {18.0f, 14.0f});
    const Vector2 fillPx = m.Vec({"soapBar", "fill", "size"}, {64.0f, 40.0f});
    Engine::Transform* bar = &MakePiece(world, "SoapBar", &washing->GetTransform(), m.Art({"soapBar", "background"}),
                                        washing->GetTransform().InverseTransformPoint(kSoapBarAt), kSoapOrder)
                                  ->GetTransform();
    Engine::SpriteRenderer* fill =
        MakePiece(world, "SoapHandProgress", bar, "", {(inset.x - barPx.x * 0.5f) / kPixelsPerUnit, 0.0f, 0.0f}, kSoapOrder + 1);
    fill->sprite = SlicedSprite(m, {"soapBar", "fill"}, {0.0f, 0.5f});  // grows to the right
    fill->drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
    const Engine::SpriteDef* fillDef = fill->sprite ? &fill->sprite->Def() : nullptr;
    const float minWidth = fillDef ? (fillDef->borderLeft + fillDef->borderRight) / kPixelsPerUnit : 0.4f;
    fill->size = {minWidth, fillPx.y / kPixelsPerUnit};
    gm->soapHandProgress = fill;
    MakePiece(world, "SoapIcon", bar, m.Art({"soapBar", "icon"}), {-barPx.x * 0.5f / kPixelsPerUnit, 0.0f, 0.0f}, kSoapOrder + 2);
    washing->SetActive(false);  // shown by the washing step
    gm->washingHand = animator;
}

}  // namespace Scenes
