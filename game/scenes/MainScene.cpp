#include "engine/fx/FrameAnimator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/list/ListView.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/characters/Character.h"
#include "game/core/SceneKit.h"
#include "game/data/CharacterData.h"
#include "game/data/SkinCareArt.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/StepBar.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SkinCareScene.h"
#include "game/screens/UiGame.h"
#include "game/wardrobe/ItemCellView.h"
#include "game/wardrobe/ItemScroller.h"

namespace Scenes {
namespace {

Controller::MoveObjectWithMouse* MakeTool(Engine::World& world, const std::string& name, Engine::Transform* parent) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    obj->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 50;
    obj->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});  // resting: invisible
    auto* tool = obj->AddComponent<Controller::MoveObjectWithMouse>();
    Engine::GameObject* tip = world.CreateObject("Check", obj);
    auto* check = tip->AddComponent<Engine::CircleCollider2D>();
    check->radius = 0.15f;
    check->SetEnabled(false);
    tool->check = check;
    return tool;
}

// A one-shot burst of sparkles, played by code.
Engine::ParticleEffect* MakeSparkle(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                    Engine::Vector3 position, int count) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(position);
    auto* fx = obj->AddComponent<Engine::ParticleEffect>();
    fx->sprite = Kit::Art("ui/sparkle");
    fx->playOnAwake = false;
    fx->looping = false;
    fx->rate = 0.0f;
    fx->burstCount = count;
    fx->sortingOrder = 80;
    fx->startColor = Engine::Color::Hex(0xfff3a8);
    return fx;
}

}  // namespace

void BuildMain(Engine::World& world, Engine::Scene&) {
    Engine::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = Engine::Color::Hex(0xf6e7f0);
    camObj->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});

    Kit::MakeSprite(world, "Background", nullptr, "ui/play_bg", {0.0f, 0.0f, 0.0f}, -100, 120.0f);
    // The character. Her object is what the controller moves (local height -3 with the camera
    // zoomed in on the face, -1 zoomed out); the rig hangs below it, soles kRigY under it.
    constexpr float kRigScale = 0.85f;  // the rig is authored in reference pixels, 0.01 units each
    constexpr float kRigY = -5.1f;
    auto onRig = [&](float rigPixelsX, float rigPixelsY) {  // a point of the doll, as a local position
        return Engine::Vector3{rigPixelsX * 0.01f * kRigScale, kRigY + rigPixelsY * 0.01f * kRigScale, 0.0f};
    };
    Engine::GameObject* characterObj = world.CreateObject("Character");
    characterObj->GetTransform().SetLocalPosition({0.0f, -3.0f, 0.0f});
    auto* character = characterObj->AddComponent<Controller::Character>();
    Engine::GameObject* rigObj = world.CreateObject("Rig", characterObj);
    rigObj->GetTransform().SetLocalPosition({0.0f, kRigY, 0.0f});
    rigObj->GetTransform().SetLocalScale({kRigScale, kRigScale, 1.0f});
    auto* rig = rigObj->AddComponent<Engine::SkeletonAnimation>();
    rig->SetData(Controller::Character::DollRig());
    if (rig->AnimationState()) {
        rig->AnimationState()->SetDefaultMix(0.15f);
        rig->AnimationState()->SetAnimation("idle", true);
    }
    character->anim = rig;
    character->clickFx = MakeSparkle(world, "ClickFx", &characterObj->GetTransform(), onRig(0.0f, 1130.0f), 14);
    character->cleanFace = MakeSparkle(world, "CleanFace", &characterObj->GetTransform(), onRig(0.0f, 1100.0f), 20);
    character->cleanHair = MakeSparkle(world, "CleanHair", &characterObj->GetTransform(), onRig(0.0f, 1350.0f), 20);
    character->bodyFx = MakeSparkle(world, "BodyFx", &characterObj->GetTransform(), {}, 28);
    character->bodyFx->duration = 1.2f;  // a trail while it travels
    character->bodyFx->rate = 40.0f;
    character->bodyFx->burstCount = 6;
    // The body sparkle's path: up from her feet around the body to the top of her head.
    const Engine::Vector2 path[] = {{-160.0f, 150.0f}, {170.0f, 450.0f}, {-190.0f, 750.0f}, {180.0f, 1000.0f}, {0.0f, 1420.0f}};
    for (size_t i = 0; i < std::size(path); ++i) {
        Engine::GameObject* point = world.CreateObject("BodyFxPoint" + std::to_string(i), characterObj);
        point->GetTransform().SetLocalPosition(onRig(path[i].x, path[i].y));
        character->bodyFxPoints.push_back(&point->GetTransform());
    }
    Engine::GameObject* stay = world.CreateObject("StayPoint");
    stay->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    character->stayPoint = &stay->GetTransform();

    // The scratch surface first: its card reads the pointer before the controller asks about it.
    Engine::GameObject* surface = Kit::MakeSprite(world, "ScratchSurface", nullptr, "", {0.0f, 1.0f, 0.0f}, 20);
    auto* scratchSprite = surface->GetComponent<Engine::SpriteRenderer>();
    auto* scratch = surface->AddComponent<Engine::ScratchCard>();

    Engine::GameObject* tools = world.CreateObject("Tools");
    auto* gm = world.CreateObject("GameManager")->AddComponent<Controller::GameManager>();
    gm->character = character;
    gm->characterData = &Data::CharacterData::Shared();  // loaded and checked at start-up
    gm->cam = cam;
    gm->needle = MakeTool(world, "Needle", &tools->GetTransform());
    gm->cream = MakeTool(world, "Cream", &tools->GetTransform());
    gm->sponge = MakeTool(world, "Sponge", &tools->GetTransform());
    gm->brush = MakeTool(world, "Brush", &tools->GetTransform());
    gm->comb = MakeTool(world, "Comb", &tools->GetTransform());
    gm->scratchSprite = scratchSprite;
    gm->scratchMask = scratch;

    // The HUD.
    Engine::Canvas* canvas = Kit::MakeCanvas(world, "PlayCanvas", 0);
    Engine::Transform* root = &canvas->GetTransform();
    auto* hud = canvas->GetGameObject().AddComponent<UiPopup::UiGame>();

    Engine::UiImage* barPlate = Kit::MakeImage(world, "StepBar", root, "ui/step_bar",
                                               {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -60.0f}});
    auto* stepBar = barPlate->GetGameObject().AddComponent<Controller::StepBar>();
    stepBar->label = Kit::MakeText(world, "Label", &barPlate->GetTransform(), "", 56.0f, {.stretch = true});
    stepBar->progressBar = &stepBar->label->GetGameObject();
    Engine::UiText* completed = Kit::MakeText(world, "Completed", &barPlate->GetTransform(), "All dressed up!", 56.0f, {.stretch = true});
    completed->GetGameObject().SetActive(false);
    stepBar->completed = &completed->GetGameObject();
    gm->stepBar = stepBar;

    // The tool panel takes touches: a press on it never starts a tool.
    Engine::UiImage* skinCare = Kit::MakeImage(world, "SkinCare", root, "ui/btn_round",
                                               {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {40.0f, -240.0f}},
                                               /*raycastTarget=*/true);
    gm->skinCare = &skinCare->GetGameObject();
    gm->skinCareIcon = Kit::MakeImage(world, "SkinCareIcon", &skinCare->GetTransform(), "", {.size = {120.0f, 120.0f}});
    gm->skinCareIcon->SetEnabled(false);  // until a tool's icon is shown

    Engine::Button* skinNext = Kit::MakeButton(world, "SkinCareNextButton", root, "ui/btn_wide",
                                               {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 140.0f}},
                                               "NEXT", 72.0f);
    skinNext->onClick.Add("GameManager::OnSkinCareNextButton", [gm] { gm->OnSkinCareNextButton(); });
    skinNext->GetGameObject().SetActive(false);
    gm->skinCareNextButton = &skinNext->GetGameObject();

    Engine::Button* next = Kit::MakeButton(world, "NextStepButton", root, "ui/btn_round",
                                           {.anchor = {1.0f, 0.5f}, .position = {225.0f, 0.0f}});
    Kit::MakeImage(world, "Icon", &next->GetTransform(), "ui/icon_next", {});
    next->onClick.Add("GameManager::OnNextButton", [gm] { gm->OnNextButton(); });
    gm->nextStepButton = Engine::RectTransform::Of(next->GetGameObject());
    Engine::Button* previous = Kit::MakeButton(world, "PreviousStepButton", root, "ui/btn_round",
                                               {.anchor = {0.0f, 0.5f}, .position = {-225.0f, 0.0f}});
    Kit::MakeImage(world, "Icon", &previous->GetTransform(), "ui/icon_prev", {});
    previous->onClick.Add("GameManager::OnPreviousButton", [gm] { gm->OnPreviousButton(); });
    gm->previousStepButton = Engine::RectTransform::Of(previous->GetGameObject());

    Engine::UiImage* panel = Kit::MakeImage(world, "ScrollerParent", root, "ui/list_panel",
                                            {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, -790.0f}},
                                            /*raycastTarget=*/true);
    gm->scrollerParent = &panel->GetRectTransform();
    // The two lists of the panel: the items of a dressing step (rows of four) and the backgrounds.
    Engine::RectTransform* items = Kit::MakeRect(world, "ItemScroller", &panel->GetTransform(), {.stretch = true});
    Engine::RectTransform* itemList = Kit::MakeRect(world, "List", &items->GetTransform(), {.stretch = true});
    auto* itemView = itemList->GetGameObject().AddComponent<Engine::ListView>();
    itemView->padding = {.top = 40.0f, .bottom = 40.0f};
    auto* itemScroller = items->GetGameObject().AddComponent<ScrollView::ItemScroller>();
    itemScroller->scroller = itemView;
    itemScroller->rowTemplate = Engine::CellTemplate{"ItemRow", ScrollView::ItemCellView::Build};
    gm->itemScroller = itemScroller;
    Engine::RectTransform* bgs = Kit::MakeRect(world, "BackgroundScroller", &panel->GetTransform(), {.stretch = true});
    Engine::RectTransform* bgList = Kit::MakeRect(world, "List", &bgs->GetTransform(), {.stretch = true});
    auto* bgView = bgList->GetGameObject().AddComponent<Engine::ListView>();
    bgView->orientation = Engine::ListView::Orientation::Horizontal;
    bgView->padding = {.left = 30.0f, .right = 30.0f, .top = 80.0f, .bottom = 80.0f};
    auto* bgScroller = bgs->GetGameObject().AddComponent<ScrollView::BackgroundScroller>();
    bgScroller->scroller = bgView;
    bgScroller->cellTemplate = Engine::CellTemplate{"BgCell", ScrollView::BgCellView::Build};
    for (Engine::SpriteRenderer* r : world.FindObjectsOfType<Engine::SpriteRenderer>()) {
        if (r->GetGameObject().Name() == "Background") bgScroller->background = r;  // the backdrop behind her
    }
    bgScroller->backgroundPixelsPerUnit = 120.0f;  // the backdrop's scale: a full picture fills the view
    gm->bgScroller = bgScroller;
    bgs->GetGameObject().SetActive(false);

    Engine::UiImage* complete = Kit::MakeImage(world, "StepCompletePanel", root, "ui/complete_panel",
                                               {.position = {-2048.0f, 100.0f}});
    Kit::MakeText(world, "Label", &complete->GetTransform(), "Step complete!", 80.0f, {.size = {800.0f, 140.0f}});
    hud->stepCompletePanel = &complete->GetRectTransform();
    Engine::Button* okay = Kit::MakeButton(world, "OkayButton", root, "ui/btn_wide", {.position = {2048.0f, -300.0f}}, "OK", 72.0f);
    okay->onClick.Add("UiGame::OnOkayButton", [hud] { hud->OnOkayButton(); });
    okay->onClick.Add("GameManager::OnOkayButton", [gm] { gm->OnOkayButton(); });
    hud->okayButton = Engine::RectTransform::Of(okay->GetGameObject());
    gm->okayButton = &okay->GetGameObject();

    // The skin-care pieces: tools' art, blemish spots, overlays on the head, washing hands.
    BuildSkinCare(world, {.manager = gm, .character = characterObj, .scratch = scratch, .art = &Data::SkinCareArt::Shared()});
}

}  // namespace Scenes
