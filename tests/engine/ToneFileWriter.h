// Writes real compressed sound files (MP3, AAC in M4A) for the audio tests with FFmpeg's
// encoders, so that the decoder is tested on what the game ships, not on raw PCM.
#pragma once

#include <string>

namespace mediatest {

/// What to write: a sine tone.
struct Tone {
    int sampleRate = 44100;
    int channels = 2;
    double seconds = 1.0;
    double frequency = 440.0;
    double amplitude = 0.5;  // of full scale
};

/// Encodes tone with the named FFmpeg encoder ("libmp3lame", "aac") into path; the container
/// follows the extension (".mp3", ".m4a"). Empty on success, else what failed.
std::string writeToneFile(const std::string& path, const char* encoder, const Tone& tone);

}  // namespace mediatest
