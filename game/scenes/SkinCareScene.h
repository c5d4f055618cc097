// The skin-care pieces of the play scene, authored from the skin-care art table
// (Data::SkinCareArt, read at start-up): the tools' art and tips, the blemish spots, the dirt, foam and
// face-mask overlays with the dirty-hair records, the washing hands and soap bar, the panel icons
// and the scratch brushes. Everything on the face hangs on a "Head" anchor at the head bone's setup
// position: under the rig's object when the character has a rig (so it takes the rig's scale),
// else under the character at the doll's head bone.
//   Scenes::BuildSkinCare(world, {.manager = gm, .character = characterObj, .scratch = card,
//                                 .art = &Data::SkinCareArt::Shared()});
#pragma once
#include <string>
#include <vector>

#include "engine/loop/World.h"

namespace Engine {
class ScratchCard;
}
namespace Controller {
class GameManager;
}
namespace Data {
struct SkinCareArt;
}

namespace Scenes {

struct SkinCareDef {
    Controller::GameManager* manager = nullptr;  // its tools already made (sprites come from here)
    Engine::GameObject* character = nullptr;     // the character's object; the rig may hang below it
    Engine::ScratchCard* scratch = nullptr;      // the scratch surface, on its card renderer's object
    const Data::SkinCareArt* art = nullptr;      // the checked skin-care art table
};

// Fills the controller's skin-care fields and builds what they point to.
void BuildSkinCare(Engine::World& world, const SkinCareDef& def);

// The art whose pixels the scratch cards read (the overlays they scratch and their brushes): its
// masks and brushes count in the art's own pixels, so it is always loaded whole.
[[nodiscard]] std::vector<std::string> ScratchArt(const Data::SkinCareArt& art);

}  // namespace Scenes
