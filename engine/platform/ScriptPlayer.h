// Plays a parsed script into the frame loop: before every frame it pushes that frame's pointer
// events; between frames it takes shots, writes dumps and finds buttons for `click`.
//   ScriptPlayer player(commands, "play.txt", {.screenshots = "out"});
//   while (player.BeforeFrame(world)) world.Step();
//   if (player.Failed()) fprintf(stderr, "%s\n", player.Error().c_str());
// `tap` is a press in one frame and the release in the next; `wait` advances whole frames of
// the fixed step; `drag` presses, moves once a frame over its seconds and releases. `pause` and
// `resume` are the platform's away and back (World::SetPaused), between frames: the frames of a
// `wait` in between pass no game time, and input in them is lost as a phone's would be.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/loop/World.h"
#include "engine/platform/Script.h"

namespace Engine {

struct ScriptPlayerDef {
    std::string screenshots = ".";  // folder of shots and dumps
    int framesPerSecond = 60;
    // Told of every `shot` and `dump` once it is written, between frames (a recorder keeps them;
    // it hears of `pause` and `resume` from the world).
    std::function<void(const ScriptCommand&)> onInstant{};
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, std::string fileName, ScriptPlayerDef def = {});

    // Prepares the next frame. False once the script has ended (its end, `quit`, or an error).
    bool BeforeFrame(World& world);
    [[nodiscard]] bool Failed() const { return !_error.empty(); }
    [[nodiscard]] const std::string& Error() const { return _error; }
    [[nodiscard]] bool Quit() const { return _quit; }

    // Reference pixels -> the screen pixels the script's pointer events are pushed at.
    [[nodiscard]] static Vector2 ToScreen(double x, double y);

    // The dump of the world's active objects, as `dump NAME` writes it.
    [[nodiscard]] static nlohmann::ordered_json Dump(const World& world);

private:
    bool Fail(const ScriptCommand& c, const std::string& why);
    // Runs commands that take no frame; stops at one that does (or at the end).
    bool RunInstant(World& world);
    bool Shot(const ScriptCommand& c);
    bool WriteDump(const ScriptCommand& c, const World& world);
    bool StartClick(const ScriptCommand& c);

    std::vector<ScriptCommand> _commands;
    std::string _fileName;
    ScriptPlayerDef _def;
    size_t _next = 0;
    // The frame-taking command in progress.
    const ScriptCommand* _current = nullptr;
    int _frame = 0;      // frames of it already prepared
    int _frames = 0;     // frames it takes
    double _fromX = 0, _fromY = 0, _toX = 0, _toY = 0;  // reference pixels (click: the button's centre)
    std::string _error;
    bool _quit = false;
};

}  // namespace Engine
