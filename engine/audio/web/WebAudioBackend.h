// WebAudioBackend: sound through the page's Web Audio.
//
// DOES: hand every call to the page's sound player (platform/web/engine-web.js), which decodes each
// sound file once with the browser's decoder, plays effects with pitch, pan and gain and the
// one music track, and stays muted until the first touch, click or key (browsers refuse sound
// before that): effects asked for before it are dropped, music starts with it.
// DOES NOT: decode or mix in C++, or choose devices.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The browser's sound device.
class WebAudioBackend : public AudioBackend {
public:
    ~WebAudioBackend() override;
    bool open() override;
    void playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                    const VoiceParams& params) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying; }

private:
    bool _open = false;
    bool _musicPlaying = false;
    bool _musicHeld = false;  // paused, to be resumed
};

}  // namespace engine
