// The audio engine over its two backends: the headless "@audio" lines and an SDL device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/audio/AudioDecoder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/MediaTestSupport.h"
#include "tests/engine/ToneFileWriter.h"

namespace {

using engine::AudioEngine;

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::setAssetRoot(assets.path());
        std::filesystem::create_directories(assets / "Audios");
        mediatest::Tone tone;
        tone.seconds = 0.5;
        tone.frequency = 880;  // unlike the music's, so that the energies of the two add up
        ASSERT_EQ(mediatest::writeToneFile(assets / "Audios/add.mp3", "libmp3lame", tone), "");
        tone.seconds = 1.0;
        tone.frequency = 440;
        ASSERT_EQ(mediatest::writeToneFile(assets / "Audios/cook.m4a", "aac", tone), "");
        std::ofstream(assets / "Audios/broken.mp3") << "not a sound at all";
    }
    void TearDown() override {
        AudioEngine::end();
        engine::AudioDecoder::purgeCache();
        engine::FileUtils::setAssetRoot("");
    }
    mediatest::TempDir assets;
};

TEST_F(AudioEngineTest, HeadlessPrintsEveryCallAsOneLineAndStillDecodes) {
    ASSERT_TRUE(AudioEngine::initialise(AudioEngine::Backend::Headless));
    AudioEngine* audio = AudioEngine::getInstance();
    mediatest::LogCapture logs;
    testing::internal::CaptureStdout();
    int add = audio->playEffect("Audios/add.mp3", false, 1.0f, 0.0f, 1.0f);
    int missing = audio->playEffect("Audios/none.mp3");
    int broken = audio->playEffect("Audios/broken.mp3");
    audio->playBackgroundMusic("Audios/cook.m4a", true);
    bool playing = audio->isBackgroundMusicPlaying();
    audio->pauseBackgroundMusic();
    bool playingWhilePaused = audio->isBackgroundMusicPlaying();
    audio->resumeBackgroundMusic();
    bool playingAfterResume = audio->isBackgroundMusicPlaying();
    audio->stopEffect(add);
    audio->stopBackgroundMusic();
    bool playingAfterStop = audio->isBackgroundMusicPlaying();
    audio->playBackgroundMusic("Audios/none.m4a");
    bool playingMissing = audio->isBackgroundMusicPlaying();
    std::string out = testing::internal::GetCapturedStdout();

    EXPECT_EQ(out,
              "@audio effect Audios/add.mp3\n"
              "@audio effect Audios/none.mp3\n"
              "@audio effect Audios/broken.mp3\n"
              "@audio music-play Audios/cook.m4a\n"
              "@audio music-pause\n"
              "@audio music-resume\n"
              "@audio music-stop\n"
              "@audio music-play Audios/none.m4a\n");
    EXPECT_NE(add, AudioEngine::kInvalidId);
    EXPECT_EQ(missing, AudioEngine::kInvalidId);
    EXPECT_EQ(broken, AudioEngine::kInvalidId);
    EXPECT_TRUE(playing);
    EXPECT_FALSE(playingWhilePaused);
    EXPECT_TRUE(playingAfterResume);
    EXPECT_FALSE(playingAfterStop);
    EXPECT_FALSE(playingMissing);
    EXPECT_TRUE(logs.has({"Audios/none.mp3"}));
    EXPECT_TRUE(logs.has({"cannot decode", "Audios/broken.mp3"}));
    EXPECT_TRUE(logs.has({"Audios/none.m4a"}));
    EXPECT_TRUE(engine::AudioDecoder::isCached("Audios/add.mp3")) << "headless decodes too";
    EXPECT_TRUE(engine::AudioDecoder::isCached("Audios/cook.m4a"));
}

// SDL's "disk" driver is a real device as far as the engine can tell, and writes what it is
// fed to a file: the effect and the music must arrive there, mixed, at the right level.
TEST_F(AudioEngineTest, SdlDevicePlaysMixedSoundIntoTheDevice) {
    std::string output = assets / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // Decoded first, so that both start within the device's first buffers.
    ASSERT_TRUE(engine::AudioDecoder::load("Audios/cook.m4a"));
    ASSERT_TRUE(engine::AudioDecoder::load("Audios/add.mp3"));
    ASSERT_TRUE(AudioEngine::initialise(AudioEngine::Backend::Sdl));
    AudioEngine* audio = AudioEngine::getInstance();
    audio->playBackgroundMusic("Audios/cook.m4a");
    int id = audio->playEffect("Audios/add.mp3", false, 1.0f, -1.0f, 0.5f);
    EXPECT_NE(id, AudioEngine::kInvalidId);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Wait (bounded) until the device has taken 0.35 s of sound.
    const std::uintmax_t wanted = 15435 * 4;  // 0.35 s of 16-bit stereo frames
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code ec;
    while (std::filesystem::file_size(output, ec) < wanted && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    AudioEngine::end();
    std::ifstream in(output, std::ios::binary);
    std::vector<int16_t> samples(wanted / 2);
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(wanted)));
    // Root mean square from 0.1 s to 0.3 s: the music (a 0.5 sine) on both sides, and the
    // effect (a 0.5 sine at gain 0.5) on the left only.
    double left = 0, right = 0;
    const size_t from = 4410, to = 13230;
    for (size_t i = from; i < to; ++i) {
        left += std::pow(samples[2 * i] / 32768.0, 2);
        right += std::pow(samples[2 * i + 1] / 32768.0, 2);
    }
    EXPECT_NEAR(std::sqrt(right / (to - from)), std::sqrt(0.5 * 0.5 / 2), 0.015);
    EXPECT_NEAR(std::sqrt(left / (to - from)), std::sqrt(0.5 * 0.5 / 2 + 0.25 * 0.25 / 2), 0.015);
}

}  // namespace
