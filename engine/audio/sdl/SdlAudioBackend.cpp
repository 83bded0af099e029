#include "engine/audio/sdl/SdlAudioBackend.h"

#include "engine/audio/sdl/AlsaQuiet.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// SDL as loaded by the first device; only called once open has found it there.
const SdlLibrary& sdl() { return *SdlLibrary::get(); }
}  // namespace

std::unique_ptr<AudioBackend> makeDeviceAudioBackend() { return std::make_unique<SdlAudioBackend>(); }

SdlAudioBackend::~SdlAudioBackend() {
    // Closing waits for a running callback, so the mixer is not used after this.
    if (_device) sdl().SDL_CloseAudioDevice(_device);
    if (_startedSubsystem) sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
    if (!SdlLibrary::get()) {
        log("AudioEngine: SDL is not available; the game stays silent");
        return false;
    }
    // Looking for a device on a machine without one makes ALSA print its configuration errors;
    // the line below says what matters.
    AlsaQuiet quiet;
    if (!sdl().SDL_WasInit(SDL_INIT_AUDIO)) {
        if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: cannot start SDL audio (%s); the game stays silent", sdl().SDL_GetError());
            return false;
        }
        _startedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = AudioBuffer::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = AudioBuffer::kChannels;
    want.samples = 1024;  // about 23 ms: short enough for taps, long enough not to starve
    want.callback = &SdlAudioBackend::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really uses.
    _device = sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!_device) {
        log("AudioEngine: no audio device (%s); the game stays silent", sdl().SDL_GetError());
        return false;
    }
    sdl().SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SDLCALL SdlAudioBackend::fill(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    size_t frames = static_cast<size_t>(bytes) / (sizeof(int16_t) * AudioBuffer::kChannels);
    backend->_mixer.mix(reinterpret_cast<int16_t*>(stream), frames);
}

void SdlAudioBackend::playEffect(int id, const std::string&, std::shared_ptr<const AudioBuffer> sound,
                                 const VoiceParams& params) {
    // Without a device nothing would ever end the voice: keep none.
    if (!_device) return;
    Lock lock(_device);
    _mixer.playEffect(id, std::move(sound), params);
}

void SdlAudioBackend::stopEffect(int id) {
    Lock lock(_device);
    _mixer.stopEffect(id);
}

void SdlAudioBackend::stopAllEffects() {
    Lock lock(_device);
    _mixer.stopAllEffects();
}

void SdlAudioBackend::playMusic(const std::string&, std::shared_ptr<const AudioBuffer> sound, bool loop) {
    Lock lock(_device);
    _mixer.playMusic(std::move(sound), loop);
}

void SdlAudioBackend::pauseMusic() {
    Lock lock(_device);
    _mixer.setMusicPaused(true);
}

void SdlAudioBackend::resumeMusic() {
    Lock lock(_device);
    _mixer.setMusicPaused(false);
}

void SdlAudioBackend::stopMusic() {
    Lock lock(_device);
    _mixer.stopMusic();
}

void SdlAudioBackend::setOutputHeld(bool held) {
    // A paused device plays silence and calls no mixing: every voice stays where it was.
    if (_device) sdl().SDL_PauseAudioDevice(_device, held ? 1 : 0);
}

bool SdlAudioBackend::isMusicPlaying() const {
    Lock lock(_device);
    return _mixer.isMusicPlaying();
}

}  // namespace engine
