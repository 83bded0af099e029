/*
 * Turns script text into a list of commands, or into one error message that names the line at
 * fault. parse takes the text line by line, drops comments, splits the rest into words, finds the
 * first word in kSyntax and checks the arguments by that command's rules. The first bad line ends
 * the parse and empties the list, so a caller never sees half a script. Argument counts, whole
 * frame counts and time limits are settled here, and ScriptDriver relies on them when it runs the
 * commands.
 */
#include "engine/automation/ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

// The longest a single wait or drag may last: a day of frames. Anything longer is a typo.
constexpr double MAX_SECONDS = 86400.0;

// Succeeds only when strtod uses up the whole word: "1.5" passes, while "1.5s" fails because end
// stops at the "s". On failure out keeps its value.
bool parseNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    // strtod sets errno on a range error but does not clear it, so an older error would otherwise
    // reject a good number.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    // strtod also accepts "inf" and "nan"; isfinite keeps them out of the later range checks and
    // casts.
    if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// "menu.2" passes; ".." and ".menu" fail on the leading dot, and "a/b" fails because a slash is
// not among the allowed characters.
bool isShotName(const std::string& name) {
    // A plain file name: the shot lands inside the shots folder and nowhere else.
    if (name.empty() || name.size() > 128 || name[0] == '.' || name[0] == '-') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// A word for an error message: cut to kMaxEchoBytes (never inside a UTF-8 sequence), control
// characters shown as '?', so that a garbled script cannot flood or garble the terminal.
std::string echo(const std::string& word) {
    std::size_t n = word.size();
    bool cut = n > ScriptParser::kMaxEchoBytes;
    if (cut) {
        // word[n] is the first byte left out. If it continues a UTF-8 sequence, n steps back to
        // that sequence's start and the character is dropped whole: with a limit of 3, "ab" plus a
        // two-byte character and more text is cut to "ab".
        n = ScriptParser::kMaxEchoBytes;
        while (n > 0 && (static_cast<unsigned char>(word[n]) & 0xC0) == 0x80) --n;
    }
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes from 0x80 up pass through; as negative chars they would count as
        // below 0x20 and turn into '?'.
        unsigned char c = static_cast<unsigned char>(word[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    return cut ? out + "..." : out;
}

struct Syntax {
    const char* name;
    ScriptCommand::Kind kind;
    // -1 marks a command that takes one word instead; parse handles those in branches of their own
    // and never compares this value.
    int numbers;        // how many numeric arguments
    const char* usage;  // for error messages
};

// A new numeric command needs its Kind, a row here and a case in ScriptDriver::runCommand. A row
// with -1 also needs its own branch in parse, or no argument count would ever match.
const Syntax kSyntax[] = {
    {"wait", ScriptCommand::Kind::WAIT, 1, "wait SECONDS"},
    {"frames", ScriptCommand::Kind::FRAMES, 1, "frames N"},
    {"down", ScriptCommand::Kind::DOWN, 2, "down X Y"},
    {"move", ScriptCommand::Kind::MOVE, 2, "move X Y"},
    {"up", ScriptCommand::Kind::UP, 2, "up X Y"},
    {"tap", ScriptCommand::Kind::TAP, 2, "tap X Y"},
    {"drag", ScriptCommand::Kind::DRAG, 5, "drag X1 Y1 X2 Y2 SECONDS"},
    {"key", ScriptCommand::Kind::KEY_BACK, -1, "key back"},
    {"background", ScriptCommand::Kind::BACKGROUND, 0, "background"},
    {"foreground", ScriptCommand::Kind::FOREGROUND, 0, "foreground"},
    {"shot", ScriptCommand::Kind::SHOT, -1, "shot NAME"},
    {"tree", ScriptCommand::Kind::TREE, 0, "tree"},
    {"settings", ScriptCommand::Kind::SETTINGS, 0, "settings"},
    {"reached", ScriptCommand::Kind::REACHED, -1, "reached CLASS"},
    {"quit", ScriptCommand::Kind::QUIT, 0, "quit"},
};

}  // namespace

bool ScriptParser::parse(const std::string& text, std::vector<ScriptCommand>& commands, std::string& error) {
    commands.clear();
    if (text.size() > kMaxScriptBytes) {
        error = "the script is longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first word and make it an unknown command.
    std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string raw;
    int lineNumber = 0;
    // Returns false so that a check can report and leave in one statement; lineNumber is captured
    // by reference and names the line being read.
    auto fail = [&](const std::string& message) {
        error = "line " + std::to_string(lineNumber) + ": " + message;
        commands.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        if (raw.size() > kMaxLineBytes) return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts
        // too: "shot a#b" names the shot "a".
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on white space also removes the carriage return that Windows line endings
        // leave at the end of a line.
        for (std::string word; words >> word;) w.push_back(word);
        // Blank and comment lines were already counted, so error messages match the numbers an
        // editor shows.
        if (w.empty()) continue;
        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (w[0] == s.name) syntax = &s;
        if (!syntax) return fail("unknown command '" + echo(w[0]) + "'");
        ScriptCommand cmd;
        cmd.kind = syntax->kind;
        cmd.line = lineNumber;
        const std::size_t args = w.size() - 1;
        if (syntax->kind == ScriptCommand::Kind::KEY_BACK) {
            if (args != 1) return fail(std::string("usage: ") + syntax->usage);
            if (w[1] != "back") return fail("unknown key '" + echo(w[1]) + "' (only 'back' is known)");
        } else if (syntax->kind == ScriptCommand::Kind::SHOT) {
            if (args != 1) return fail(std::string("usage: ") + syntax->usage);
            if (!isShotName(w[1]))
                return fail("bad shot name '" + echo(w[1]) + "' (letters, digits, '_', '-', '.'; no folders)");
            cmd.name = w[1];
        } else if (syntax->kind == ScriptCommand::Kind::REACHED) {
            if (args != 1) return fail(std::string("usage: ") + syntax->usage);
            // Not checked against any list of classes; a misspelt name fails only when the command
            // runs.
            cmd.name = w[1];
        } else {
            if (args != static_cast<std::size_t>(syntax->numbers))
                return fail(std::string("usage: ") + syntax->usage);
            // w[0] is the command, so w[i] becomes numbers[i - 1].
            for (std::size_t i = 1; i < w.size(); ++i) {
                double v = 0;
                if (!parseNumber(w[i], v)) return fail("'" + echo(w[i]) + "' is not a number");
                cmd.numbers.push_back(v);
            }
            switch (cmd.kind) {
                case ScriptCommand::Kind::WAIT:
                case ScriptCommand::Kind::DRAG: {
                    // The time is the only number of wait and the last of drag, so back() fits
                    // both.
                    double s = cmd.numbers.back();
                    if (s < 0 || s > MAX_SECONDS) return fail("the time must lie between 0 and 86400 seconds");
                    break;
                }
                case ScriptCommand::Kind::FRAMES: {
                    double n = cmd.numbers[0];
                    // The limit is 86400 * 60 = 5184000, which keeps the driver's cast to long in
                    // range; 0 is allowed and runs no frame, while 2.5 fails the floor test.
                    if (n < 0 || n != std::floor(n) || n > MAX_SECONDS * 60)
                        return fail("the frame count must be a whole number from 0 to 5184000");
                    break;
                }
                // Coordinates have no range check, so negative points or points outside the design
                // area reach the dispatcher as written.
                default: break;
            }
        }
        commands.push_back(std::move(cmd));
    }
    // A script without commands is valid and leaves the list empty.
    return true;
}

}  // namespace engine
