/*
 * Dresses the makeover doll, keeps what it wears as one skin name per part, and moves it and its
 * effects about the scene. The rig is checked against the catalogue before it is shared by the
 * whole process. SetData changes entries of _skins and SetUpSkin merges them into a single skin
 * for the skeleton, so several parts can change before one rebuild. Parts 5 and 6, the top and the
 * bottom, are tied together: a one-piece top leaves the bottom's entry empty. The running tweens
 * are held in members so that a new motion can end the old one first.
 */
#include "game/characters/Character.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/RenderTweens.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLoader.h"
#include "game/characters/Dressing.h"
#include "game/core/Format.h"
#include "game/data/GameData.h"
#include "game/services/HandleAnalytics.h"

namespace Controller {
namespace {

using Data::CharacterData;
using Data::GameData;

std::string RigPath() { return Engine::Assets::File("rigs/doll.json"); }

// Returned by reference so that LoadRig can replace the pointer, which stays null until a rig has
// passed CheckRig.
std::shared_ptr<const Engine::SkeletonData>& SharedRig() {
    static std::shared_ptr<const Engine::SkeletonData> rig;
    return rig;
}

// The skin of item `id` under part `part`: "<PartName>/<UPPER CASE ID>".
std::string SkinName(int part, const std::string& id) {
    return std::string(CharacterData::kPartNames[static_cast<size_t>(part)]) + "/" + CharacterData::Upper(id);
}

// The rig's animations the makeover controller plays.
constexpr const char* kPoseAnimations[] = {"idle",          "idle_to_pose1", "pose1_to_idle", "idle_to_pose2",
                                           "pose2_to_idle", "idle_to_pose3", "pose3_to_idle"};

}  // namespace

std::array<std::string, Character::kParts> Character::MakePose() {
    std::array<std::string, kParts> names;
    for (int p = 0; p < kParts; ++p) names[static_cast<size_t>(p)] = std::string(CharacterData::kPartNames[static_cast<size_t>(p)]);
    return names;
}

bool Character::CheckRig(const Engine::SkeletonData& rig, const CharacterData& catalogue, std::string& error) {
    auto need = [&](const std::string& skin, const std::string& why) {
        if (rig.HasSkin(skin)) return true;
        error = rig.Source() + ": no skin \"" + skin + "\" (" + why + ")";
        return false;
    };
    if (!need("body/body", "the bare doll")) return false;
    for (int p = 0; p < kParts && p < static_cast<int>(catalogue.data.size()); ++p) {
        const auto& items = catalogue.data[static_cast<size_t>(p)].data;
        for (size_t i = 0; i < items.size(); ++i) {
            const std::string where = "catalogue item data[" + std::to_string(p) + "].data[" + std::to_string(i) + "]";
            if (!need(SkinName(p, items[i].icon), where)) return false;
        }
    }
    for (const auto& d : CharacterData::kDefaultIds) {
        if (!need(SkinName(d.part, std::string(d.id)), "a default item")) return false;
    }
    // A replacement id is not tied to a part here: one part with a matching skin is enough, and
    // the search stops there.
    for (const auto& row : CharacterData::kStoredIdTable) {
        bool found = false;
        for (int p = 0; p < kParts && !found; ++p) found = rig.HasSkin(SkinName(p, std::string(row.replacement)));
        if (!found) {
            error = rig.Source() + ": no skin for \"" + CharacterData::Upper(std::string(row.replacement)) +
                    "\" under any part (the replacement of stored id " + std::string(row.stored) + ")";
            return false;
        }
    }
    for (const char* name : kPoseAnimations) {
        if (!rig.HasAnimation(name)) {
            error = rig.Source() + ": no animation \"" + name + "\" (a pose of the makeover)";
            return false;
        }
    }
    return true;
}

bool Character::LoadRig(std::string& error) {
    auto rig = Engine::SkeletonLoader::Load(RigPath(), error);
    if (!rig || !CheckRig(*rig, CharacterData::Shared(), error)) return false;
    // Reached only when the checks pass, so a failed reload leaves the earlier rig in use.
    SharedRig() = std::move(rig);
    return true;
}

// Loads on demand. After a failure the pointer stays null, so the next call tries and logs again,
// and callers must handle null.
const std::shared_ptr<const Engine::SkeletonData>& Character::DollRig() {
    if (!SharedRig()) {
        std::string error;
        if (!LoadRig(error)) Engine::Log::Error("Character", error);
    }
    return SharedRig();
}

void Character::OnEnable() {
    // Later enables return here, so the outfit in _skins survives the object being switched off
    // and on.
    if (_linked) return;
    _linked = true;
    _skins = {};
    Link();
}

void Character::Link() {
    _skeleton = anim ? anim->GetSkeleton() : nullptr;
    _skeletonData = _skeleton ? _skeleton->DataPtr() : nullptr;
}

// Ends only the click effect's path; a motion held in _moveTween is left alone.
void Character::OnDisable() {
    if (_bodyFxTween && _bodyFxTween->IsActive()) _bodyFxTween->Kill();
}

void Character::LoadData() {
    CharacterId = GameData::Level();
    // Rising order puts the top (5) in place before the bottom (6) is judged, so a stored bottom
    // is blanked again under a stored one-piece. Passing false leaves one rebuild to SetUpSkin
    // below. A part with no stored id keeps the entry it had.
    for (int p = 0; p < kParts; ++p) {
        if (auto id = Dressing::StoredId(CharacterId, p)) SetData(p, *id, false);
    }
    SetUpSkin();

    Plugins::HandleAnalytics* analytics = Plugins::HandleAnalytics::Instance();
    using Plugins::HandleAnalytics;
    // The logged number is one above CharacterId: 4 is reported as 5.
    if (GameData::GetPlayNewCharacter(CharacterId)) {
        if (analytics) analytics->LogEventWithVersion(HandleAnalytics::PLAY_CONTINUE, Core::Format("{0:000}", CharacterId + 1));
    } else {
        if (analytics) {
            analytics->LogEventWithVersion(HandleAnalytics::PLAY_NEW_CHAR[0],
                                           Core::Format("{0:000}_{1}", CharacterId + 1, HandleAnalytics::PLAY_NEW_CHAR[1]));
        }
        GameData::SetPlayNewCharacter(CharacterId);
    }
}

std::string Character::DefaultSkin(int part) const { return Dressing::DefaultSkin(CharacterId, part, _skins[5]); }

void Character::SetData(int skinId, const std::string& skin, bool loadImmediately) {
    if (skinId < 0 || skinId >= kParts) {
        Engine::Log::Warning("Character", "SetData: no part ", skinId);
        return;
    }
    std::string& entry = _skins[static_cast<size_t>(skinId)];
    // The assignment comes last, so when the top itself is reset, DefaultSkin still sees the old
    // top in _skins[5].
    entry = skin.empty() ? DefaultSkin(skinId) : pose[static_cast<size_t>(skinId)] + "/" + skin;

    if (skinId == 5 || skinId == 6) {
        // A default top never counts as a one-piece outfit; for the bottom, the top worn decides.
        const bool onePiece = skinId == 5 ? !skin.empty() && Dressing::Carries(skin, "JS") : Dressing::Carries(_skins[5], "JS");
        // Choosing a bottom while a one-piece is worn blanks that bottom at once. Changing to an
        // ordinary top then finds part 6 empty and fills it from ReturningBottom; a bottom already
        // there stays.
        if (onePiece) {
            isWearingJumpSuit = true;
            _skins[6] = "";
        } else {
            isWearingJumpSuit = false;
            if (_skins[6].empty()) _skins[6] = Dressing::ReturningBottom(CharacterId, _skins[5]);
        }
    }
    if (loadImmediately) SetUpSkin();
}

void Character::SetUpSkin() {
    _mixAndMatchSkin = Engine::Skin("skin");
    // The skeleton may not have existed at OnEnable, so the link is tried again. Link finds a
    // skeleton only through anim, which the ApplyOnce call below relies on.
    if (!_skeleton) Link();
    if (!_skeleton) {
        Engine::Log::Warning("Character", GetGameObject().Name(), ": no rig to dress");
        return;
    }
    Dressing::Build(_mixAndMatchSkin, *_skeletonData, _skins);
    _skeleton->SetSkin(&_mixAndMatchSkin);
    // The reset comes before ApplyOnce; the other way round it would undo what the animation sets
    // on the slots.
    _skeleton->SetSlotsToSetupPose();
    anim->ApplyOnce();
}

bool Character::AllCarry(const char* marker, std::initializer_list<int> skipped) const {
    for (int p = 0; p < kParts; ++p) {
        if (std::find(skipped.begin(), skipped.end(), p) != skipped.end()) continue;
        if (!Dressing::Carries(_skins[static_cast<size_t>(p)], marker)) return false;
    }
    return true;
}

bool Character::Set1Worn() const { return AllCarry("V1", {}); }
// Leaving out part 6 lets the set count with a one-piece top, which blanks that entry.
bool Character::Set3Worn() const { return AllCarry("V3", {6, 13}); }
bool Character::Set4Worn() const { return AllCarry("V4", {}); }
bool Character::Set5Worn() const { return AllCarry("V5", {6}); }

void Character::StopMotion() {
    if (_moveTween) _moveTween->Kill();
    _moveTween.reset();
    // A move may be cut short before its OnComplete, so the effect object it hid is shown again
    // here. Without the flag, an object switched off elsewhere would be turned on too.
    if (_fxHiddenByMove && bodyFx) bodyFx->GetGameObject().SetActive(true);
    _fxHiddenByMove = false;
}

void Character::StayPoint(bool move) {
    if (bodyFx) bodyFx->Stop();
    StopMotion();
    if (!stayPoint) return;
    // Read once: the slide heads for where the point is now, even if the point moves later.
    const Engine::Vector3 target = stayPoint->Position();
    if (move) {
        _moveTween = Engine::TweenMove(GetTransform(), target, {.duration = 1.0f});
    } else {
        GetTransform().SetPosition(target);
    }
}

void Character::Move(float y) {
    StopMotion();
    Engine::Transform& t = GetTransform();
    // Only the local y is driven; x and z are read afresh at each step. From y 5, Move(-3) passes
    // 1 after 0.25 s and ends at -3 after 0.5 s.
    _moveTween = Engine::Tween::To<float>(
        GetLife(), [&t] { return t.LocalPosition().y; },
        [&t](float v) {
            Engine::Vector3 p = t.LocalPosition();
            t.SetLocalPosition({p.x, v, p.z});
        },
        y, {.duration = 0.5f, .ease = Engine::Ease::Linear});
    // Hiding waits for the tween to start, so a move killed before then leaves the effect object
    // as it was.
    _moveTween->OnStart([this] {
        if (!bodyFx) return;
        bodyFx->Stop();
        bodyFx->GetGameObject().SetActive(false);
        _fxHiddenByMove = true;
    });
    _moveTween->OnComplete([this] {
        if (bodyFx) bodyFx->GetGameObject().SetActive(true);
        _fxHiddenByMove = false;
    });
}

// Also finishes a slide begun by StayPoint, since both use _moveTween.
void Character::FinishMove() {
    if (_moveTween && _moveTween->IsActive()) _moveTween->Complete();
}

std::vector<Engine::Vector3> Character::Points() const {
    std::vector<Engine::Vector3> points;
    points.reserve(bodyFxPoints.size());
    for (const Engine::Transform* p : bodyFxPoints) {
        if (p) points.push_back(p->Position());
    }
    return points;
}

void Character::PlayClickFx() {
    // A finished tween is still held, because OnComplete kills it without clearing the pointer. A
    // replay therefore puts the effect back at its local origin before the new path begins.
    if (_bodyFxTween) {
        _bodyFxTween->Kill();
        if (bodyFx) {
            bodyFx->Stop();
            bodyFx->GetTransform().SetLocalPosition({});
        }
        _bodyFxTween.reset();
    }
    if (!bodyFx) return;
    Engine::ParticleEffect* fx = bodyFx;
    _bodyFxTween = Engine::TweenPath(fx->GetTransform(), Points(), {.duration = 1.0f, .delay = 0.2f, .ease = Engine::Ease::Linear});
    _bodyFxTween->OnStart([fx] { fx->Play(); });
    _bodyFxTween->OnComplete([this] {
        if (_bodyFxTween) _bodyFxTween->Kill();
    });
}

void Character::CleanFace() {
    if (cleanFace) cleanFace->Play();
    if (cleanHair) cleanHair->Play();
}

// Plays clickFx alone; the body effect and its path belong to PlayClickFx.
void Character::PlayFxClick() {
    if (clickFx) clickFx->Play();
}

}  // namespace Controller
