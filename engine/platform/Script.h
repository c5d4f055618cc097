// Scripted input for `lumetta --script`: one command a line, coordinates in the 1080 x 1920
// reference frame, '#' starts a comment.
//   std::vector<ScriptCommand> cmds; std::string error;
//   if (!ParseScript(text, "play.txt", cmds, error)) ...   // error names the file and line
#pragma once
#include <string>
#include <vector>

namespace Engine {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Click, Key, Pause, Resume, Shot, Dump, Quit };
    Kind kind;
    int line = 0;
    // Reference pixels; doubles, so that a recorded pointer position reads back to its exact pixel.
    double x = 0, y = 0, x2 = 0, y2 = 0;
    double seconds = 0;
    std::string name;                    // handler, key, shot or dump name
    int index = 1;                       // click: the N-th matching button, from 1
};

// The ranges a script's numbers must lie in; a number outside its range is a line error.
inline constexpr float kScriptMaxSeconds = 86400.0f;        // wait, drag: one day of game time
inline constexpr float kScriptMaxCoordinate = 100000.0f;    // |X|, |Y| in reference pixels
inline constexpr long long kScriptMaxClickIndex = 9999;     // click HANDLER N

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error);

}  // namespace Engine
