// AudioBackend: what the audio engine needs from the place where sound goes.
//
// DOES: define the calls every backend (audio/sdl, audio/headless) answers. The engine has
// already resolved paths and decoded the sound when it calls them (sound is null when that
// failed: the backend then plays nothing but still sees the call).
// DOES NOT: decode, resolve paths or hand out ids.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

/// One way of making sound (or of reporting it). Owned by AudioEngine; main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Prepares the backend; false (logged) when it cannot make sound. The engine keeps a
    /// backend that failed: its calls are then harmless and silent.
    virtual bool open() = 0;
    /// Starts effect id; path is the caller's, sound may be null.
    virtual void playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                            const VoiceParams& params) = 0;
    /// Ends effect id.
    virtual void stopEffect(int id) = 0;
    /// Ends every effect.
    virtual void stopAllEffects() = 0;
    /// Starts the music from its beginning; path is the caller's, sound may be null.
    virtual void playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) = 0;
    /// Holds the music where it is.
    virtual void pauseMusic() = 0;
    /// Continues held music.
    virtual void resumeMusic() = 0;
    /// Ends the music.
    virtual void stopMusic() = 0;
    /// True while music plays (not paused, not ended).
    virtual bool isMusicPlaying() const = 0;
    /// Holds (true) or lets go (false) all output, music and effects alike, where they are,
    /// without changing what plays. A backend with nothing to hold ignores it.
    virtual void setOutputHeld(bool held) {}
};

/// The platform's sound device backend (SDL on the desktop, Web Audio in the browser), owned by
/// the caller; defined beside each device backend.
std::unique_ptr<AudioBackend> makeDeviceAudioBackend();

}  // namespace engine
