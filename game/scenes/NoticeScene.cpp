// The notice that tells the player when progress cannot be kept: a panel near the top of every
// screen, above the popups and the overlays, that never takes a touch.
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/screens/UiNotice.h"

namespace Scenes {

namespace {
constexpr int kNoticeOrder = 400;  // above the loading overlay, the videos and the consent form
}  // namespace

void BuildNotice(Engine::World& world) {
    Engine::Canvas* canvas = Kit::MakeCanvas(world, "UiNotice", kNoticeOrder);
    auto* notice = canvas->GetGameObject().AddComponent<UiPopup::UiNotice>();
    Engine::UiImage* panel = Kit::MakeImage(world, "Panel", &canvas->GetTransform(), "",
                                            {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -330.0f},
                                             .size = {960.0f, 250.0f}});
    panel->sprite = Kit::SlicedArt("ui/panel", 60.0f, 60.0f);
    panel->type = Engine::UiImage::Type::Sliced;
    notice->group = panel->GetGameObject().AddComponent<Engine::CanvasGroup>();
    notice->group->alpha = 0.0f;
    notice->group->interactable = false;
    notice->group->blocksRaycasts = false;
    notice->text = Kit::MakeText(world, "Text", &panel->GetTransform(), "", 46.0f, {.stretch = true},
                                 Engine::Color::Hex(0x5a3550));
    notice->text->GetRectTransform().Stretch(56.0f, 36.0f, 56.0f, 36.0f);
}

}  // namespace Scenes
