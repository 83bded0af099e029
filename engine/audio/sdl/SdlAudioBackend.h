// SdlAudioBackend: sound through an SDL2 audio device.
//
// DOES: open the default output device (stereo, 16-bit, 44100 Hz; SDL converts when the
// device differs), run the software mixer in SDL's callback, and lock the device around every
// change of the mixer's state; keep the sound libraries quiet while looking for a device, so a
// machine without one prints only the one line that the game stays silent.
// DOES NOT: choose devices, follow hot-plugging, or decode.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/sdl/SdlLibrary.h"

namespace engine {

/// The windowed-mode backend: an SDL audio device fed by an AudioMixer.
class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override;
    bool open() override;
    void playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                    const VoiceParams& params) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setOutputHeld(bool held) override;

private:
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);
    // Holds the device lock for the scope of one change (no-op without a device).
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : _device(device) { if (_device) SdlLibrary::get()->SDL_LockAudioDevice(_device); }
        ~Lock() { if (_device) SdlLibrary::get()->SDL_UnlockAudioDevice(_device); }
    private:
        SDL_AudioDeviceID _device;
    };

    SDL_AudioDeviceID _device = 0;
    bool _startedSubsystem = false;
    AudioMixer _mixer;
};

}  // namespace engine
