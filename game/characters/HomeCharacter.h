// One doll standing in the home screen's carousel: the doll rig drawn inside the UI, dressed from
// her stored items. The first time she is shown she gets one of five starting looks, stored at
// once as her worn and first-time items. A tap on her panel starts the makeover when she is the
// character to play; the home screen raises her when her panel is centred and lowers her otherwise.
//   auto* doll = panel->GetComponent<HomeCharacter>();
//   doll->CharacterId = 3;
//   doll->LoadData();
//   doll->Center(true, -120.0f, 0.35f, Engine::Ease::OutBack);   // linear whatever the ease
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/skeleton/Skin.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/characters/Dressing.h"

namespace Engine {
class SkeletonData;
class Skeleton;
class SkeletonGraphic;
}  // namespace Engine

namespace Controller {

class HomeCharacter : public Engine::Component {
public:
    static constexpr int kParts = Data::CharacterData::kParts;
    // The local height of a lowered doll, reference pixels.
    static constexpr float kDownY = -250.0f;

    Engine::SkeletonGraphic* anim = nullptr;  // the UI-drawn rig; its rect moves up and down
    int CharacterId = 0;                      // set by the home screen before LoadData

    // Gives a new character her starting look, then dresses the rig from the store.
    void LoadData();
    // As the play-scene rig, but only the bottom half of the one-piece rule: after the bottom is
    // set, a one-piece top hides it. Rebuilds at once when loadImmediately.
    void SetData(int skinId, const std::string& skin, bool loadImmediately);
    // Builds "skin" from "body/body" and the worn entries, sets it, resets the slots to their
    // setup pose and applies the animation state once.
    void SetUpSkin();
    // The panel's tap: the play scene opens when she is the character to play (CharacterId >= Level).
    void OnClickButton();
    // Moves anim's rect to local y `f` (center) or kDownY over `duration` seconds, always linear:
    // `ease` does not change the motion. A new call does not stop the previous movement.
    void Center(bool center, float f, float duration, Engine::Ease ease);
    // Stops her movement and puts anim's rect at local y `y` at once (a doll taking a panel of
    // the carousel, where she would stand by now).
    void SetHeight(float y);
    // The local y of anim's rect now (kDownY without a rig).
    [[nodiscard]] float Height() const;

    // Part id -> the skin name worn ("" = nothing shows).
    [[nodiscard]] const Dressing::Skins& Skins() const { return skins; }
    [[nodiscard]] const Engine::Skin& MixAndMatchSkin() const { return _mixAndMatchSkin; }
    [[nodiscard]] const Engine::TweenPtr& MoveTween() const { return _moveTween; }
    // The art her look is drawn with, read from the store without giving a starting look (a doll
    // not shown yet: every starting look's), so that it can be decoded before she is shown.
    [[nodiscard]] static std::vector<std::string> LookArt(int characterId, const Engine::SkeletonData& rig);
    // The five starting looks: item ids by part id, set for eyes, hair, top and bottom only.
    [[nodiscard]] static const std::array<std::string, kParts>& SkinRnd(int index);

    void Awake() override;
    void OnDisable() override;

private:
    void Link();
    // Her look from the store, on top of starting look `given` when she was just given one (-1: none).
    static Dressing::Skins Look(int characterId, int given);
    // Sets part `skinId` of `look` to stored item `skin` ("" = her default for it).
    static void Put(Dressing::Skins& look, int characterId, int skinId, const std::string& skin);

    Engine::Skeleton* _skeleton = nullptr;
    std::shared_ptr<const Engine::SkeletonData> _skeletonData;
    Engine::Skin _mixAndMatchSkin{"skin"};
    Engine::TweenPtr _moveTween;
    Dressing::Skins skins{};
};

}  // namespace Controller
