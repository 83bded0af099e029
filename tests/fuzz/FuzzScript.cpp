// Fuzz target: the automation script parser on any text. It either refuses the script with a
// message or returns commands that carry exactly the numbers their kind needs, all finite, and
// shot names that are plain file names (a shot name becomes part of a path).
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::ScriptCommand> commands;
    std::string error;
    if (!engine::ScriptParser::parse(text, commands, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    using Kind = engine::ScriptCommand::Kind;
    for (const engine::ScriptCommand& c : commands) {
        for (double n : c.numbers)
            if (!std::isfinite(n)) std::abort();
        std::size_t needed = 0;
        switch (c.kind) {
        case Kind::WAIT: case Kind::FRAMES: needed = 1; break;
        case Kind::DOWN: case Kind::MOVE: case Kind::UP: case Kind::TAP: needed = 2; break;
        case Kind::DRAG: needed = 5; break;
        default: break;
        }
        if (c.numbers.size() != needed) std::abort();
        if (c.kind == Kind::SHOT) {
            const std::string& n = c.name;
            if (n.empty() || n[0] == '.' || n[0] == '-' || n.find_first_of("/\\") != std::string::npos) std::abort();
            for (char ch : n)
                if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-' && ch != '.') std::abort();
        }
    }
    return 0;
}
