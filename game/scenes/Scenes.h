// The game's three scenes: the start-up scene (app root, loading overlay, UI camera, services),
// the home scene "UI" and the play scene "Main".
//   Scenes::RegisterAll(world);
//   world.Scenes().LoadScene(Scenes::kStartup);
#pragma once
#include <string>
#include <vector>

#include "engine/loop/World.h"

namespace Data {
class GalleryData;
}

namespace Scenes {

inline constexpr const char* kStartup = "Startup";
inline constexpr const char* kHome = "UI";
inline constexpr const char* kPlay = "Main";

// Registers the three scenes and wires the ports (WirePorts).
void RegisterAll(Engine::World& world);
// Wires every Core::Port through which a folder reaches one above it: the popup manager
// (Core::Popups), the photo capture (Data::CapturedPhotos) and the makeover controller
// (ScrollView::DressingHost). Harmless to repeat.
void WirePorts();

void BuildStartup(Engine::World& world, Engine::Scene& scene);
void BuildHome(Engine::World& world, Engine::Scene& scene);
void BuildMain(Engine::World& world, Engine::Scene& scene);
// The rewarded-video, consent and remote-configuration services of the start-up scene.
void BuildServices(Engine::World& world);
// The notice that tells the player when progress cannot be kept (start-up scene).
void BuildNotice(Engine::World& world);
// The art the play scene shows from its first frame that the home screen does not: the home
// screen has it decoded off the frame loop, so the play scene's build frame does not stall on it.
std::vector<std::string> PlaySceneArt();
// The art the home screen shows from its first frame: the start-up scene and the play scene have it
// decoded off the frame loop behind the loading overlay, for the change of scene that leads home.
std::vector<std::string> HomeSceneArt();

}  // namespace Scenes

namespace Scenes {

// The persistent popup manager with its heart bar and the popup template registry.
void BuildPopupManager(Engine::World& world);
// The photo store the loading overlay fills at start-up (none before the start-up scene is built).
Data::GalleryData* Photos();
// The gallery popup's template, made under `parent` (inactive until opened).
Engine::GameObject* GalleryPopup(Engine::World& world, Engine::Transform* parent);
// After the start-up scene is built: the popup registry holds every popup kind with its class;
// otherwise false and `error` names the first one missing or wrong.
bool CheckStartup(std::string& error);

}  // namespace Scenes
