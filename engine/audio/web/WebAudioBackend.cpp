#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

EM_JS(int, hotdog_web_audio_open, (), { return Module["hotdogAudio"] && Module["hotdogAudio"].open() ? 1 : 0; });
EM_JS(void, hotdog_web_audio_effect, (int id, const char* path, int loop, float pitch, float pan, float gain), {
    Module["hotdogAudio"].playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain);
});
EM_JS(void, hotdog_web_audio_call, (const char* name), { Module["hotdogAudio"][UTF8ToString(name)](); });
EM_JS(void, hotdog_web_audio_stop_effect, (int id), { Module["hotdogAudio"].stopEffect(id); });
EM_JS(void, hotdog_web_audio_music, (const char* path, int loop), {
    Module["hotdogAudio"].playMusic(UTF8ToString(path), !!loop);
});

std::string fullPath(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

}  // namespace

std::unique_ptr<AudioBackend> makeDeviceAudioBackend() { return std::make_unique<WebAudioBackend>(); }

WebAudioBackend::~WebAudioBackend() {
    if (!_open) return;
    hotdog_web_audio_call("stopAllEffects");
    hotdog_web_audio_call("stopMusic");
}

bool WebAudioBackend::open() {
    _open = hotdog_web_audio_open() != 0;
    if (!_open) log("WebAudioBackend: this page has no Web Audio; the game runs silent");
    return _open;
}

void WebAudioBackend::playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                                 const VoiceParams& params) {
    if (!_open || !sound) return;
    hotdog_web_audio_effect(id, fullPath(path).c_str(), params.loop ? 1 : 0, params.pitch, params.pan, params.gain);
}

void WebAudioBackend::stopEffect(int id) {
    if (_open) hotdog_web_audio_stop_effect(id);
}

void WebAudioBackend::stopAllEffects() {
    if (_open) hotdog_web_audio_call("stopAllEffects");
}

void WebAudioBackend::playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) {
    _musicPlaying = false;
    if (!_open) return;
    if (!sound) {
        hotdog_web_audio_call("stopMusic");
        return;
    }
    _musicHeld = false;
    hotdog_web_audio_music(fullPath(path).c_str(), loop ? 1 : 0);
    _musicPlaying = true;
}

void WebAudioBackend::pauseMusic() {
    if (!_open || !_musicPlaying) return;
    hotdog_web_audio_call("pauseMusic");
    _musicPlaying = false;
    _musicHeld = true;
}

void WebAudioBackend::resumeMusic() {
    if (!_open || !_musicHeld) return;
    _musicHeld = false;
    hotdog_web_audio_call("resumeMusic");
    _musicPlaying = true;
}

void WebAudioBackend::stopMusic() {
    if (!_open) return;
    hotdog_web_audio_call("stopMusic");
    _musicPlaying = false;
    _musicHeld = false;
}

}  // namespace engine
