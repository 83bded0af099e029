// AudioMixer: adds the playing sounds together into one stereo stream.
//
// DOES: keep the effect voices and the one music voice with their position; mix them with
// pitch (linear-interpolation resampling), pan (balance) and gain into 16-bit stereo; loop
// or end each voice; cap the number of effects so that a tap storm cannot pile up voices.
// DOES NOT: lock (the device backend locks around every call), decode, or talk to a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBuffer.h"

namespace engine {

/// How one voice is played.
struct VoiceParams {
    bool loop = false;
    /// Playback speed: 2.0 is an octave up and half as long; must be > 0.
    float pitch = 1.0f;
    /// Balance from -1.0 (left only) through 0.0 (both at full level) to 1.0 (right only).
    float pan = 0.0f;
    /// Linear volume factor, 1.0 unchanged.
    float gain = 1.0f;
};

/// The software mixer behind a device backend. Not thread-safe: the caller serialises
/// mix() (audio thread) against the other calls (main thread).
class AudioMixer {
public:
    /// Most effects at once; starting one more ends the oldest.
    static constexpr std::size_t kMaxEffects = 32;

    AudioMixer();

    /// Starts an effect under id; params are clamped to sane ranges.
    void playEffect(int id, std::shared_ptr<const AudioBuffer> sound, const VoiceParams& params);
    /// Ends the effect with this id (nothing when it already ended).
    void stopEffect(int id);
    /// Ends every effect.
    void stopAllEffects();
    /// True while the effect with this id has not ended.
    bool isEffectPlaying(int id) const;
    /// Number of effects not ended.
    std::size_t effectCount() const { return _effects.size(); }

    /// Starts sound as the music from its beginning, replacing any music.
    void playMusic(std::shared_ptr<const AudioBuffer> sound, bool loop);
    /// Holds (true) or continues (false) the music where it is.
    void setMusicPaused(bool paused);
    /// Ends the music.
    void stopMusic();
    /// True when there is music that is neither paused nor ended.
    bool isMusicPlaying() const;

    /// Writes frames of interleaved stereo into out, advancing every voice; ended voices go.
    void mix(int16_t* out, std::size_t frames);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioBuffer> sound;
        VoiceParams params;
        double position = 0.0;  // in source frames
        bool paused = false;
    };
    // Adds the voice into _scratch; false when it has ended.
    bool mixVoice(Voice& voice, std::size_t frames);

    std::vector<Voice> _effects;
    Voice _music;
    bool _hasMusic = false;
    std::vector<float> _scratch;
};

}  // namespace engine
