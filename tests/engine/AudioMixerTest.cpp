// The software mixer: pitch, pan, gain, looping, the music voice and clipping.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioBuffer;
using engine::AudioMixer;
using engine::VoiceParams;

// A sound whose every sample is value (so pan and gain show directly in the output).
std::shared_ptr<const AudioBuffer> constant(int16_t value, size_t frames) {
    // Two samples per frame, left and right, both set to the same value.
    auto sound = std::make_shared<AudioBuffer>();
    sound->samples.assign(frames * 2, value);
    return sound;
}

// A sound whose left sample is its frame number (so the position shows in the output).
std::shared_ptr<const AudioBuffer> ramp(size_t frames) {
    // The frame number has to fit in 16 bits, so keep ramps at 32768 frames or fewer. Frame 0 is
    // all zero and cannot be told from silence.
    auto sound = std::make_shared<AudioBuffer>();
    for (size_t i = 0; i < frames; ++i) {
        sound->samples.push_back(static_cast<int16_t>(i));
        sound->samples.push_back(0);
    }
    return sound;
}

std::vector<int16_t> mix(AudioMixer& mixer, size_t frames) {
    // Filled with -1 so that frames the mixer fails to write show up as sound instead of passing
    // for silence.
    std::vector<int16_t> out(frames * 2, -1);
    mixer.mix(out.data(), frames);
    return out;
}

size_t soundingFrames(const std::vector<int16_t>& out) {
    size_t n = 0;
    // A frame counts once if either side is not zero, so a voice panned fully to one side is still
    // measured.
    for (size_t i = 0; i < out.size() / 2; ++i) n += (out[2 * i] != 0 || out[2 * i + 1] != 0);
    return n;
}

struct VoiceCase {
    const char* name;
    VoiceParams params;
    size_t frames;  // how long it sounds (source: 1000 frames)
    int left, right;
};

void PrintTo(const VoiceCase& c, std::ostream* os) { *os << c.name; }

class AudioMixerVoiceTest : public ::testing::TestWithParam<VoiceCase> {};

TEST_P(AudioMixerVoiceTest, PitchSetsTheLengthAndPanAndGainSetTheLevels) {
    const VoiceCase& c = GetParam();
    AudioMixer mixer;
    mixer.playEffect(7, constant(10000, 1000), c.params);
    // 4096 frames are more than the longest case needs (2000 at half pitch), so each voice ends
    // within this one call.
    auto out = mix(mixer, 4096);
    EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(c.frames), 1.0);
    // Samples 20 and 21 are the left and right of frame 10, well inside even the shortest case.
    EXPECT_EQ(out[20], c.left);
    EXPECT_EQ(out[21], c.right);
    EXPECT_FALSE(mixer.isEffectPlaying(7)) << "an effect without loop ends";
    EXPECT_EQ(mixer.effectCount(), 0u);
}

// The parameters are loop, pitch, pan and gain. In HalfRightHalfGain the gain takes 10000 to 5000
// on both sides, and the pan of 0.5 then halves the left to 2500 and leaves the right at 5000.
INSTANTIATE_TEST_SUITE_P(
    Params, AudioMixerVoiceTest,
    ::testing::Values(VoiceCase{"AsRecorded", {false, 1.0f, 0.0f, 1.0f}, 1000, 10000, 10000},
                      VoiceCase{"OctaveUp", {false, 2.0f, 0.0f, 1.0f}, 500, 10000, 10000},
                      VoiceCase{"OctaveDown", {false, 0.5f, 0.0f, 1.0f}, 2000, 10000, 10000},
                      VoiceCase{"LeftOnly", {false, 1.0f, -1.0f, 1.0f}, 1000, 10000, 0},
                      VoiceCase{"HalfRightHalfGain", {false, 1.0f, 0.5f, 0.5f}, 1000, 2500, 5000},
                      VoiceCase{"BadPitchPlaysAsRecorded", {false, NAN, 0.0f, 1.0f}, 1000, 10000, 10000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, LoopingEffectGoesOnUntilStoppedAndVoicesAddUpWithClipping) {
    AudioMixer mixer;
    VoiceParams loop;
    loop.loop = true;
    mixer.playEffect(1, constant(30000, 100), loop);
    mixer.playEffect(2, constant(30000, 100), VoiceParams());
    auto out = mix(mixer, 1000);
    // The two voices add up to 60000, above the 16-bit maximum of 32767.
    EXPECT_EQ(out[0], 32767) << "clipped, not wrapped around";
    // By frame 500 the voice without loop, 100 frames long, has ended, and the looping one is
    // heard alone.
    EXPECT_EQ(out[2 * 500], 30000);
    EXPECT_TRUE(mixer.isEffectPlaying(1));
    EXPECT_FALSE(mixer.isEffectPlaying(2));
    mixer.stopEffect(1);
    EXPECT_EQ(soundingFrames(mix(mixer, 100)), 0u);

    // Nothing is mixed between these calls and each sound is 100000 frames long, so no voice ends
    // by itself. Whatever is missing afterwards was pushed out by the limit.
    for (int id = 1; id <= 40; ++id) mixer.playEffect(id, constant(1, 100000), VoiceParams());
    EXPECT_EQ(mixer.effectCount(), AudioMixer::kMaxEffects);
    EXPECT_FALSE(mixer.isEffectPlaying(1)) << "the oldest made room";
    EXPECT_TRUE(mixer.isEffectPlaying(40));
}

TEST(AudioMixer, MusicPausesWhereItIsResumesFromThereAndRestartsFromTheBeginning) {
    AudioMixer mixer;
    mixer.playMusic(ramp(1000), true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    auto out = mix(mixer, 300);
    EXPECT_EQ(out[2 * 299], 299);

    mixer.setMusicPaused(true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(soundingFrames(mix(mixer, 200)), 0u);
    mixer.setMusicPaused(false);
    out = mix(mixer, 800);
    EXPECT_EQ(out[0], 300) << "resumed where it was held";
    // The music stood at frame 300, so 700 frames later it reaches 1000, the length of the ramp,
    // and wraps to frame 0.
    EXPECT_EQ(out[2 * 700], 0) << "looped back to the start";
    EXPECT_EQ(out[2 * 701], 1);

    mixer.playMusic(ramp(1000), false);
    out = mix(mixer, 1200);
    // Checked at frame 1 because the ramp's frame 0 is zero, just like silence.
    EXPECT_EQ(out[2 * 1], 1) << "a new play starts from the beginning";
    EXPECT_FALSE(mixer.isMusicPlaying()) << "music without loop ends";

    mixer.playMusic(ramp(1000), true);
    mixer.stopMusic();
    mixer.setMusicPaused(false);  // resuming stopped music does nothing
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_EQ(soundingFrames(mix(mixer, 100)), 0u);
}

}  // namespace
