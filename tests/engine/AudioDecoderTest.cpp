// Decoding real MP3 and M4A (AAC) files, the cache, and files that are missing or broken.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "engine/audio/AudioDecoder.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/engine/ToneFileWriter.h"

namespace {

using engine::AudioBuffer;
using engine::AudioDecoder;

// Measured away from the ends, where lossy codecs ring at the tone's abrupt start and stop.
struct Level {
    // Largest absolute sample in the measured stretch, as a fraction of 16-bit full scale.
    float leftPeak = 0, rightPeak = 0;
    double frequency = 0;  // from the left channel's zero crossings
};

// Samples are interleaved, left at 2 * i and right at 2 * i + 1. A sound without frames skips both
// loops and gets 0/0 (NaN) as its frequency, which fails an EXPECT_NEAR.
Level measure(const AudioBuffer& sound) {
    Level level;
    size_t frames = sound.frameCount();
    // Leaves out a tenth at each end: of 1000 frames, 100 up to but not including 900 are
    // measured.
    size_t from = frames / 10, to = frames - frames / 10;
    for (size_t i = from; i < to; ++i) {
        level.leftPeak = std::max(level.leftPeak, std::abs(sound.samples[2 * i] / 32768.0f));
        level.rightPeak = std::max(level.rightPeak, std::abs(sound.samples[2 * i + 1] / 32768.0f));
    }
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        // Zero counts as positive, so a wave that lands exactly on zero while changing sign is
        // counted once, not twice.
        if ((sound.samples[2 * (i - 1)] < 0) != (sound.samples[2 * i] < 0)) ++crossings;
    }
    // A sine crosses zero twice per cycle, hence the halving. For a 1.5 s tone the stretch is 1.2
    // s long: about 1056 crossings make 528 cycles, and 528 / 1.2 gives 440 Hz.
    level.frequency = crossings / 2.0 / (static_cast<double>(to - from) / AudioBuffer::kSampleRate);
    return level;
}

struct FileCase {
    const char* name;
    const char* file;
    // FFmpeg encoder name; it has to suit the container that the extension of file implies.
    const char* encoder;
    int sampleRate;
    int channels;
    double seconds;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class AudioDecoderFileTest : public ::testing::TestWithParam<FileCase> {
protected:
    // GoogleTest builds a new fixture for each parameter, so the cases share no directory.
    mediatest::TempDir dir;
};

TEST_P(AudioDecoderFileTest, DecodesToTheToneAtTheMixerRateWithItsLength) {
    const FileCase& c = GetParam();
    mediatest::Tone tone;
    tone.sampleRate = c.sampleRate;
    tone.channels = c.channels;
    tone.seconds = c.seconds;
    tone.frequency = 440;
    tone.amplitude = 0.5;
    std::string path = dir / c.file;
    // The writer returns an error text, empty on success. Stopping here keeps a failed encode from
    // looking like a decoder fault.
    ASSERT_EQ(mediatest::writeToneFile(path, c.encoder, tone), "");

    auto sound = AudioDecoder::decodeFile(path);
    ASSERT_TRUE(sound);
    // Lossy codecs work in whole frames and may pad the ends, so the length is only close to what
    // was asked for.
    EXPECT_NEAR(sound->durationSeconds(), c.seconds, 0.06);
    Level level = measure(*sound);
    // Mono must reach both sides at full level.
    EXPECT_NEAR(level.leftPeak, 0.5, 0.05);
    EXPECT_NEAR(level.rightPeak, 0.5, 0.05);
    // Catches samples kept at the file's own rate: with a 44100 Hz mixer, an unconverted 48000 Hz
    // file would measure 440 * 44100 / 48000, about 404 Hz.
    EXPECT_NEAR(level.frequency, 440, 4) << "played at the wrong rate";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioDecoderFileTest,
    ::testing::Values(FileCase{"Mp3Stereo44100", "add.mp3", "libmp3lame", 44100, 2, 1.5},
                      FileCase{"Mp3Mono22050", "click.mp3", "libmp3lame", 22050, 1, 0.8},
                      FileCase{"M4aStereo48000", "cook.m4a", "aac", 48000, 2, 2.5},
                      FileCase{"M4aMono44100", "mono.m4a", "aac", 44100, 1, 1.2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioDecoder, CacheKeepsOneDecodedCopyPerFileUntilDropped) {
    mediatest::TempDir dir;
    engine::FileUtils::setAssetRoot(dir.path());
    std::filesystem::create_directories(dir / "Audios");
    mediatest::Tone tone;
    tone.seconds = 0.3;
    ASSERT_EQ(mediatest::writeToneFile(dir / "Audios/next.mp3", "libmp3lame", tone), "");

    auto first = AudioDecoder::load("Audios/next.mp3");
    ASSERT_TRUE(first);
    EXPECT_TRUE(AudioDecoder::isCached("Audios/next.mp3"));
    // The relative name and the full path must lead to the same buffer, not just to equal samples.
    EXPECT_EQ(AudioDecoder::load(dir / "Audios/next.mp3"), first) << "one entry per full path";
    AudioDecoder::uncache("Audios/next.mp3");
    EXPECT_FALSE(AudioDecoder::isCached("Audios/next.mp3"));
    auto again = AudioDecoder::load("Audios/next.mp3");
    EXPECT_NE(again, first);
    // Reads first after its entry was dropped: uncaching must not invalidate a buffer that a
    // caller still holds.
    EXPECT_EQ(again->samples, first->samples);
    AudioDecoder::purgeCache();
    EXPECT_FALSE(AudioDecoder::isCached("Audios/next.mp3"));
    engine::FileUtils::setAssetRoot("");
}

struct BrokenCase {
    const char* name;
    // Its extension also picks the encoder in makeCutOff, and the name is looked for in the log.
    const char* file;
    // Writes the broken file into dir (nothing for a missing one).
    void (*make)(const mediatest::TempDir& dir, const std::string& path);
    bool somethingDecodes;  // a cut-off MP3 still has its first part
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

void makeNothing(const mediatest::TempDir&, const std::string&) {}

void makeNoise(const mediatest::TempDir&, const std::string& path) {
    // A fixed seed gives the same bytes on every run, as the standard defines this generator's
    // sequence.
    std::mt19937 random(1);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random()));
}

// Opening the stream is enough to create a file of zero length.
void makeEmpty(const mediatest::TempDir&, const std::string& path) { std::ofstream out(path, std::ios::binary); }

// Encodes a whole 2 s file beside the target, with the same extension, and copies its first 40
// percent. An MP3 is a run of frames, so about 0.8 s of it stays decodable; an M4A cannot be read
// without its index, which muxers commonly write last.
void makeCutOff(const mediatest::TempDir& dir, const std::string& path) {
    std::string whole = dir / ("whole" + std::filesystem::path(path).extension().string());
    mediatest::Tone tone;
    tone.seconds = 2.0;
    // The length test keeps size() - 4 from wrapping around on a shorter path.
    const char* encoder = whole.size() > 4 && whole.substr(whole.size() - 4) == ".mp3" ? "libmp3lame" : "aac";
    ASSERT_EQ(mediatest::writeToneFile(whole, encoder, tone), "");
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // decoder opens the file.
    std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() * 4 / 10);
}

// A sound the fuzzer made: an ID3 tag over a Cryo APC header that says 101 MHz. FFmpeg's
// resampler refuses that rate, and converting with the refused resampler aborted the process.
void makeUnresamplable(const mediatest::TempDir&, const std::string& path) {
    static const unsigned char bytes[] = {
    0x49, 0x44, 0x33, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0a, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x43, 0x52, 0x59, 0x4f, 0x5f, 0x41, 0x50, 0x43, 0xff, 0xfb, 0x90, 0xa6,
    0x53, 0x39, 0x38, 0x31, 0xa1, 0xd3, 0x05, 0x06, 0x5c, 0xae, 0xf3, 0x05, 0xf1, 0x7d, 0x96, 0xda,
    0xa0, 0x87, 0xa2, 0xeb, 0x02, 0x1f, 0x04, 0x39, 0x6d, 0x69, 0xb4, 0x64, 0x10, 0x91, 0x94, 0x63,
    0x25, 0x67, 0x3c, 0xb4, 0x90, 0x62, 0x01, 0x93, 0x28, 0x8e, 0xd3, 0x35, 0x74, 0x1d, 0x87, 0x30,
    0x59, 0xf9, 0x26, 0xe1, 0x7a, 0x6a, 0xd4, 0xb0, 0x0c, 0x0f, 0xa4, 0x3e, 0x88, 0x40, 0x51, 0x44,
    0x98, 0x55, 0x25, 0xfa, 0x7c, 0xfb, 0x09, 0xc6, 0x9c, 0xe1, 0x82, 0xd4, 0x11, 0xd7, 0x41, 0x5f,
    0x3a, 0xf7, 0xee, 0xdd, 0x4b, 0x7d, 0x60, 0x33, 0x11, 0xc7, 0xa5, 0x5d, 0x43, 0xfc, 0x01, 0x2c,
    0x9a, 0x6e, 0xc9, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x66, 0x29, 0x41, 0x6f, 0xae,
    0x5d, 0x04, 0x13, 0x29, 0x4b, 0x75, 0xcb, 0xd4, 0x90, 0xb0, 0xfb, 0x47, 0x2f
    };
    // write takes an explicit length; inserting the array with << would stop at its first zero
    // byte.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class AudioDecoderBrokenTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    mediatest::TempDir dir;
};

TEST_P(AudioDecoderBrokenTest, IsLoggedWithItsPathAndNeverCrashes) {
    const BrokenCase& c = GetParam();
    std::string path = dir / c.file;
    c.make(dir, path);
    // Starts after the file is made and before it is decoded, so that the lines checked below come
    // from the decoder.
    mediatest::LogCapture logs;
    auto sound = AudioDecoder::decodeFile(path);
    if (c.somethingDecodes) {
        ASSERT_TRUE(sound);
        // Wide bounds around the roughly 0.8 s that 40 percent of a 2 s file holds.
        EXPECT_GT(sound->durationSeconds(), 0.3);
        EXPECT_LT(sound->durationSeconds(), 1.2);
    } else {
        EXPECT_FALSE(sound);
        EXPECT_TRUE(logs.has({"AudioDecoder", "cannot decode", c.file}));
    }
    engine::FileUtils::setAssetRoot(dir.path());
    // The cached way in, with a name relative to the asset root, must agree with decodeFile: null
    // for a file that fails.
    EXPECT_EQ(AudioDecoder::load(c.file) != nullptr, c.somethingDecodes);
    engine::FileUtils::setAssetRoot("");
}

INSTANTIATE_TEST_SUITE_P(Files, AudioDecoderBrokenTest,
                         ::testing::Values(BrokenCase{"Missing", "none.mp3", makeNothing, false},
                                           BrokenCase{"RandomBytes", "noise.mp3", makeNoise, false},
                                           BrokenCase{"Empty", "empty.m4a", makeEmpty, false},
                                           BrokenCase{"CutOffMp3", "cut.mp3", makeCutOff, true},
                                           BrokenCase{"CutOffM4a", "cut.m4a", makeCutOff, false},
                                           BrokenCase{"RateTheResamplerRefuses", "apc.mp3", makeUnresamplable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST(AudioDecoder, NamesAreReadAsFilesNeverAsFfmpegUrls) {
    mediatest::TempDir dir;
    mediatest::Tone tone;
    tone.seconds = 0.3;
    std::string path = dir / "add.mp3";
    ASSERT_EQ(mediatest::writeToneFile(path, "libmp3lame", tone), "");
    mediatest::LogCapture logs;
    // Shows that the file itself decodes, so the refusal below can only come from the form of the
    // name.
    EXPECT_TRUE(engine::AudioDecoder::decodeFile(path));
    // FFmpeg's concat protocol would join the two existing copies and succeed if the name reached
    // it as a URL.
    EXPECT_FALSE(engine::AudioDecoder::decodeFile("concat:" + path + "|" + path));
    EXPECT_FALSE(engine::AudioDecoder::decodeFile("http://127.0.0.1:9/add.mp3"));
    EXPECT_TRUE(logs.has({"cannot decode", "concat:"}));
}

}  // namespace
