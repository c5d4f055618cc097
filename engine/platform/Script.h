// Scripted input for `lumetta --script`: one command a line, coordinates in the 1080 x 1920
// reference frame, '#' starts a comment.
//   std::vector<ScriptCommand> cmds; std::string error;
//   if (!ParseScript(text, "play.txt", cmds, error)) ...   // error names the file and line
#pragma once
#include <string>
#include <vector>

namespace Engine {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Down, Move, Up, Drag, Click, Shot, Dump, Quit };
    Kind kind;
    int line = 0;
    float x = 0, y = 0, x2 = 0, y2 = 0;  // reference pixels
    float seconds = 0;
    std::string name;                    // handler, shot or dump name
    int index = 1;                       // click: the N-th matching button, from 1
};

bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptCommand>& out,
                 std::string& error);

}  // namespace Engine
