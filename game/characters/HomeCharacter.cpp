/*
 * Turns a character's stored items into one combined skin on her rig and moves that rig up and
 * down. A look is an array of skin names by part id: LoadData fills it through Look, SetData
 * changes one entry, and both rely on Put for the rules of a single part. SetUpSkin then merges
 * the array into the skin the skeleton wears. LookArt takes the same path from store to skin
 * without needing a doll, so the art it names matches what SetUpSkin will draw. CharacterId has to
 * be set before LoadData, as the store is read by it.
 */
#include "game/characters/HomeCharacter.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/UiTweens.h"
#include "game/characters/StartingLook.h"
#include "game/core/Loading.h"
#include "game/data/GameData.h"

namespace Controller {
namespace {

using Data::CharacterData;
using Data::GameData;

std::string PartSkin(int part, const std::string& id) {
    return std::string(CharacterData::kPartNames[static_cast<size_t>(part)]) + "/" + id;
}

// Appends the art names `skin` draws with.
void AddArtOf(const Engine::Skin& skin, std::vector<std::string>& art) {
    // Entries without an attachment or with an unnamed sprite add nothing; a name used twice is
    // appended twice.
    for (const Engine::Skin::Entry& e : skin.Entries()) {
        if (e.attachment && !e.attachment->sprite.empty()) art.push_back(e.attachment->sprite);
    }
}

}  // namespace

const std::array<std::string, HomeCharacter::kParts>& HomeCharacter::SkinRnd(int index) {
    static const auto presets = [] {
        // Only entries 0, 4, 5 and 6 are filled; the others stay empty strings.
        std::array<std::array<std::string, kParts>, StartingLook::kPresets.size()> out;
        for (size_t i = 0; i < out.size(); ++i) {
            const StartingLook::Preset& p = StartingLook::kPresets[i];
            out[i][0] = p.eyes;
            out[i][4] = p.hair;
            out[i][5] = p.top;
            out[i][6] = p.bottom;
        }
        return out;
    }();
    // An index outside the presets throws std::out_of_range.
    return presets.at(static_cast<size_t>(index));
}

void HomeCharacter::Awake() { Link(); }

void HomeCharacter::Link() {
    _skeleton = anim ? anim->GetSkeleton() : nullptr;
    _skeletonData = _skeleton ? _skeleton->DataPtr() : nullptr;
}

void HomeCharacter::OnDisable() {
    if (_moveTween) _moveTween->Kill();
}

// GiveIfNew is an argument of Look, so it has finished storing before Look reads the store.
void HomeCharacter::LoadData() {
    // The flag and the whole look are stored in one go (see StartingLook).
    skins = Look(CharacterId, StartingLook::GiveIfNew(CharacterId));
    SetUpSkin();
}

Dressing::Skins HomeCharacter::Look(int characterId, int given) {
    Dressing::Skins look{};
    if (given >= 0) {
        const auto& preset = SkinRnd(given);
        look[0] = PartSkin(0, preset[0]);
        // Eyebrows, mouth and shoes are the same in every starting look, so they are not in the
        // presets.
        look[1] = "Longmay/EB0";
        look[3] = "Mieng/MO_NORMAL_0";
        look[4] = PartSkin(4, preset[4]);
        look[5] = PartSkin(5, preset[5]);
        look[6] = PartSkin(6, preset[6]);
        look[8] = "Giay/S_NORMAL_0";
    }
    // Stored items overwrite the starting look; a part without a stored id keeps what it has.
    // Ascending order matters: Put reads the top (5) when it sets the bottom (6).
    for (int p = 0; p < kParts; ++p) {
        if (auto id = Dressing::StoredId(characterId, p)) Put(look, characterId, p, *id);
    }
    return look;
}

std::vector<std::string> HomeCharacter::LookArt(int characterId, const Engine::SkeletonData& rig) {
    // A doll not shown yet gets one of the starting looks when she is: the art of all of them.
    std::vector<Dressing::Skins> looks;
    if (GameData::GetFirstTimeCharacter(characterId)) {
        looks.push_back(Look(characterId, -1));
    } else {
        // Each preset goes through Look, so items already in the store replace the preset's in all
        // five results.
        for (int i = 0; i < static_cast<int>(StartingLook::kPresets.size()); ++i) looks.push_back(Look(characterId, i));
    }
    std::vector<std::string> art;
    for (const Dressing::Skins& look : looks) {
        Engine::Skin skin("skin");
        Dressing::Build(skin, rig, look);
        AddArtOf(skin, art);
    }
    return art;
}

void HomeCharacter::Put(Dressing::Skins& look, int characterId, int skinId, const std::string& skin) {
    std::string& entry = look[static_cast<size_t>(skinId)];
    entry = skin.empty() ? Dressing::DefaultSkin(characterId, skinId, look[5]) : PartSkin(skinId, skin);
    // With a top whose skin name contains "JS", a stored bottom SK_NORMAL_1 is written first and
    // then blanked. A bottom left empty under any other top is looked up again from the store.
    if (skinId == 6) {
        // Set after the top in part order, so a stored one-piece top hides the stored bottom.
        if (Dressing::Carries(look[5], "JS")) entry = "";
        else if (entry.empty()) entry = Dressing::ReturningBottom(characterId, look[5]);
    }
}

void HomeCharacter::SetData(int skinId, const std::string& skin, bool loadImmediately) {
    if (skinId < 0 || skinId >= kParts) {
        Engine::Log::Warning("HomeCharacter", "SetData: no part ", skinId);
        return;
    }
    Put(skins, CharacterId, skinId, skin);
    if (loadImmediately) SetUpSkin();
}

void HomeCharacter::SetUpSkin() {
    // Links on demand when Awake has not run yet or found no skeleton.
    if (!_skeleton) Link();
    if (!_skeleton || !_skeletonData) {
        // The old combined skin is dropped, while the chosen entries in skins stay for a later
        // call.
        _mixAndMatchSkin = Engine::Skin("skin");
        Engine::Log::Warning("HomeCharacter", GetGameObject().Name(), ": no rig to dress");
        return;
    }
    Dressing::Build(_mixAndMatchSkin, *_skeletonData, skins);
    // Her art is decoded off the frame loop from now on: a doll dressed beside the view shows
    // without a stall when she comes into it.
    std::vector<std::string> art;
    art.reserve(_mixAndMatchSkin.Entries().size());
    AddArtOf(_mixAndMatchSkin, art);
    Engine::TextureCache::Preload(art);
    anim->ForgetArt();
    _skeleton->SetSkin(&_mixAndMatchSkin);
    // The reset comes before ApplyOnce, since resetting afterwards would wipe the pose just
    // applied.
    _skeleton->SetSlotsToSetupPose();
    anim->ApplyOnce();
}

void HomeCharacter::OnClickButton() {
    // With Level at 3, a tap on doll 2 does nothing, while doll 3 or higher loads the scene.
    if (CharacterId < GameData::Level()) return;
    if (auto* loading = Core::Loading::Instance()) loading->Load("Main", true);
}

void HomeCharacter::Center(bool center, float f, float duration, Engine::Ease) {
    if (!anim) return;
    _moveTween = Engine::UiTweens::AnchorPosY(&anim->GetRectTransform(), center ? f : kDownY,
                                              {.duration = duration, .ease = Engine::Ease::Linear});
}

void HomeCharacter::SetHeight(float y) {
    // Killed first, or the running tween would overwrite the height set below.
    if (_moveTween) _moveTween->Kill();
    if (!anim) return;
    Engine::RectTransform& rt = anim->GetRectTransform();
    rt.SetAnchoredPosition({rt.AnchoredPosition().x, y});
}

float HomeCharacter::Height() const { return anim ? anim->GetRectTransform().AnchoredPosition().y : kDownY; }

}  // namespace Controller
