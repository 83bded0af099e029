// AudioDecoder: reads sound files (MP3, AAC in M4A, and whatever else FFmpeg knows) into PCM.
//
// DOES: decode a whole file once with FFmpeg into an AudioBuffer (stereo, 16-bit, 44100 Hz);
// keep decoded sounds in a cache by full path; log a clear line for a missing or undecodable
// file. DOES NOT: stream, seek, or play anything.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBuffer.h"

namespace engine {

/// Whole-file audio decoding with a cache. decodeFile may run on any thread; the cache
/// functions lock their map but look paths up through FileUtils, so call them on the main thread.
class AudioDecoder {
public:
    /// Longest sound decoded; longer files are cut here (with a log line) to bound memory.
    static constexpr double kMaxSeconds = 600.0;

    /// Decodes the file at path (absolute, or as given to fopen) without the cache.
    /// Null, with a log line naming the file and the reason, when nothing can be decoded.
    static std::shared_ptr<const AudioBuffer> decodeFile(const std::string& path);

    /// The decoded sound of an asset (relative paths are found through FileUtils), decoded on
    /// first use and then kept under its full path. Failures are not cached: each call logs.
    static std::shared_ptr<const AudioBuffer> load(const std::string& path);
    /// True when the asset's decoded sound is in the cache.
    static bool isCached(const std::string& path);
    /// Drops one sound from the cache (voices playing it keep their copy alive).
    static void uncache(const std::string& path);
    /// Drops every cached sound.
    static void purgeCache();
};

}  // namespace engine
