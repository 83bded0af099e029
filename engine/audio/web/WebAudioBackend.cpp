/*
 * Forwards audio calls to the page's engineAudio object through small JavaScript shims, and
 * mirrors the music's state in C++ so that it can be read without asking the page. Until open
 * succeeds, no other call reaches the page. _musicPlaying and _musicHeld are never both true: a
 * pause moves from the first to the second, a resume moves back.
 */
#include "engine/audio/web/WebAudioBackend.h"

#include <emscripten.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

namespace {

// Gives 0 when the page has no engineAudio object or its open answers false. The other shims use
// the object without this test, so they may run only after a 1.
EM_JS(int, engine_web_audio_open, (const char* assetRoot), {
    return Module["engineAudio"] && Module["engineAudio"].open(UTF8ToString(assetRoot)) ? 1 : 0;
});
EM_JS(void, engine_web_audio_effect, (int id, const char* path, int loop, float pitch, float pan, float gain), {
    Module["engineAudio"].playEffect(id, UTF8ToString(path), !!loop, pitch, pan, gain);
});
// Calls a page method without arguments by its name. The C++ compiler cannot check the string, so
// it must match the method's name exactly.
EM_JS(void, engine_web_audio_call, (const char* name), { Module["engineAudio"][UTF8ToString(name)](); });
EM_JS(void, engine_web_audio_stop_effect, (int id), { Module["engineAudio"].stopEffect(id); });
EM_JS(void, engine_web_audio_music, (const char* path, int loop), {
    Module["engineAudio"].playMusic(UTF8ToString(path), !!loop);
});

std::string fullPath(const std::string& path) { return FileUtils::getInstance()->fullPathForFilename(path); }

}  // namespace

std::unique_ptr<AudioBackend> makeDeviceAudioBackend() { return std::make_unique<WebAudioBackend>(); }

WebAudioBackend::~WebAudioBackend() {
    if (!_open) return;
    engine_web_audio_call("stopAllEffects");
    engine_web_audio_call("stopMusic");
}

bool WebAudioBackend::open() {
    _open = engine_web_audio_open(FileUtils::getAssetRoot().c_str()) != 0;
    if (!_open) log("WebAudioBackend: this page has no Web Audio; the game runs silent");
    return _open;
}

void WebAudioBackend::playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                                 const VoiceParams& params) {
    // The buffer is only tested for null: the page gets the full path, not the samples.
    if (!_open || !sound) return;
    engine_web_audio_effect(id, fullPath(path).c_str(), params.loop ? 1 : 0, params.pitch, params.pan, params.gain);
}

void WebAudioBackend::stopEffect(int id) {
    if (_open) engine_web_audio_stop_effect(id);
}

void WebAudioBackend::stopAllEffects() {
    if (_open) engine_web_audio_call("stopAllEffects");
}

void WebAudioBackend::playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) {
    _musicPlaying = false;
    if (!_open) return;
    if (!sound) {
        engine_web_audio_call("stopMusic");
        return;
    }
    _musicHeld = false;
    engine_web_audio_music(fullPath(path).c_str(), loop ? 1 : 0);
    _musicPlaying = true;
}

void WebAudioBackend::pauseMusic() {
    // A second pause, or one after stopMusic, ends here and leaves nothing new to resume.
    if (!_open || !_musicPlaying) return;
    engine_web_audio_call("pauseMusic");
    _musicPlaying = false;
    _musicHeld = true;
}

void WebAudioBackend::resumeMusic() {
    if (!_open || !_musicHeld) return;
    _musicHeld = false;
    engine_web_audio_call("resumeMusic");
    _musicPlaying = true;
}

void WebAudioBackend::stopMusic() {
    if (!_open) return;
    engine_web_audio_call("stopMusic");
    _musicPlaying = false;
    _musicHeld = false;
}

}  // namespace engine
