// The played character: the doll rig wearing her items as one combined skin ("body/body" plus
// "<PartName>/<UPPER CASE ID>" per part), her effects and her movements in the play scene.
//   character->LoadData();                 // the current character (Level) with her stored items
//   character->SetData(5, "JS1", true);     // a one-piece top: the bottom is hidden at once
//   character->Anim()->AnimationState()->SetAnimation("idle", true);
#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/skeleton/Skin.h"
#include "engine/tween/Tween.h"
#include "game/data/CharacterData.h"

namespace Engine {
class ParticleEffect;
class SkeletonAnimation;
class SkeletonData;
class Skeleton;
class Transform;
}  // namespace Engine

namespace Controller {

class Character : public Engine::Component {
public:
    static constexpr int kParts = Data::CharacterData::kParts;

    // Scene-set.
    Engine::SkeletonAnimation* anim = nullptr;      // draws the rig; its track 0 plays the poses
    Engine::ParticleEffect* cleanFace = nullptr;    // played with cleanHair when a care step ends
    Engine::ParticleEffect* cleanHair = nullptr;
    Engine::ParticleEffect* clickFx = nullptr;      // the sparkle of a choice in steps below 12
    Engine::ParticleEffect* bodyFx = nullptr;       // the sparkle travelling over the body
    std::vector<Engine::Transform*> bodyFxPoints;   // its path, in order
    Engine::Transform* stayPoint = nullptr;         // where she stands at the background step

    // Run-time state.
    int CharacterId = 0;             // set by LoadData
    bool isWearingJumpSuit = false;  // a one-piece top is worn: the bottom shows nothing
    // Part id -> part name, the prefix of the part's skins.
    const std::array<std::string, kParts> pose = MakePose();

    // The doll rig (assets/rigs/doll.json), loaded once and shared by every rig component of the
    // run. LoadRig is for start-up: false with a message naming the file and the entry when the
    // rig cannot be loaded or lacks a skin or animation the catalogue and the controller need.
    // DollRig() loads it on first use when start-up did not (null, with an error line, when bad).
    static bool LoadRig(std::string& error);
    [[nodiscard]] static const std::shared_ptr<const Engine::SkeletonData>& DollRig();
    // Every skin the game asks the rig for (body, each catalogue item under its part name, the
    // defaults, the stored-id replacements) and the pose animations exist; else false and why.
    static bool CheckRig(const Engine::SkeletonData& rig, const Data::CharacterData& catalogue, std::string& error);

    // Loads the current character (the stored Level): her stored items, the combined skin, and
    // the new-character or continue event (the first load also sets her PlayNewCharacter flag).
    void LoadData();
    // Sets part `skinId`'s skin from item id `skin` (upper case; "" = the part's default) and
    // applies the one-piece rule for the top and bottom; rebuilds at once when loadImmediately.
    void SetData(int skinId, const std::string& skin, bool loadImmediately);
    // Builds the combined skin from Skins(), sets it on the skeleton, resets the slots to their
    // setup pose and applies the animation state once. Skins the rig lacks are left out.
    void SetUpSkin();

    // A complete themed set is worn: every tested part's skin name carries the set's marker.
    [[nodiscard]] bool Set1Worn() const;  // "V1", all fourteen parts
    [[nodiscard]] bool Set3Worn() const;  // "V3", all but the bottom and the hand-held item
    [[nodiscard]] bool Set4Worn() const;  // "V4", all fourteen parts
    [[nodiscard]] bool Set5Worn() const;  // "V5", all but the bottom

    // Stops the body sparkle and puts her at the stay point: over 1 s (default ease) when move.
    void StayPoint(bool move);
    // Her local height to y (world units) over 0.5 s, linear; the body sparkle hides meanwhile.
    void Move(float y);
    // A running StayPoint or Move ends at once where it was going.
    void FinishMove();
    // Restarts the body sparkle: from its local origin along Points(), 1 s, 0.2 s after the call.
    void PlayClickFx();
    void CleanFace();
    void PlayFxClick();

    [[nodiscard]] Engine::SkeletonAnimation* Anim() const { return anim; }
    // World positions of bodyFxPoints, read now.
    [[nodiscard]] std::vector<Engine::Vector3> Points() const;
    // Part id -> the skin name worn ("" = nothing shows).
    [[nodiscard]] const std::array<std::string, kParts>& Skins() const { return _skins; }
    // The combined skin of the last SetUpSkin, named "skin".
    [[nodiscard]] const Engine::Skin& MixAndMatchSkin() const { return _mixAndMatchSkin; }
    // The body-sparkle path (null until PlayClickFx first runs).
    [[nodiscard]] const Engine::TweenPtr& BodyFxTween() const { return _bodyFxTween; }

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::array<std::string, kParts> MakePose();
    // Takes the skeleton and its data from `anim`.
    void Link();
    // The part's skin when nothing is chosen for it.
    [[nodiscard]] std::string DefaultSkin(int part) const;
    [[nodiscard]] bool AllCarry(const char* marker, std::initializer_list<int> skipped) const;
    // Kills the running move, showing the body sparkle again if the move had hidden it.
    void StopMotion();

    std::array<std::string, kParts> _skins{};
    Engine::Skeleton* _skeleton = nullptr;
    std::shared_ptr<const Engine::SkeletonData> _skeletonData;
    Engine::Skin _mixAndMatchSkin{"skin"};
    Engine::TweenPtr _moveTween;
    Engine::TweenPtr _bodyFxTween;
    bool _linked = false;
    bool _fxHiddenByMove = false;
};

}  // namespace Controller
