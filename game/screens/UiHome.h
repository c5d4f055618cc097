// The home screen: every doll made over so far and the next one, in a snapping carousel over the
// animated stand; the play, gallery, settings and shop buttons. Made anew at every home visit.
//   home->characterTemplate = [](World& w, Transform* parent) { ... };   // one doll's panel
//   // Start: resumes the music (per the Music setting) and fills the carousel with 0 .. Level.
// While a drag moves the panels the stand plays "down" once and every doll goes down; when a
// panel settles the stand plays "up" once and only the centred doll rises to `f`. Only the
// centred doll's button is interactable.
// Every doll 0 .. Level has her slot in the carousel, but only the dolls in and next to the view
// have a panel: a handful made from characterTemplate and handed from doll to doll as the row
// moves, each dressed from the store when she takes one (her starting look given then, the
// first time she is ever shown). A doll taking a panel stands where she would by now had she
// had one all along: raised, lowered, or on her way.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/object/Component.h"
#include "engine/tween/Ease.h"

namespace Engine {
class Carousel;
class RectTransform;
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
    // Fills the carousel with dolls 0 .. Level, centres doll Level and calls OnCentered. The
    // starting looks of the dolls it shows first land in one commit.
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

    // The dolls in the carousel: 0 .. Level, each reachable by swiping.
    [[nodiscard]] int DollCount() const;
    // The dolls that have a panel now, in carousel order (ascending CharacterId).
    [[nodiscard]] std::vector<Controller::HomeCharacter*> Characters() const;
    // Doll `id` when she has a panel now, else none.
    [[nodiscard]] Controller::HomeCharacter* Character(int id) const;

private:
    // A doll without a panel still on her way up or down: from `from` at time t0 (seconds) to
    // `to`, linearly over `seconds`.
    struct Moving {
        int id = 0;
        float from = 0.0f, to = 0.0f;
        double t0 = 0.0;
        float seconds = 0.0f;
    };
    void Bind(Engine::RectTransform& panel, int id);
    void Release(Engine::RectTransform& panel, int id);
    // Every doll rises (the one raised, -1 for none) or goes down, as Center tells those with a
    // panel; those without one keep their way in _moving.
    void MoveDolls(int raised);
    // Where doll `id` stands at time `now` (seconds), panel or not, and where she is going.
    [[nodiscard]] float HeightOf(int id, double now) const;
    [[nodiscard]] float Destination(int id) const;
    void ForgetArrived(double now);

    int _centred = -1;        // the panel centred at the last OnCentered, whose button is live
    int _raised = -1;         // the doll the last move sent up, -1 after all went down
    float _raisedTo = 0.0f;   // the height she was sent to
    std::vector<Moving> _moving;
};

}  // namespace UiPopup
