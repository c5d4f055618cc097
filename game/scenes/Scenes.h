// The game's three scenes: the start-up scene (app root, loading overlay, UI camera, services),
// the home scene "UI" and the play scene "Main".
//   Scenes::RegisterAll(world);
//   world.Scenes().LoadScene(Scenes::kStartup);
#pragma once
#include "engine/loop/World.h"

namespace Scenes {

inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kHome = "UI";
inline constexpr const char* kPlay = "Main";

void RegisterAll(Engine::World& world);

void BuildStartup(Engine::World& world, Engine::Scene& scene);
void BuildHome(Engine::World& world, Engine::Scene& scene);
void BuildMain(Engine::World& world, Engine::Scene& scene);

}  // namespace Scenes

namespace UiPopup {
class UiComplete;
}

namespace Scenes {

// The completion popup's template, made under the popup manager on its first opening.
UiPopup::UiComplete* BuildCompletePopup(Engine::World& world, Engine::Transform* parent);

}  // namespace Scenes
