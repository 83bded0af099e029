/*
 * Turns audio calls into "@audio" text lines on the output sink and keeps two flags that stand in
 * for a playing track. The music calls print first, whatever the state, and then update the flags;
 * effects only print and leave no state behind.
 */
#include "engine/audio/headless/HeadlessAudioBackend.h"

#include "engine/base/OutputSink.h"

namespace engine {

namespace {
// A control character in a path would break the one-line-per-event format: it shows as '?'.
void printLine(const char* what, const std::string* path) {
    std::string line = "@audio ";
    line += what;
    if (path) {
        line += ' ';
        for (char c : *path) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    }
    OutputSink::writeLine(line);
}
}  // namespace

void HeadlessAudioBackend::playEffect(int, const std::string& path, std::shared_ptr<const AudioBuffer>,
                                      const VoiceParams&) {
    printLine("effect", &path);
}

void HeadlessAudioBackend::playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool) {
    printLine("music-play", &path);
    // A null or zero-frame sound is still printed, but it counts as no music, so isMusicPlaying
    // answers false after it.
    _hasMusic = sound && sound->frameCount() > 0;
    _paused = false;
}

void HeadlessAudioBackend::pauseMusic() {
    printLine("music-pause", nullptr);
    if (_hasMusic) _paused = true;
}

void HeadlessAudioBackend::resumeMusic() {
    printLine("music-resume", nullptr);
    _paused = false;
}

void HeadlessAudioBackend::stopMusic() {
    printLine("music-stop", nullptr);
    _hasMusic = false;
    _paused = false;
}

}  // namespace engine
