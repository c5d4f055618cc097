/*
 * Plays a parsed script into the input queue, one step per frame, and writes the screenshots and
 * JSON dumps it asks for. BeforeFrame is called once ahead of each frame: when no command is under
 * way, RunInstant carries out the commands that take no time and then loads the next one that
 * does. That command stays in _current while _frame counts up to _frames, and each call pushes its
 * press, move, release or key. Positions are kept in reference pixels and turned into screen
 * pixels only when pushed. The first failure stores a message with the script's line and ends the
 * run.
 */
#include "engine/platform/ScriptPlayer.h"

#include <cmath>
#include <unordered_map>

#include "engine/image/Png.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/FileSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiQuery.h"

namespace Engine {
namespace {

// Rounds to the nearest frame: at 60 frames a second 0.5 s is 30 frames, 0.01 s is 1 and 0.005 s
// is 0. The parser's limit of 86400 s gives 5184000, well within an int.
int FramesFor(double seconds, int fps) { return static_cast<int>(std::lround(seconds * fps)); }

}  // namespace

// One factor serves both axes, taken from the width. On a screen 540 wide with a reference width
// of 1080 it is 0.5, so (540, 960) becomes (270, 480).
Vector2 ScriptPlayer::ToScreen(double x, double y) {
    // The scale of Canvas::ReferenceToScreen, in double.
    const double k = static_cast<double>(Screen::Width()) / static_cast<double>(Canvas::kReferenceWidth);
    return {static_cast<float>(x * k), static_cast<float>(y * k)};
}

// _current will point into _commands, so the list must not grow or be replaced once playing has
// begun.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, ScriptPlayerDef def)
    : _commands(std::move(commands)), _fileName(std::move(fileName)), _def(std::move(def)) {}

// Returns false so that a caller can store the message and stop in one statement.
bool ScriptPlayer::Fail(const ScriptCommand& c, const std::string& why) {
    _error = _fileName + ":" + std::to_string(c.line) + ": " + why;
    return false;
}

// True means that input for this frame is in place and the frame should run; false means the
// script has ended, has quit or has failed. Calling it more than once per frame would merge steps
// meant for separate frames.
bool ScriptPlayer::BeforeFrame(World& world) {
    if (Failed() || _quit) return false;
    // RunInstant returns true only after setting _current, so the dereference below never meets a
    // null pointer.
    if (!_current && !RunInstant(world)) return false;
    const ScriptCommand& c = *_current;
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Wait:
            break;
        case K::Tap:
        case K::Click:
            // A tap is spread over two frames, so the game sees the finger down in one and up in
            // the next.
            if (_frame == 0) Input::PushPress(ToScreen(_fromX, _fromY));
            else Input::PushRelease(ToScreen(_fromX, _fromY));
            break;
        case K::Key: Input::PushKey(c.name); break;
        case K::Down: Input::PushPress(ToScreen(_fromX, _fromY)); break;
        case K::Move: Input::PushMove(ToScreen(_fromX, _fromY)); break;
        case K::Up: Input::PushRelease(ToScreen(_fromX, _fromY)); break;
        case K::Drag: {
            // With 0.1 s at 60 frames a second _frames is 7 and `moves` is 6: frame 0 presses,
            // frames 1 to 5 move by 1/6 to 5/6 of the way, and frame 6 makes the last move and
            // releases. RunInstant gives a drag at least 2 frames, so `moves` is never 0 in the
            // division.
            const int moves = _frames - 1;
            if (_frame == 0) {
                Input::PushPress(ToScreen(_fromX, _fromY));
            } else if (_frame < moves) {
                const double t = static_cast<double>(_frame) / moves;
                Input::PushMove(ToScreen(_fromX + (_toX - _fromX) * t, _fromY + (_toY - _fromY) * t));
            } else {
                // Uses the end point itself, not an interpolated one, so rounding cannot shift
                // where the drag is dropped.
                Input::PushMove(ToScreen(_toX, _toY));
                Input::PushRelease(ToScreen(_toX, _toY));
            }
            break;
        }
        default:
            break;
    }
    // Clearing _current makes the next call fetch a new command. The finished one still had this
    // frame to itself, so two timed commands never share a frame.
    if (++_frame >= _frames) _current = nullptr;
    return true;
}

// Runs commands from _next onward until one needs frames, and sets that one up. Several shots,
// dumps and pauses in a row therefore all happen before the same frame. It returns false at the
// end of the list, on quit and on a failure; only a failure leaves a message.
bool ScriptPlayer::RunInstant(World& world) {
    using K = ScriptCommand::Kind;
    while (_next < _commands.size()) {
        const ScriptCommand& c = _commands[_next++];
        // Which frame each line starts in: a slow frame in `--stats` found back in the script.
        Log::Debug("script", _fileName, ":", c.line, " starts in frame ", Time::FrameCount());
        switch (c.kind) {
            case K::Shot:
                if (!Shot(c)) return false;
                // Called after the file has been written, and only for shots and dumps. The
                // callback is optional, and calling an empty std::function would throw.
                if (_def.onInstant) _def.onInstant(c);
                continue;
            case K::Dump:
                if (!WriteDump(c, world)) return false;
                if (_def.onInstant) _def.onInstant(c);
                continue;
            case K::Pause:
            case K::Resume:
                world.SetPaused(c.kind == K::Pause);
                continue;
            case K::Quit:
                _quit = true;
                return false;
            case K::Wait:
                _frames = FramesFor(c.seconds, _def.framesPerSecond);
                // A wait that rounds to 0 frames is passed over, so the next command can still
                // start in this frame.
                if (_frames == 0) continue;
                break;
            case K::Tap:
                _frames = 2;
                _fromX = c.x;
                _fromY = c.y;
                break;
            case K::Key:
            case K::Down:
            case K::Move:
            case K::Up:
                _frames = 1;
                // A key command has no position; the zeros copied here are not used for it.
                _fromX = c.x;
                _fromY = c.y;
                break;
            case K::Drag:
                // A press, one move per frame, and the release with the last move.
                _frames = std::max(2, FramesFor(c.seconds, _def.framesPerSecond) + 1);
                _fromX = c.x;
                _fromY = c.y;
                _toX = c.x2;
                _toY = c.y2;
                break;
            case K::Click:
                // The button is looked up now, not when the script was read, so it is found where
                // it stands at this moment.
                if (!StartClick(c)) return false;
                _frames = 2;
                break;
        }
        _current = &c;
        _frame = 0;
        return true;
    }
    return false;  // the end of the script
}

// Finds the button that runs the handler and aims a tap at its centre, after checking that a
// finger there would reach it. BeforeFrame then plays it like any other tap, so the click goes
// through the normal input path. Each check fails with its own message, since a click that
// silently missed would let the script run on in the wrong state.
bool ScriptPlayer::StartClick(const ScriptCommand& c) {
    // Layouts may have changed since the last frame; the rects below must be current.
    Canvas::UpdateAllLayouts();
    std::vector<Button*> buttons = UiQuery::ClickableButtons(c.name);
    // Scripts count from 1 and the list from 0: N = 3 with two matches fails here, and N = 2 takes
    // buttons[1]. The parser refuses an N below 1, so the subtraction cannot go negative.
    if (static_cast<int>(buttons.size()) < c.index) {
        return Fail(c, "no active, interactable button runs " + c.name +
                           (c.index > 1 ? " (wanted number " + std::to_string(c.index) + ", found " +
                                              std::to_string(buttons.size()) + ")"
                                        : ""));
    }
    Button* button = buttons[static_cast<size_t>(c.index - 1)];
    auto rect = UiQuery::ScreenRect(button->GetGameObject());
    if (!rect) return Fail(c, "the button running " + c.name + " is not on screen");
    Vector2 centre = rect->Center();
    // A finger can only tap what is on the screen: a button slid out of view is not clickable.
    const Vector2 tap = ToScreen(centre.x, centre.y);
    // The right and bottom edges are outside: on a screen 540 wide, x = 539.5 passes and x = 540
    // does not.
    if (tap.x < 0.0f || tap.y < 0.0f || tap.x >= static_cast<float>(Screen::Width()) ||
        tap.y >= static_cast<float>(Screen::Height())) {
        return Fail(c, "the button running " + c.name + " is off the screen");
    }
    GameObject* receiver = UiQuery::ClickReceiverAt(centre);
    // The object that would take the tap must be the button itself. Otherwise the press would go
    // to whatever covers it, so the message names the topmost object there.
    if (receiver != &button->GetGameObject()) {
        GameObject* top = UiQuery::TopmostAt(centre);
        return Fail(c, "something else lies on the button running " + c.name + ": " +
                           (top ? top->Path() : std::string("nothing takes the tap")));
    }
    // Kept in reference pixels, not as `tap`, because BeforeFrame applies ToScreen itself and
    // would otherwise scale twice.
    _fromX = centre.x;
    _fromY = centre.y;
    return true;
}

bool ScriptPlayer::Shot(const ScriptCommand& c) {
    RenderSystem* render = RenderSystem::Current();
    if (!render) return Fail(c, "shot needs a renderer");
    // Brings the layouts up to date, so the picture shows changes made since the last frame.
    Canvas::UpdateAllLayouts();
    Image rgb;
    // What the player sees: the whole window, backdrop included.
    if (!render->ReadWindow(rgb)) return Fail(c, "could not read the frame");
    std::string png;
    if (!EncodePng(rgb, png)) return Fail(c, "could not encode the shot");
    FileSystem::CreateDirectories(_def.screenshots);
    std::string path = FileSystem::Join(_def.screenshots, c.name + ".png");
    if (!FileSystem::AtomicReplace(path, png)) return Fail(c, "could not write " + path);
    return true;
}

namespace {

// A rig's slots by name, each with the screen rect of what it shows, in reference pixels.
nlohmann::ordered_json SlotRects(const GameObject& obj, const SkeletonAnimation& rig) {
    nlohmann::ordered_json slots = nlohmann::ordered_json::object();
    // Takes the first camera that draws the object's layer, and the main camera when none does.
    // The slots' places on the screen depend on which camera looks at them.
    const Camera* camera = nullptr;
    for (const Camera* c : Camera::AllCameras()) {
        if (c->Draws(obj.Layer())) {
            camera = c;
            break;
        }
    }
    if (!camera) camera = Camera::Main();
    const float k = Canvas::PixelsPerReference();
    // Without a camera, or before the screen has a size to divide by, the rig gets an empty
    // object.
    if (!camera || k <= 0.0f) return slots;
    for (const auto& [name, px] : rig.SlotScreenRects(*camera)) {
        // Screen pixels divided by screen pixels per reference pixel: with k = 0.5 a slot at x =
        // 270 is written as 540.
        slots[name] = {px.x / k, px.y / k, px.width / k, px.height / k};
    }
    return slots;
}

}  // namespace

// Describes the active objects of the world as JSON, with rects in reference pixels so that dumps
// from different window sizes can be compared. The ordered JSON type keeps keys in the order they
// are set here, which keeps the written files steady.
nlohmann::ordered_json ScriptPlayer::Dump(const World& world) {
    Canvas::UpdateAllLayouts();
    std::unordered_map<const GameObject*, int> drawn;
    // The size is read before the insertion, so the first object drawn gets 0, the next 1 and so
    // on. An object listed twice keeps its first number.
    for (const GameObject* obj : UiQuery::DrawOrder()) drawn.emplace(obj, static_cast<int>(drawn.size()));
    nlohmann::ordered_json objects = nlohmann::ordered_json::array();
    for (GameObject* obj : world.Objects()) {
        // An object waiting to be destroyed is still in the world's list and has to be left out by
        // hand.
        if (!obj->ActiveInHierarchy() || obj->IsDestroyRequested()) continue;
        UiObjectInfo info = UiQuery::Describe(*obj);
        nlohmann::ordered_json o;
        o["name"] = obj->Name();
        o["path"] = obj->Path();
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        for (const auto& comp : obj->Components()) {
            if (comp->IsAlive()) components.push_back(comp->ClassName());
        }
        o["components"] = components;
        if (info.rect) {
            o["rect"] = {info.rect->x, info.rect->y, info.rect->width, info.rect->height};
        } else {
            // The key is written even without a rect, so a reader can tell "has none" from a
            // missing field. Text, sprite and draw number are simply left out when there is none.
            o["rect"] = nullptr;
        }
        o["visible"] = info.visible;
        o["alpha"] = info.alpha;
        if (info.text) o["text"] = *info.text;
        if (info.sprite) o["sprite"] = *info.sprite;
        if (auto it = drawn.find(obj); it != drawn.end()) o["draw"] = it->second;
        if (info.isButton) {
            o["interactable"] = info.interactable;
            o["onClick"] = info.onClick;
            // A finger's tap at the centre reaches it (nothing that takes taps lies on top).
            o["reachable"] = info.rect && UiQuery::ClickReceiverAt(info.rect->Center()) == obj;
        }
        if (const auto* rig = obj->GetComponent<SkeletonAnimation>()) o["slots"] = SlotRects(*obj, *rig);
        // This kind of rig gives its rects in reference pixels already, so they need neither a
        // camera nor a division.
        if (const auto* rig = obj->GetComponent<SkeletonGraphic>()) {
            nlohmann::ordered_json slots = nlohmann::ordered_json::object();
            for (const auto& [name, r] : rig->SlotReferenceRects()) slots[name] = {r.x, r.y, r.width, r.height};
            o["slots"] = std::move(slots);
        }
        objects.push_back(std::move(o));
    }
    // The visible frame and its safe area (clear of notches and rounded corners), reference pixels.
    const float k = Canvas::PixelsPerReference();
    const Rect safe = SafeAreaFitter::SafeArea();
    nlohmann::ordered_json doc;
    doc["screen"] = {{"width", Canvas::kReferenceWidth},
                     {"height", Canvas::ReferenceHeight()},
                     {"safeArea", k > 0.0f ? nlohmann::ordered_json{safe.x / k, safe.y / k, safe.width / k, safe.height / k}
                                           : nlohmann::ordered_json{0, 0, 0, 0}}};
    doc["objects"] = std::move(objects);
    return doc;
}

bool ScriptPlayer::WriteDump(const ScriptCommand& c, const World& world) {
    // The result is not looked at here; if the folder is missing, writing the file fails and
    // reports the path.
    FileSystem::CreateDirectories(_def.screenshots);
    std::string path = FileSystem::Join(_def.screenshots, c.name + ".json");
    if (!FileSystem::AtomicReplace(path, Dump(world).dump(2) + "\n")) return Fail(c, "could not write " + path);
    return true;
}

}  // namespace Engine
