// OutputSink: the one way onto standard output, which carries only machine-readable "@" lines.
//
// DOES: write whole lines (tree dumps, settings, "@audio", "@alert", "@host") in one write each
// and flush at once, so that lines from every writer stay whole and in order with each other;
// let a test take the text instead of standard output.
// DOES NOT: format the lines (each writer does) or write log lines (those go to standard error).
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Process-wide writer of standard output's machine-readable lines; safe from any thread.
class OutputSink {
public:
    /// Receives what would go to standard output (whole lines, each ending in '\n').
    using Target = std::function<void(const std::string& text)>;

    /// Writes text (one or more lines ending in '\n') to the target, else to standard output,
    /// and flushes.
    static void write(const std::string& text);
    /// Writes line and a '\n'.
    static void writeLine(const std::string& line);
    /// Sends what is written to target instead of standard output; null restores standard output.
    static void setTarget(Target target);
};

}  // namespace engine
