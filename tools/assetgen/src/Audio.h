// Encoding synthesised sound with FFmpeg's libraries: MP3 through libmp3lame, AAC (FFmpeg's own
// encoder) in an M4A file.
//
// DOES: encode mono float samples in [-1, 1] to a file, bit-exact flags set, so the same samples
//       give the same bytes on every run.
// DOES NOT: synthesise anything (families/sounds.cpp does) or resample.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class AudioFormat { Mp3, M4a };

// Encodes `samples` (mono, `rate` Hz) into `path`. Returns false and prints why on failure.
bool encodeAudio(const std::vector<float>& samples, int rate, AudioFormat format,
                 const std::string& path);

}  // namespace assetgen
