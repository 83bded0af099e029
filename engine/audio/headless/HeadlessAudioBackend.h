// HeadlessAudioBackend: sound for tests and scripts, with no device.
//
// DOES: print each call to standard output as one "@audio …" line (flushed at once), and
// keep the music's state so that isMusicPlaying answers as on a device.
// DOES NOT: open a device, mix, or let time pass (music without loop never ends by itself).
#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The backend of --headless: reports audio calls on standard output.
class HeadlessAudioBackend : public AudioBackend {
public:
    bool open() override { return true; }
    void playEffect(int id, const std::string& path, std::shared_ptr<const AudioBuffer> sound,
                    const VoiceParams& params) override;
    void stopEffect(int id) override {}
    void stopAllEffects() override {}
    void playMusic(const std::string& path, std::shared_ptr<const AudioBuffer> sound, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _hasMusic && !_paused; }

private:
    bool _hasMusic = false;
    bool _paused = false;
};

}  // namespace engine
