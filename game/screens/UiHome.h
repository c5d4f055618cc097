// The home screen: every doll made over so far and the next one, in a snapping carousel over the
// animated stand; the play, gallery, settings and shop buttons. Made anew at every home visit.
//   home->characterTemplate = [](World& w, Transform* parent) { ... };   // one doll's panel
//   // Start: resumes the music (per the Music setting) and fills the carousel with 0 .. Level.
// While a drag moves the panels the stand plays "down" once and every doll goes down; when a
// panel settles the stand plays "up" once and only the centred doll rises to `f`. Only the
// centred doll's button is interactable.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/object/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Carousel;
class SkeletonData;
class SkeletonGraphic;
}  // namespace Engine
namespace Controller {
class HomeCharacter;
}

namespace UiPopup {

class UiHome : public Engine::Component {
public:
    // The key in the window (and the script's `key F2`) that runs TestArea.
    static constexpr const char* kTestAreaKey = "F2";

    Engine::Prefab characterTemplate;          // one doll's panel with its HomeCharacter
    Engine::Carousel* scrollSnap = nullptr;
    Engine::SkeletonGraphic* stand = nullptr;  // animations "up" and "down" on track 0
    float f = -120.0f;                         // local y of the centred doll, reference pixels
    float duration = 0.35f;                    // seconds of each rise or fall
    Engine::Ease ease = Engine::Ease::OutQuad; // handed to the dolls, who move linearly anyway
    int SimIdx = 0;                            // the simulated phone TestArea shows

    // The stand rig (assets/rigs/stand.json), shared by every visit. LoadStand is for start-up:
    // false and why (file and entry) when it cannot be loaded or lacks "up" or "down". StandRig()
    // loads it on first use when start-up did not (null, with an error line, when bad).
    static bool LoadStand(std::string& error);
    [[nodiscard]] static const std::shared_ptr<const Engine::SkeletonData>& StandRig();

    void Start() override;
    void Update() override;
    // Fills the carousel with dolls 0 .. Level, centres doll Level and calls OnCentered.
    void LoadCharacter();
    // A panel came to rest: only its button is interactable; the stand rises with its doll.
    void OnCentered();
    // Panels move: while the finger drags them, the stand goes down with every doll.
    void Centering();

    void OnPlayButton();
    void OnGalleryButton();
    void OnSettingButton();
    void OnShopButton();
    // Developer aid: the safe-area fitter simulates the next known phone (wrapping to none).
    void TestArea();

    [[nodiscard]] const std::vector<Controller::HomeCharacter*>& Characters() const { return _characters; }

private:
    std::vector<Controller::HomeCharacter*> _characters;
};

}  // namespace UiPopup
