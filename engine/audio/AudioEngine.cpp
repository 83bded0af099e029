/*
 * Turns paths into decoded sounds through AudioDecoder and forwards each play, pause or stop to
 * one backend. initialise builds the single shared instance, which owns that backend until end
 * deletes both. Effect ids are handed out here, so a backend only receives them.
 */
#include "engine/audio/AudioEngine.h"

#include <climits>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/headless/HeadlessAudioBackend.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Returns the pointer by reference so that initialise and end can reassign it.
AudioEngine*& sharedInstance() {
    static AudioEngine* instance = nullptr;
    return instance;
}
}  // namespace

AudioEngine::AudioEngine(Backend kind, std::unique_ptr<AudioBackend> backend)
    : _kind(kind), _backend(std::move(backend)) {}

bool AudioEngine::initialise(Backend backend) {
    // The old backend must go first, so that two never exist at once.
    end();
    std::unique_ptr<AudioBackend> impl;
    if (backend == Backend::Device) impl = makeDeviceAudioBackend();
    else impl = std::make_unique<HeadlessAudioBackend>();
    bool ok = impl->open();
    sharedInstance() = new AudioEngine(backend, std::move(impl));
    return ok;
}

AudioEngine* AudioEngine::getInstance() {
    if (!sharedInstance()) {
        log("AudioEngine: used before initialise(); using the headless backend");
        initialise(Backend::Headless);
    }
    return sharedInstance();
}

void AudioEngine::end() {
    AudioEngine*& instance = sharedInstance();
    delete instance;  // the backend's destructor closes its device
    instance = nullptr;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::shared_ptr<const AudioBuffer> sound = AudioDecoder::load(path);
    int id = sound ? _nextId : kInvalidId;
    // Only a loaded sound uses up an id. After INT_MAX the count restarts at 1, which avoids
    // signed overflow and never reaches kInvalidId (-1).
    if (sound) _nextId = _nextId == INT_MAX ? 1 : _nextId + 1;
    VoiceParams params;
    params.loop = loop;
    params.pitch = pitch;
    params.pan = pan;
    params.gain = gain;
    // Also called after a failed load, with id -1 and a null sound.
    _backend->playEffect(id, path, std::move(sound), params);
    return id;
}

void AudioEngine::stopEffect(int id) {
    if (id != kInvalidId) _backend->stopEffect(id);
}

void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

bool AudioEngine::preloadEffect(const std::string& path) { return AudioDecoder::load(path) != nullptr; }

void AudioEngine::unloadEffect(const std::string& path) { AudioDecoder::uncache(path); }

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    _backend->playMusic(path, AudioDecoder::load(path), loop);
}

void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }

void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }

void AudioEngine::stopBackgroundMusic() { _backend->stopMusic(); }

bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setOutputHeld(bool held) {
    // Only changes reach the backend: a first call with false stops here, because _held starts
    // false.
    if (held == _held) return;
    _held = held;
    _backend->setOutputHeld(held);
}

}  // namespace engine
