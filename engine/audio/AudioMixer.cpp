/*
 * Sums the music voice and the effect voices into a float scratch buffer, then clamps the total to
 * 16 bits. The play calls only set up voices; mix moves them forward and removes those that
 * mixVoice reports as ended.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Infinities and NaN give the fallback, since a NaN would not be reliably caught by min and max.
float clampFinite(float v, float lo, float hi, float fallback) {
    if (!std::isfinite(v)) return fallback;
    return std::min(hi, std::max(lo, v));
}
}  // namespace

AudioMixer::AudioMixer() {
    // Room for the usual device buffer, so that the audio thread does not allocate.
    _effects.reserve(kMaxEffects + 1);
    _scratch.reserve(8192 * AudioBuffer::kChannels);
}

void AudioMixer::playEffect(int id, std::shared_ptr<const AudioBuffer> sound, const VoiceParams& params) {
    // mixVoice relies on at least one frame: it computes frameCount() - 1 and takes a remainder by
    // the length.
    if (!sound || sound->frameCount() == 0) return;
    // New voices are added at the back, so the front one is the oldest.
    if (_effects.size() >= kMaxEffects) _effects.erase(_effects.begin());
    Voice v;
    v.id = id;
    v.sound = std::move(sound);
    v.params = params;
    v.params.pitch = clampFinite(params.pitch, 0.125f, 8.0f, 1.0f);
    v.params.pan = clampFinite(params.pan, -1.0f, 1.0f, 0.0f);
    v.params.gain = clampFinite(params.gain, 0.0f, 4.0f, 1.0f);
    _effects.push_back(std::move(v));
}

void AudioMixer::stopEffect(int id) {
    _effects.erase(std::remove_if(_effects.begin(), _effects.end(), [id](const Voice& v) { return v.id == id; }),
                   _effects.end());
}

void AudioMixer::stopAllEffects() { _effects.clear(); }

bool AudioMixer::isEffectPlaying(int id) const {
    return std::any_of(_effects.begin(), _effects.end(), [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::playMusic(std::shared_ptr<const AudioBuffer> sound, bool loop) {
    // A fresh Voice also clears the old position and the paused flag.
    _music = Voice();
    _hasMusic = sound && sound->frameCount() > 0;
    if (!_hasMusic) return;
    _music.sound = std::move(sound);
    _music.params.loop = loop;
}

void AudioMixer::setMusicPaused(bool paused) { _music.paused = paused; }

void AudioMixer::stopMusic() {
    _music = Voice();
    _hasMusic = false;
}

bool AudioMixer::isMusicPlaying() const { return _hasMusic && !_music.paused; }

bool AudioMixer::mixVoice(Voice& voice, std::size_t frames) {
    const int16_t* src = voice.sound->samples.data();
    const double length = static_cast<double>(voice.sound->frameCount());
    const double step = voice.params.pitch;
    const float scale = voice.params.gain / 32768.0f;
    // Pan only lowers the opposite side: 0.25 gives left 0.75 and right 1.0.
    const float left = scale * (voice.params.pan > 0.0f ? 1.0f - voice.params.pan : 1.0f);
    const float right = scale * (voice.params.pan < 0.0f ? 1.0f + voice.params.pan : 1.0f);
    const size_t last = voice.sound->frameCount() - 1;
    float* out = _scratch.data();
    double pos = voice.position;
    for (std::size_t i = 0; i < frames; ++i) {
        if (pos >= length) {
            if (!voice.params.loop) return false;
            // A remainder, because one step can pass a short loop more than once: position 8 in a
            // sound of 3 frames becomes 2.
            pos = std::fmod(pos, length);
        }
        size_t at = static_cast<size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(at));
        // The sample after the last one is the first again when looping, silence otherwise.
        size_t next = at < last ? at + 1 : 0;
        float nextWeight = (at < last || voice.params.loop) ? frac : 0.0f;
        // Position 2.5 takes half of frame 2 and half of frame 3.
        float l = src[2 * at] * (1.0f - frac) + src[2 * next] * nextWeight;
        float r = src[2 * at + 1] * (1.0f - frac) + src[2 * next + 1] * nextWeight;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        pos += step;
    }
    voice.position = pos;
    // Reports the end in the same call that used the last frame, so the voice does not linger
    // until the next mix.
    if (pos >= length && !voice.params.loop) return false;
    return true;
}

void AudioMixer::mix(int16_t* out, std::size_t frames) {
    _scratch.assign(frames * AudioBuffer::kChannels, 0.0f);
    if (_hasMusic && !_music.paused && !mixVoice(_music, frames)) stopMusic();
    for (size_t i = 0; i < _effects.size();) {
        if (mixVoice(_effects[i], frames)) {
            ++i;
        } else {
            // The next voice moves into slot i, so i stays.
            _effects.erase(_effects.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < frames * AudioBuffer::kChannels; ++i) {
        float v = _scratch[i] * 32768.0f;
        // Clamped only after summing: two voices at 0.75 of full scale reach 49152 and are written
        // as 32767.
        out[i] = static_cast<int16_t>(std::lrint(std::min(32767.0f, std::max(-32768.0f, v))));
    }
}

}  // namespace engine
