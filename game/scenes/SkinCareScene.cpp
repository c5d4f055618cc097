#include "game/scenes/SkinCareScene.h"

#include <algorithm>

#include "engine/fx/FrameAnimator.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/characters/Character.h"
#include "game/core/SceneKit.h"
#include "game/data/SkinCareArt.h"
#include "game/makeover/CleaningFace.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/SkinCareHint.h"
#include "game/makeover/WashingHand.h"

namespace Scenes {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr float kPixelsPerUnit = 100.0f;  // art pixels per world unit, as the rig's 0.01 units per pixel
constexpr float kToolInUse = 0.75f;       // the scale of a tool under the finger

// Sorting orders: the rig draws at 0, the dirty face and the spots above it, the foam / mask /
// dirty-hair surface above those (20), the fringe drawn again over the mask (21), the dirt on the
// hair over that fringe, then the washing hands and the tools.
constexpr int kDirtyFaceOrder = 12;
constexpr int kBorderOrder = 16, kAcneOrder = 17, kFillOrder = 18, kCreamOrder = 19, kCircleOrder = 19;
constexpr int kFringeOverMaskOrder = 21;
constexpr int kDirtyHairOrder = 22;
constexpr int kHandsOrder = 40;
constexpr int kSoapOrder = 60;
constexpr int kHintOrder = 70;  // above the tools (50) and the soap bar

// Where the soap bar shows while the hands wash: above the head, below the step bar and the heart
// counter (world units).
constexpr Vector3 kSoapBarAt{0.0f, 4.75f, 0.0f};
// The pus filling: its base sits this far below the spot's centre, and it starts this tall and
// wide (local units); popping shrinks it to FaceDot::kPoppedHeight.
constexpr float kFillBase = -0.17f;
constexpr Vector2 kFillSize{0.34f, 0.6f};

// A sprite of the art with a pivot given in image pixels from the top-left.
Engine::SpritePtr ArtWithPivotAt(const std::string& art, Vector2 pivotPx, float ppu = kPixelsPerUnit) {
    Engine::SpritePtr plain = Kit::Art(art, ppu);
    if (!plain) return nullptr;
    Engine::SpriteDef def = plain->Def();
    const Vector2 size = plain->PixelSize();
    def.pivot = {pivotPx.x / size.x, 1.0f - pivotPx.y / size.y};
    return Engine::Sprite::Create(plain->GetTexture(), def);
}

// A 9-slice sprite with the table's borders and a pivot (0..1 from the bottom-left).
Engine::SpritePtr SlicedSprite(const Data::SkinCareArt::Sliced& art, Vector2 pivot) {
    Engine::SpritePtr plain = Kit::Art(art.art, kPixelsPerUnit, pivot);
    if (!plain) return nullptr;
    Engine::SpriteDef def = plain->Def();
    def.borderLeft = art.left;
    def.borderRight = art.right;
    def.borderTop = art.top;
    def.borderBottom = art.bottom;
    return Engine::Sprite::Create(plain->GetTexture(), def);
}

Engine::SpriteRenderer* MakePiece(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                  const std::string& art, Vector3 local, int order) {
    return Kit::MakeSprite(world, name, parent, art, local, order)->GetComponent<Engine::SpriteRenderer>();
}

// The "Head" anchor at the head bone. Under the rig's object (whose scale the rig is drawn at)
// when the character has a rig, else under the character at the doll's head bone.
Engine::Transform* MakeHeadAnchor(Engine::World& world, Engine::GameObject& character, Vector2 headBonePx) {
    Engine::Transform* parent = &character.GetTransform();
    Vector3 at{headBonePx.x / kPixelsPerUnit, headBonePx.y / kPixelsPerUnit, 0.0f};
    if (auto* rig = character.GetComponentInChildren<Engine::SkeletonAnimation>(/*includeInactive=*/true)) {
        if (Engine::Skeleton* skeleton = rig->GetSkeleton()) {
            if (Engine::Bone* head = skeleton->FindBone("head")) {
                skeleton->UpdateWorldTransform();
                const Vector2 p = head->world.Apply({0.0f, 0.0f});
                at = {p.x * rig->unitsPerRigUnit, p.y * rig->unitsPerRigUnit, 0.0f};
                parent = &rig->GetTransform();
            }
        }
    }
    Engine::GameObject* head = world.CreateObject("Head", parent);
    head->GetTransform().SetLocalPosition(at);
    return &head->GetTransform();
}

// A place on the head given in art pixels from the head bone (y up), as a local position.
Vector3 OnHead(Vector2 px) { return {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit, 0.0f}; }

// A DirtyHair record for an overlay of the table: its sprite, its offset from the head anchor
// as a world offset, and the world position of the scratch surface while it shows it.
Controller::DirtyHair Record(const Data::SkinCareArt::Overlay& overlay, Engine::Transform& head) {
    Controller::DirtyHair r;
    r.dirtyHair = Kit::Art(overlay.art);
    r.positionScratch = head.TransformPoint(OnHead(overlay.offset));
    r.position = r.positionScratch - head.Position();
    return r;
}

struct ToolArt {
    const Data::SkinCareArt::Tool& art;
    Controller::MoveObjectWithMouse* tool;
    // Where the tool's tip sits from the tool's origin at full size (local units), and whether the
    // picture is turned half round to point that way.
    Vector2 tip;
    bool turned;
    float maxTipRadius = 1e9f;  // art pixels
};

void DressTool(const ToolArt& t, bool withTrigger) {
    if (!t.tool) return;
    Engine::GameObject& obj = t.tool->GetGameObject();
    const Vector2 tipPx = t.art.tip;
    // The pivot is placed so that the drawn tip lands on t.tip. Turned half round (both flips),
    // the picture's tip is at -t.tip from the pivot before turning.
    const Vector2 u = t.turned ? Vector2{-t.tip.x, -t.tip.y} : t.tip;
    const Vector2 pivotPx{tipPx.x - u.x * kPixelsPerUnit, tipPx.y + u.y * kPixelsPerUnit};
    if (auto* r = obj.GetComponent<Engine::SpriteRenderer>()) {
        r->sprite = ArtWithPivotAt(t.art.art, pivotPx);
        r->flipX = r->flipY = t.turned;
    }
    if (Engine::Collider2D* check = t.tool->check) {
        check->GetTransform().SetLocalPosition({t.tip.x, t.tip.y, 0.0f});
        if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(check)) {
            circle->radius = std::min(t.art.colliderRadius, t.maxTipRadius) / kPixelsPerUnit;
        }
        if (withTrigger) {
            auto* trigger = check->GetGameObject().AddComponent<Controller::CleaningFace>();
            trigger->parent = &obj.GetTransform();
        }
    }
}

Controller::FaceDot* MakeDot(Engine::World& world, const Data::SkinCareArt& art, Engine::Transform* head, int index,
                             Vector2 spotPx) {
    Engine::GameObject* obj = world.CreateObject("FaceDot" + std::to_string(index), head);
    obj->SetTag(Controller::FaceDot::kTag);
    obj->GetTransform().SetLocalPosition(OnHead(spotPx));
    auto* dot = obj->AddComponent<Controller::FaceDot>();
    auto* collider = obj->AddComponent<Engine::CircleCollider2D>();
    // The spot itself takes the tools (not the wider ring), so that the cream tube's squeeze,
    // which pulls its nozzle towards the tube, cannot reach a neighbouring spot.
    collider->radius = art.dotAcne.size.x * 0.5f / kPixelsPerUnit;
    dot->Collider = collider;

    Engine::Transform* t = &obj->GetTransform();
    dot->acneBorder = &MakePiece(world, "Border", t, art.dotBorder.art, {}, kBorderOrder)->GetGameObject();
    dot->acne = &MakePiece(world, "Acne", t, art.dotAcne.art, {}, kAcneOrder)->GetGameObject();
    // The fill rides on the spot, so hiding the spot hides it too.
    Engine::SpriteRenderer* fill = MakePiece(world, "Fill", &dot->acne->GetTransform(), "", {0.0f, kFillBase, 0.0f}, kFillOrder);
    fill->sprite = SlicedSprite(art.dotFill, {0.5f, 0.0f});
    fill->drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
    fill->size = kFillSize;
    dot->fill = fill;
    dot->cream = MakePiece(world, "Cream", t, art.dotCream.art, {}, kCreamOrder);
    dot->cream->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});  // grows when creamed
    dot->circle = &MakePiece(world, "Circle", t, art.dotCircle.art, {}, kCircleOrder)->GetGameObject();
    // Shown by each step's set-up.
    dot->acneBorder->SetActive(false);
    dot->acne->SetActive(false);
    dot->circle->SetActive(false);
    return dot;
}

}  // namespace

void BuildSkinCare(Engine::World& world, const SkinCareDef& def) {
    Controller::GameManager* gm = def.manager;
    if (!gm || !def.character || !def.art) return;
    const Data::SkinCareArt& art = *def.art;
    Engine::Transform* head = MakeHeadAnchor(world, *def.character, art.headBone);

    // Tools: the needle and the cream point up and to the left, their tip on a dot while they
    // work on it; the sponge, brush and comb scrub where the finger is, so their working point sits
    // on the fingertip with the tool up and to the left of it.
    const Vector2 onFinger{-Controller::MoveObjectWithMouse::kFingerOffset.x / kToolInUse,
                           -Controller::MoveObjectWithMouse::kFingerOffset.y / kToolInUse};
    const Vector2 needleTip{-Controller::CleaningFace::kNeedleOnDot.x / kToolInUse,
                            -Controller::CleaningFace::kNeedleOnDot.y / kToolInUse};
    const Vector2 creamTip{-Controller::CleaningFace::kCreamOnDot.x / kToolInUse,
                           -Controller::CleaningFace::kCreamOnDot.y / kToolInUse};
    DressTool({art.needle, gm->needle, needleTip, true}, true);
    // The cream's squeeze (0.75 -> 0.55) moves its nozzle 0.3 units off the spot: a small tip.
    DressTool({art.cream, gm->cream, creamTip, true, 10.0f}, true);
    DressTool({art.sponge, gm->sponge, onFinger, false}, false);
    DressTool({art.brush, gm->brush, onFinger, false}, false);
    DressTool({art.comb, gm->comb, onFinger, false}, false);

    // Blemish spots.
    gm->faceDots.clear();
    for (size_t i = 0; i < art.spots.size(); ++i) {
        gm->faceDots.push_back(MakeDot(world, art, head, static_cast<int>(i), art.spots[i]));
    }

    // Dirt on the face (steps 0-2) and the dirty-hair overlay (steps 0-5, placed by the controller).
    const Controller::DirtyHair dirt = Record(art.dirtyFace, *head);
    gm->dirtyFace = MakePiece(world, "DirtyFace", head, "", {}, kDirtyFaceOrder);
    gm->dirtyFace->sprite = dirt.dirtyHair;
    gm->dirtyFace->GetTransform().SetPosition(dirt.positionScratch);
    gm->dirtyHair = MakePiece(world, "DirtyHair", head, "", {}, kDirtyHairOrder);
    gm->dirtyHair->GetGameObject().SetActive(false);  // shown when the stored hair has a record
    gm->dirtyHairs.clear();
    for (const Data::SkinCareArt::DirtyHair& hair : art.dirtyHairs) {
        Controller::DirtyHair r = Record(hair, *head);
        if (r.dirtyHair) gm->dirtyHairs.push_back(std::move(r));
    }
    gm->mask = Record(art.faceMask, *head);
    // The mask is painted on the face, under the fringe: while it shows, the rig's fringe is drawn
    // again over it (the dirty hair of the comb step lies over the fringe, so only then).
    if (auto* character = def.character->GetComponent<Controller::Character>(); character && character->anim) {
        Engine::GameObject* obj = world.CreateObject("FringeOverMask", &character->anim->GetGameObject());
        auto* fringe = obj->AddComponent<Engine::SkeletonSlotOverlay>();
        fringe->rig = character->anim;
        fringe->slots = {"hair_front"};
        fringe->sortingOrder = kFringeOverMaskOrder;
        obj->SetActive(false);
        gm->fringeOverMask = obj;
    }

    // The scratch surface starts as the foam, transparent; the washing brings it up.
    const Controller::DirtyHair foam = Record(art.foam, *head);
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
    auto brush = [](const Data::SkinCareArt::Picture& picture, const Data::SkinCareArt::Tool& tool) {
        const float worldWidth = 2.0f * tool.colliderRadius / kPixelsPerUnit * kToolInUse;
        return Kit::Art(picture.art, picture.size.x / worldWidth);
    };
    gm->spongeBrushTexture = brush(art.spongeBrush, art.sponge);
    gm->stickMaskBrushTexture = brush(art.stickMaskBrush, art.brush);
    gm->combBrushTexture = brush(art.combBrush, art.comb);
    if (def.scratch) def.scratch->SetBrush(gm->spongeBrushTexture);  // the foam's brush (step 3)

    // Panel icons: steps 0, 1, 3, 4, 5, 6.
    gm->skinCareIconSprites.clear();
    for (const std::string& icon : art.icons) gm->skinCareIconSprites.push_back(Kit::Art(icon));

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
    animator->frameRate = art.handFrameRate;
    for (const std::string& frame : art.handFrames) animator->frames.push_back(Kit::Art(frame));
    if (!animator->frames.empty()) hands->sprite = animator->frames.front();
    animator->SetEnabled(false);  // runs only while the finger washes

    const Vector2 barPx = art.soapBackground.size;
    const Vector2 inset = art.soapFillInset;
    const Vector2 fillPx = art.soapFill.size;
    Engine::Transform* bar = &MakePiece(world, "SoapBar", &washing->GetTransform(), art.soapBackground.art,
                                        washing->GetTransform().InverseTransformPoint(kSoapBarAt), kSoapOrder)
                                  ->GetTransform();
    Engine::SpriteRenderer* fill =
        MakePiece(world, "SoapHandProgress", bar, "", {(inset.x - barPx.x * 0.5f) / kPixelsPerUnit, 0.0f, 0.0f}, kSoapOrder + 1);
    fill->sprite = SlicedSprite(art.soapFill, {0.0f, 0.5f});  // grows to the right
    fill->drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
    const Engine::SpriteDef* fillDef = fill->sprite ? &fill->sprite->Def() : nullptr;
    const float minWidth = fillDef ? (fillDef->borderLeft + fillDef->borderRight) / kPixelsPerUnit : 0.4f;
    fill->size = {minWidth, fillPx.y / kPixelsPerUnit};
    gm->soapHandProgress = fill;
    MakePiece(world, "SoapIcon", bar, art.soapIcon.art, {-barPx.x * 0.5f / kPixelsPerUnit, 0.0f, 0.0f}, kSoapOrder + 2);
    washing->SetActive(false);  // shown by the washing step
    gm->washingHand = animator;

    // The first-time hint: a hand over everything on the face, its pivot at the fingertip, on an
    // object of its own that stays active while the hand comes and goes.
    Engine::GameObject* hintObj = world.CreateObject("SkinCareHint");
    auto* hint = hintObj->AddComponent<Controller::SkinCareHint>();
    hint->manager = gm;
    hint->hand = MakePiece(world, "Hand", &hintObj->GetTransform(), "", {}, kHintOrder);
    hint->hand->sprite = ArtWithPivotAt(art.hint.art, art.hint.tip);
    hint->hand->GetGameObject().SetActive(false);
}

}  // namespace Scenes
