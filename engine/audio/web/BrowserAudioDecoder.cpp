// The browser build's AudioDecoder: the page's Web Audio decodes the sound files itself
// (WebAudioBackend), so here a sound is "decoded" once its file is found, and stands for the
// file: an empty buffer under its full path. A missing file is logged as on the desktop.
#include <sys/stat.h>

#include <unordered_map>

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioBuffer>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AudioBuffer>> sounds;
    return sounds;
}

std::string cacheKey(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

}  // namespace

std::shared_ptr<const AudioBuffer> AudioDecoder::decodeFile(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        log("AudioDecoder: cannot decode %s: no such file", path.c_str());
        return nullptr;
    }
    return std::make_shared<const AudioBuffer>();
}

std::shared_ptr<const AudioBuffer> AudioDecoder::load(const std::string& path) {
    std::string full = cacheKey(path);
    if (full.empty()) {
        log("AudioDecoder: no such sound file: %s", path.c_str());
        return nullptr;
    }
    auto it = cache().find(full);
    if (it != cache().end()) return it->second;
    std::shared_ptr<const AudioBuffer> sound = decodeFile(full);
    if (sound) cache().emplace(full, sound);
    return sound;
}

bool AudioDecoder::isCached(const std::string& path) {
    std::string full = cacheKey(path);
    return !full.empty() && cache().count(full) != 0;
}

void AudioDecoder::uncache(const std::string& path) { cache().erase(cacheKey(path)); }

void AudioDecoder::purgeCache() { cache().clear(); }

}  // namespace engine
