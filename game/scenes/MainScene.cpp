#include <algorithm>

#include "engine/fx/FrameAnimator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/list/ListView.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchCard.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Character.h"
#include "game/characters/RigLayout.h"
#include "game/core/SceneKit.h"
#include "game/core/ScreenShape.h"
#include "game/core/Strings.h"
#include "game/data/CharacterData.h"
#include "game/data/SkinCareArt.h"
#include "game/makeover/FaceDot.h"
#include "game/makeover/GameManager.h"
#include "game/makeover/MoveObjectWithMouse.h"
#include "game/makeover/StepBar.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/SkinCareScene.h"
#include "game/screens/UiButton.h"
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


// A looping stream of particles that plays whenever its object is switched on; off at first.
Engine::ParticleEffect* MakeStream(Engine::World& world, const std::string& name, Engine::Transform* parent,
                                   Engine::Vector3 position, const std::string& art, int sortingOrder) {
    Engine::GameObject* obj = world.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(position);
    auto* fx = obj->AddComponent<Engine::ParticleEffect>();
    fx->sprite = Kit::Art(art);
    fx->sortingOrder = sortingOrder;
    fx->playOnAwake = true;
    fx->looping = true;
    obj->SetActive(false);
    return fx;
}

// The ground line of the scene's own picture (ui/play_bg): where her soles stand in front of its
// tiles in the dressing steps, picture pixels from its top.
constexpr float kPlayGround = 1212.0f;

// The list panel: its height on a 9:16 screen, the height of its art (a taller screen shows more
// of it), the rim above the tray the cells sit in, and the pivot that puts its bottom on the
// screen's bottom edge at the controller's anchored y of 150.
constexpr float kPanelHeight = 680.0f;     // reference pixels
constexpr float kPanelArtHeight = 930.0f;  // down at anchored y -790 its top is still below the screen
constexpr float kPanelRim = 162.0f;        // the transparent shadow above the drawer and its rim
constexpr float kPanelUp = 150.0f;         // the controller's anchored y with the panel up
constexpr float kPanelPivotY = kPanelUp / kPanelHeight;

// A recycling list filling the panel's tray. The list's own rect takes presses (it is drawn
// clear), so a finger put down between two cells still drags the list.
Engine::ListView* MakeListIn(Engine::World& world, Engine::Transform* parent) {
    Engine::RectTransform* rect = Kit::MakeRect(world, "List", parent, {.stretch = true});
    rect->SetOffsetMax({0.0f, -kPanelRim});
    auto* catcher = rect->GetGameObject().AddComponent<Engine::UiImage>();
    catcher->color = Engine::Color::White().WithAlpha(0.0f);
    catcher->raycastTarget = true;
    return rect->GetGameObject().AddComponent<Engine::ListView>();
}

// The HUD's effects: one drifting field per background effect index (behind the character, over
// the picture), the five themed-set streams around her, and the heart and firework bursts over
// every popup.
void BuildHudEffects(Engine::World& world, UiPopup::UiGame* hud, Engine::GameObject* characterObj, Engine::Vector3 body) {
    Engine::Transform* fxRoot = &world.CreateObject("BgFx")->GetTransform();
    constexpr int kBehindHer = -50;
    auto falling = [&](const std::string& name, const std::string& art, float size, float speed) {
        Engine::ParticleEffect* fx = MakeStream(world, name, fxRoot, {0.0f, 4.0f, 0.0f}, art, kBehindHer);
        fx->rate = 12.0f;
        fx->radius = 6.5f;
        fx->lifetime = {5.0f, 7.0f};
        fx->startSpeed = {speed * 0.7f, speed};
        fx->direction = 265.0f;
        fx->spreadAngle = 30.0f;
        fx->startSize = {size * 0.6f, size};
        fx->startRotation = {0.0f, 360.0f};
        fx->angularSpeed = {-60.0f, 60.0f};
        fx->fadeOut = true;
        return fx;
    };
    falling("Garden", "fx/petal", 0.45f, 1.4f);
    Engine::ParticleEffect* beach = MakeStream(world, "Beach", fxRoot, {0.0f, 3.0f, 0.0f}, "fx/glint", kBehindHer);
    beach->rate = 10.0f;
    beach->radius = 5.5f;
    beach->lifetime = {1.2f, 2.0f};
    beach->startSpeed = {0.05f, 0.2f};
    beach->startSize = {0.6f, 1.0f};
    beach->endSizeFactor = 0.2f;
    beach->startColor = Engine::Color::Hex(0xffe27a);  // warm glints, seen on the sky and the sea
    Engine::ParticleEffect* sea = MakeStream(world, "Sea", fxRoot, {0.0f, -6.0f, 0.0f}, "fx/bubble", kBehindHer);
    sea->rate = 6.0f;
    sea->radius = 5.0f;
    sea->lifetime = {5.0f, 7.0f};
    sea->startSpeed = {1.2f, 2.0f};
    sea->direction = 90.0f;
    sea->spreadAngle = 20.0f;
    sea->startSize = {0.2f, 0.5f};
    sea->endSizeFactor = 1.4f;
    falling("Snow", "fx/snowflake", 0.4f, 1.0f);
    Engine::ParticleEffect* castle = MakeStream(world, "Castle", fxRoot, {0.0f, 2.0f, 0.0f}, "fx/gold_star", kBehindHer);
    castle->rate = 8.0f;
    castle->radius = 6.0f;
    castle->lifetime = {1.5f, 2.5f};
    castle->startSpeed = {0.1f, 0.3f};
    castle->startSize = {0.3f, 0.55f};
    castle->endSizeFactor = 0.3f;
    castle->angularSpeed = {-90.0f, 90.0f};
    for (const char* name : {"Garden", "Beach", "Sea", "Snow", "Castle"}) hud->bgFx.push_back(fxRoot->Owner().FindChild(name));

    // The themed sets, by set number: their emblem floating up around her.
    Engine::Transform* her = &characterObj->GetTransform();
    const char* emblems[] = {"fx/set_strawberry", "fx/set_sun", "fx/set_shell", "fx/set_flake", "fx/set_crown"};
    for (int i = 0; i < 5; ++i) {
        Engine::ParticleEffect* fx = MakeStream(world, "SetFx" + std::to_string(i + 1), her, body, emblems[i], 70);
        fx->rate = 5.0f;
        fx->radius = 2.6f;
        fx->lifetime = {2.0f, 3.0f};
        fx->startSpeed = {0.4f, 0.8f};
        fx->direction = 90.0f;
        fx->spreadAngle = 40.0f;
        fx->startSize = {0.35f, 0.55f};
        fx->angularSpeed = {-40.0f, 40.0f};
        hud->setFx.push_back(fx);
    }

    // Over the popups (their canvas draws at 50): hearts from the counter, fireworks after the photo.
    Engine::Canvas* overlay = Kit::MakeCanvas(world, "FxCanvas", 60, &hud->GetTransform());
    Engine::GameObject* iconObj = &Kit::MakeRect(world, "FxIcon", &overlay->GetTransform(), {.position = {0.0f, 60.0f}})->GetGameObject();
    auto* icon = iconObj->AddComponent<Engine::ParticleEffect>();
    icon->sprite = Kit::Art("fx/heart_particle");
    icon->playOnAwake = false;
    icon->looping = false;
    icon->rate = 0.0f;
    icon->burstCount = 24;
    icon->lifetime = {0.8f, 1.2f};
    icon->startSpeed = {500.0f, 900.0f};
    icon->gravity = {0.0f, -900.0f};
    icon->startSize = {50.0f, 80.0f};
    icon->endSizeFactor = 0.5f;
    icon->angularSpeed = {-120.0f, 120.0f};
    iconObj->SetActive(false);
    hud->fxIcon = icon;
    // The firework bursts in the sky above her head, not on her face.
    Engine::GameObject* fireObj =
        &Kit::MakeRect(world, "FxFirework", &overlay->GetTransform(), {.anchor = {0.5f, 1.0f}, .position = {0.0f, -240.0f}})
             ->GetGameObject();
    auto* firework = fireObj->AddComponent<Engine::ParticleEffect>();
    firework->sprite = Kit::Art("fx/firework_spark");
    firework->playOnAwake = false;
    firework->looping = false;
    firework->rate = 0.0f;
    firework->burstCount = 60;
    firework->radius = 40.0f;
    firework->lifetime = {1.0f, 1.6f};
    firework->startSpeed = {300.0f, 800.0f};
    firework->gravity = {0.0f, -400.0f};
    firework->startSize = {30.0f, 60.0f};
    firework->endSizeFactor = 0.3f;
    firework->startColor = Engine::Color::Hex(0xffc93d);  // golden sparks, seen on light and dark pictures
    hud->fxFirework = firework;
}

}  // namespace

std::vector<std::string> PlaySceneArt() {
    std::vector<std::string> art{"ui/play_bg", "ui/step_bar", "ui/list_panel", "ui/panel", "ui/panel_pink"};
    // The doll's own body parts (what it wears the home screen shows already).
    if (const auto& rig = Controller::Character::DollRig()) {
        for (const Engine::Attachment& a : rig->Attachments()) {
            if (a.sprite.starts_with("doll/")) art.push_back(a.sprite);
        }
    }
    const Data::SkinCareArt& care = Data::SkinCareArt::Shared();
    using Picture = Data::SkinCareArt::Picture;
    const std::initializer_list<const Picture*> pictures{
        &care.needle,    &care.cream,     &care.sponge,    &care.brush,          &care.comb,
        &care.dotCircle, &care.dotCream,  &care.dotAcne,   &care.dotBorder,      &care.dotFill,
        &care.dirtyFace, &care.foam,      &care.faceMask,  &care.soapBackground, &care.soapIcon,
        &care.soapFill,  &care.spongeBrush, &care.stickMaskBrush, &care.combBrush};
    for (const Picture* picture : pictures) art.push_back(picture->art);
    for (const auto& hair : care.dirtyHairs) art.push_back(hair.art);
    art.insert(art.end(), care.handFrames.begin(), care.handFrames.end());
    art.insert(art.end(), care.icons.begin(), care.icons.end());
    return art;
}

void BuildMain(Engine::World& world, Engine::Scene&) {
    Engine::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Engine::Camera>();
    cam->orthographicSize = 8.0f;
    cam->backgroundColor = Engine::Color::Hex(0xf6e7f0);
    camObj->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});

    auto* bgSprite = Kit::MakeSprite(world, "Background", nullptr, "ui/play_bg", {0.0f, 0.0f, 0.0f}, -100, 120.0f)
                         ->GetComponent<Engine::SpriteRenderer>();
    // The character. Her object is what the controller moves (local height -3 with the camera
    // zoomed in on the face, -1 zoomed out); the rig hangs below it, soles `y` under it, at a
    // scale that depends on the half of the makeover (RigLayout). Skin care, with the list panel
    // down, shows a large face; the dressing places are chosen so that, above the list panel, the
    // zoomed-in camera shows her from the hair's ends to its top and the zoomed-out one shows her
    // whole below the step strip. The rig is authored in reference pixels, 0.01 units each.
    constexpr Controller::RigLayout::Place kSkinCare{.scale = 0.85f, .y = -5.1f};
    constexpr Controller::RigLayout::Place kDressing{.scale = 0.56f, .y = -1.1f};
    // A point of the doll, as a local position of her object, in one of the two places.
    auto onRig = [](const Controller::RigLayout::Place& place, float rigPixelsX, float rigPixelsY) {
        return Engine::Vector3{rigPixelsX * 0.01f * place.scale, place.y + rigPixelsY * 0.01f * place.scale, 0.0f};
    };
    Engine::GameObject* characterObj = world.CreateObject("Character");
    characterObj->GetTransform().SetLocalPosition({0.0f, -3.0f, 0.0f});
    auto* character = characterObj->AddComponent<Controller::Character>();
    Engine::GameObject* rigObj = world.CreateObject("Rig", characterObj);
    // Built in the skin-care place: the skin-care pieces are laid out on her head as it is now.
    rigObj->GetTransform().SetLocalPosition({0.0f, kSkinCare.y, 0.0f});
    rigObj->GetTransform().SetLocalScale({kSkinCare.scale, kSkinCare.scale, 1.0f});
    auto* layout = characterObj->AddComponent<Controller::RigLayout>();
    layout->rig = &rigObj->GetTransform();
    layout->skinCare = kSkinCare;
    layout->dressing = kDressing;
    layout->standingHeight = -1.0f;  // the controller's zoomed-out move
    auto* rig = rigObj->AddComponent<Engine::SkeletonAnimation>();
    rig->SetData(Controller::Character::DollRig());
    if (rig->AnimationState()) {
        rig->AnimationState()->SetDefaultMix(0.15f);
        rig->AnimationState()->SetAnimation("idle", true);
    }
    character->anim = rig;
    character->clickFx = MakeSparkle(world, "ClickFx", &characterObj->GetTransform(), onRig(kDressing, 0.0f, 1130.0f), 14);
    character->cleanFace = MakeSparkle(world, "CleanFace", &characterObj->GetTransform(), onRig(kSkinCare, 0.0f, 1100.0f), 20);
    character->cleanHair = MakeSparkle(world, "CleanHair", &characterObj->GetTransform(), onRig(kSkinCare, 0.0f, 1350.0f), 20);
    character->bodyFx = MakeSparkle(world, "BodyFx", &characterObj->GetTransform(), {}, 28);
    character->bodyFx->duration = 1.2f;  // a trail while it travels
    character->bodyFx->rate = 40.0f;
    character->bodyFx->burstCount = 6;
    // The body sparkle's path: up from her feet around the body to the top of her head.
    const Engine::Vector2 path[] = {{-160.0f, 150.0f}, {170.0f, 450.0f}, {-190.0f, 750.0f}, {180.0f, 1000.0f}, {0.0f, 1420.0f}};
    for (size_t i = 0; i < std::size(path); ++i) {
        Engine::GameObject* point = world.CreateObject("BodyFxPoint" + std::to_string(i), characterObj);
        point->GetTransform().SetLocalPosition(onRig(kDressing, path[i].x, path[i].y));
        character->bodyFxPoints.push_back(&point->GetTransform());
    }
    // Her whole look above the background list, on the shown picture's ground (RigLayout keeps it there).
    Engine::GameObject* stay = world.CreateObject("StayPoint");
    stay->GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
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
    // The controls keep clear of the screen's cut-outs; the list panel reaches the bottom edge.
    Engine::Transform* safe = &Kit::MakeSafeArea(world, root)->GetTransform();

    hud->background = bgSprite;
    hud->backgroundPixelsPerUnit = 120.0f;  // a full picture fills the view
    hud->ground = kPlayGround;

    Engine::Button* setting = Kit::MakeButtonOf<UiPopup::UiButton>(world, "SettingButton", safe, "ui/btn_round",
                                              {.anchor = {1.0f, 1.0f}, .pivot = {1.0f, 1.0f}, .position = {-24.0f, -44.0f},
                                               .size = {160.0f, 160.0f}});
    Kit::MakeImage(world, "Icon", &setting->GetTransform(), "ui/icon_settings", {.size = {104.0f, 104.0f}});
    setting->onClick.Add("UiGame::OnSettingButton", [hud] { hud->OnSettingButton(); });
    hud->settingButton = setting;

    // The step strip: the bar's plate with the recycling list of step cells inside, and the
    // completed plate that replaces both once the dressing is over.
    Engine::RectTransform* barRoot = Kit::MakeRect(world, "StepBar", safe,
                                                   {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {20.0f, -50.0f},
                                                    .size = {870.0f, 150.0f}});
    auto* stepBar = barRoot->GetGameObject().AddComponent<Controller::StepBar>();
    Engine::UiImage* barPlate = Kit::MakeImage(world, "ProgressBar", &barRoot->GetTransform(), "", {.stretch = true});
    barPlate->sprite = Kit::SlicedArt("ui/step_bar", 75.0f, 0.0f);
    barPlate->type = Engine::UiImage::Type::Sliced;
    Engine::RectTransform* stepList = Kit::MakeRect(world, "List", &barRoot->GetTransform(), {.size = {812.0f, 130.0f}});
    auto* stepView = stepList->GetGameObject().AddComponent<Engine::ListView>();
    stepView->orientation = Engine::ListView::Orientation::Horizontal;
    stepBar->scroller = stepView;
    stepBar->cellTemplate = Engine::CellTemplate{"StepCell", Controller::StepCellView::Build};
    stepBar->cellSize = 116.0f;
    for (int step = 0; step <= 20; ++step) {
        const std::string n = (step < 10 ? "0" : "") + std::to_string(step);
        stepBar->iconNormal.push_back(Kit::Art("steps/normal_" + n));
        stepBar->iconProgress.push_back(Kit::Art("steps/progress_" + n));
    }
    stepBar->iconDone = Kit::Art("ui/step_done");
    stepBar->imgBlue = Kit::Art("ui/step_cell_blue");
    stepBar->imgYellow = Kit::Art("ui/step_cell_yellow");
    stepBar->progressBar = &barPlate->GetGameObject();
    Engine::UiImage* completed = Kit::MakeImage(world, "Completed", &barRoot->GetTransform(), "ui/steps_completed", {});
    // The label stays clear of the stars at the plate's ends.
    Engine::UiText* completedLabel = Kit::MakeText(world, "Label", &completed->GetTransform(), Core::Tr("hud.all_dressed"), 50.0f,
                                                   {.position = {0.0f, 4.0f}, .size = {540.0f, 100.0f}}, Engine::Color::White());
    completedLabel->outlineWidth = 4.0f;
    completedLabel->outlineColor = Engine::Color::Hex(0xb03a6e);
    completed->GetGameObject().SetActive(false);
    stepBar->completed = &completed->GetGameObject();
    gm->stepBar = stepBar;

    // The tool panel takes touches: a press on it never starts a tool.
    Engine::UiImage* skinCare = Kit::MakeImage(world, "SkinCare", safe, "ui/btn_round",
                                               {.anchor = {0.0f, 1.0f}, .pivot = {0.0f, 1.0f}, .position = {40.0f, -240.0f}},
                                               /*raycastTarget=*/true);
    gm->skinCare = &skinCare->GetGameObject();
    gm->skinCareIcon = Kit::MakeImage(world, "SkinCareIcon", &skinCare->GetTransform(), "", {.size = {120.0f, 120.0f}});
    gm->skinCareIcon->SetEnabled(false);  // until a tool's icon is shown

    Engine::Button* skinNext = Kit::MakeButtonOf<UiPopup::UiButton>(world, "SkinCareNextButton", safe, "ui/btn_wide",
                                               {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {0.0f, 140.0f}},
                                               Core::Tr("hud.next"), 72.0f);
    skinNext->onClick.Add("GameManager::OnSkinCareNextButton", [gm] { gm->OnSkinCareNextButton(); });
    skinNext->GetGameObject().SetActive(false);
    gm->skinCareNextButton = &skinNext->GetGameObject();

    Engine::Button* next = Kit::MakeButtonOf<UiPopup::UiButton>(world, "NextStepButton", safe, "ui/btn_round",
                                           {.anchor = {1.0f, 0.5f}, .position = {225.0f, 0.0f}});
    Kit::MakeImage(world, "Icon", &next->GetTransform(), "ui/icon_next", {});
    next->onClick.Add("GameManager::OnNextButton", [gm] { gm->OnNextButton(); });
    gm->nextStepButton = Engine::RectTransform::Of(next->GetGameObject());
    Engine::Button* previous = Kit::MakeButtonOf<UiPopup::UiButton>(world, "PreviousStepButton", safe, "ui/btn_round",
                                               {.anchor = {0.0f, 0.5f}, .position = {-225.0f, 0.0f}});
    Kit::MakeImage(world, "Icon", &previous->GetTransform(), "ui/icon_prev", {});
    previous->onClick.Add("GameManager::OnPreviousButton", [gm] { gm->OnPreviousButton(); });
    gm->previousStepButton = Engine::RectTransform::Of(previous->GetGameObject());

    // The list panel reaches the bottom edge when the controller has it up (anchored y 150): its
    // pivot sits 150 px above its bottom. Down (anchored y -790) it is wholly below the screen. It
    // takes touches over its whole rect; its art is drawn by a child, which shows as much of the
    // tall panel art as the panel is tall.
    Engine::UiImage* panel = Kit::MakeImage(world, "ScrollerParent", root, "",
                                            {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, kPanelPivotY}, .position = {0.0f, -790.0f},
                                             .size = {1080.0f, kPanelHeight}},
                                            /*raycastTarget=*/true);
    panel->color = Engine::Color::White().WithAlpha(0.0f);
    Engine::UiImage* panelArt = Kit::MakeImage(world, "Art", &panel->GetTransform(), "ui/list_panel",
                                               {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}});
    panelArt->type = Engine::UiImage::Type::Filled;
    panelArt->fillMethod = Engine::UiImage::FillMethod::Vertical;
    panelArt->fillOrigin = Engine::UiImage::FillOrigin::End;
    panelArt->fillAmount = kPanelHeight / kPanelArtHeight;
    gm->scrollerParent = &panel->GetRectTransform();
    // The two lists of the panel, in its tray below the rim: the items of a dressing step (rows of
    // four) and the backgrounds.
    Engine::RectTransform* items = Kit::MakeRect(world, "ItemScroller", &panel->GetTransform(), {.stretch = true});
    Engine::ListView* itemView = MakeListIn(world, &items->GetTransform());
    itemView->padding = {.top = 14.0f, .bottom = 40.0f};
    auto* itemScroller = items->GetGameObject().AddComponent<ScrollView::ItemScroller>();
    itemScroller->scroller = itemView;
    itemScroller->rowTemplate = Engine::CellTemplate{"ItemRow", ScrollView::ItemCellView::Build};
    gm->itemScroller = itemScroller;
    Engine::RectTransform* bgs = Kit::MakeRect(world, "BackgroundScroller", &panel->GetTransform(), {.stretch = true});
    Engine::ListView* bgView = MakeListIn(world, &bgs->GetTransform());
    bgView->orientation = Engine::ListView::Orientation::Horizontal;
    bgView->padding = {.left = 30.0f, .right = 30.0f, .top = 14.0f, .bottom = 14.0f};
    auto* bgScroller = bgs->GetGameObject().AddComponent<ScrollView::BackgroundScroller>();
    bgScroller->scroller = bgView;
    bgScroller->cellTemplate = Engine::CellTemplate{"BgCell", ScrollView::BgCellView::Build};
    gm->bgScroller = bgScroller;
    bgs->GetGameObject().SetActive(false);
    // A taller screen gives the panel 3/8 of its extra height (the doll, shown by a camera of a
    // fixed height, grows into the rest, and keeps the gap above the panel she has on a 9:16
    // screen); never more than its art, so that down it still hides below the screen. The lists
    // keep clear of the bottom cut-outs.
    auto* shape = canvas->GetGameObject().AddComponent<Core::ScreenShape>();
    shape->onChanged = [panel = &panel->GetRectTransform(), panelArt, items, bgs](const Core::ScreenShape::Info& screen) {
        const float h = kPanelHeight + std::min(kPanelArtHeight - kPanelHeight, screen.Extra() * 0.375f);
        panel->SetPivot({0.5f, kPanelUp / h});
        panel->SetSizeDelta({1080.0f, h});
        panelArt->fillAmount = h / kPanelArtHeight;
        for (Engine::RectTransform* list : {items, bgs}) list->SetOffsetMin({0.0f, screen.bottom});
    };

    safe = &Kit::MakeSafeArea(world, root)->GetTransform();  // over the list panel
    // The step-complete panel comes in low, under her feet, so that the clean face after skin care
    // and the finished outfit after dressing stay in view above it: the title on its ribbon, what
    // was done and what comes next on its card, the okay button over the card's lower edge.
    Engine::UiImage* complete = Kit::MakeImage(world, "StepCompletePanel", safe, "ui/complete_panel",
                                               {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f}, .position = {-2048.0f, 170.0f}});
    Engine::UiText* ribbon = Kit::MakeText(world, "Title", &complete->GetTransform(), Core::Tr("hud.step_complete"), 64.0f,
                                           {.position = {0.0f, 122.0f}, .size = {560.0f, 96.0f}}, Engine::Color::White());
    ribbon->outlineWidth = 4.0f;
    ribbon->outlineColor = Engine::Color::Hex(0xb03a6e);
    hud->stepCompleteText = Kit::MakeText(world, "Label", &complete->GetTransform(), "", 56.0f,
                                          {.position = {0.0f, -70.0f}, .size = {680.0f, 150.0f}});
    hud->stepCompleteBanner = &complete->GetRectTransform();
    Engine::Button* okay = Kit::MakeButtonOf<UiPopup::UiButton>(world, "OkayButton", safe, "ui/btn_wide",
                                                                {.anchor = {0.5f, 0.0f}, .position = {2048.0f, 170.0f}}, Core::Tr("hud.ok"), 72.0f);
    okay->onClick.Add("UiGame::OnOkayButton", [hud] { hud->OnOkayButton(); });
    okay->onClick.Add("GameManager::OnOkayButton", [gm] { gm->OnOkayButton(); });
    hud->okayButton = Engine::RectTransform::Of(okay->GetGameObject());
    gm->okayButton = &okay->GetGameObject();

    BuildHudEffects(world, hud, characterObj, onRig(kDressing, 0.0f, 760.0f));

    // The skin-care pieces: tools' art, blemish spots, overlays on the head, washing hands.
    BuildSkinCare(world, {.manager = gm, .character = characterObj, .scratch = scratch, .art = &Data::SkinCareArt::Shared()});
}

}  // namespace Scenes
