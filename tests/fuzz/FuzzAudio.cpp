// Fuzz target: the audio decoder (FFmpeg's demuxers and decoders, then resampling to 44100 Hz
// stereo) on a sound file's bytes. A decoded sound is whole stereo frames, never longer than
// the decoder's limit.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioDecoder.h"

namespace {

std::string scratchFile() {
    static const std::string path = [] {
        char tmpl[] = "/tmp/hotdog-fuzz-audio-XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd >= 0) close(fd);
        return std::string(tmpl);
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The decoder reads files (as the game does): the input becomes one.
    const std::string path = scratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::shared_ptr<const engine::AudioBuffer> sound = engine::AudioDecoder::decodeFile(path);
    if (sound && !sound->samples.empty()) {
        if (sound->samples.size() % 2 != 0) std::abort();
        const double seconds = static_cast<double>(sound->samples.size()) / 2 / 44100;
        if (seconds > engine::AudioDecoder::kMaxSeconds + 1) std::abort();
    }
    return 0;
}
