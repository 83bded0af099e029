// AudioBuffer: one decoded sound, ready for mixing.
//
// DOES: hold interleaved 16-bit stereo samples at AudioBuffer::kSampleRate; report length and
// level. DOES NOT: decode (AudioDecoder does), play, or change after it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace engine {

/// Decoded PCM: interleaved signed 16-bit stereo (left, right, left, …) at kSampleRate Hz.
/// Shared read-only between the decoder cache and the voices that play it.
struct AudioBuffer {
    /// Frames per second of every decoded sound (the mixer's rate too).
    static constexpr int kSampleRate = 44100;
    /// Channels per frame: always stereo, mono sources are copied to both.
    static constexpr int kChannels = 2;

    /// Interleaved samples; size() is frameCount() * kChannels.
    std::vector<int16_t> samples;

    /// Number of frames (one sample per channel).
    std::size_t frameCount() const { return samples.size() / kChannels; }
    /// Length in seconds.
    double durationSeconds() const { return static_cast<double>(frameCount()) / kSampleRate; }
    /// Largest absolute sample value as a fraction of full scale (0 for silence).
    float peak() const {
        int most = 0;
        for (int16_t s : samples) most = std::max(most, std::abs(static_cast<int>(s)));
        return static_cast<float>(most) / 32768.0f;
    }
};

}  // namespace engine
