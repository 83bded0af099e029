#include "engine/base/OutputSink.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

struct Sink {
    std::mutex mutex;
    OutputSink::Target target;
};

Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void OutputSink::write(const std::string& text) {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.target) {
        s.target(text);
        return;
    }
    // One fwrite a call and a flush: a line is never split between writers, and a reader of a
    // pipe sees it as soon as it is written.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void OutputSink::writeLine(const std::string& line) { write(line + "\n"); }

void OutputSink::setTarget(Target target) {
    Sink& s = sink();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.target = std::move(target);
}

}  // namespace engine
