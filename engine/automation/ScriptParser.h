// ScriptParser: reads the automation scripts of the hotdog program.
//
// DOES: turn the text of a script (one command a line, '#' starts a comment) into commands,
// checking names, argument counts, numbers and shot names; report the first error with its line.
// DOES NOT: run anything (ScriptDriver does).
#pragma once

#include <string>
#include <vector>

namespace engine {

/// One parsed command.
struct ScriptCommand {
    enum class Kind { WAIT, FRAMES, DOWN, MOVE, UP, TAP, DRAG, KEY_BACK, BACKGROUND, FOREGROUND,
                      SHOT, TREE, SETTINGS, QUIT };
    Kind kind;
    /// Line number in the script, from 1.
    int line = 0;
    /// Numbers in the order written (seconds, frame count, coordinates).
    std::vector<double> numbers;
    /// The name of a shot.
    std::string name;
};

/// The parser; stateless.
class ScriptParser {
public:
    /// Parses text; on error returns false and sets error to "line N: message".
    static bool parse(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);
};

}  // namespace engine
