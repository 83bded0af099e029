// ScriptParser: reads the automation scripts of the hotdog program.
//
// DOES: turn the text of a script (one command a line, '#' starts a comment) into commands,
// checking names, argument counts, numbers and shot names; report the first error with its line,
// repeating a bad word only up to a sane length; refuse scripts and lines beyond a size limit.
// DOES NOT: run anything (ScriptDriver does).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

/// One parsed command.
struct ScriptCommand {
    enum class Kind { WAIT, FRAMES, DOWN, MOVE, UP, TAP, DRAG, KEY_BACK, BACKGROUND, FOREGROUND,
                      SHOT, TREE, SETTINGS, REACHED, QUIT };
    Kind kind;
    /// Line number in the script, from 1.
    int line = 0;
    /// Numbers in the order written (seconds, frame count, coordinates).
    std::vector<double> numbers;
    /// The name of a shot, or the class a `reached` line looks for.
    std::string name;
};

/// The parser; stateless.
class ScriptParser {
public:
    /// The longest script read (bytes); a longer one is refused, so an endless input cannot
    /// grow memory without bound.
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;
    /// The longest line (bytes, without its line break).
    static constexpr std::size_t kMaxLineBytes = 4096;
    /// How much of a bad word an error message repeats (bytes; longer ones end in "...").
    static constexpr std::size_t kMaxEchoBytes = 40;

    /// Parses text (a UTF-8 byte-order mark at its start is skipped); on error returns false
    /// and sets error to "line N: message", or to a message alone for a script that is too long.
    static bool parse(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error);
};

}  // namespace engine
