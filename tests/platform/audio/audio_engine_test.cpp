/*
 * Plays made-up clips through an AudioEngine and compares the mixed samples with values worked out
 * by hand. The tests pull each block themselves by calling Mix, so voices advance by exactly the
 * frames asked for. Output is interleaved stereo: frame k has its left sample at 2k and its right
 * at 2k + 1. Gain changes ramp across one block, so a test that alters a playing voice mixes a
 * block before it expects the settled level.
 */
#include "platform/audio/audio_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv {

namespace {

// With every sample equal, the output shows the gain directly, wherever the voice stands in the
// clip.
ClipPtr ConstantClip(const std::string& name, int64_t frames, float value, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = channels;
  clip->samples.assign(static_cast<size_t>(frames * channels), value);
  return clip;
}

// Sample i is i / (2 frames): a straight line an interpolating resampler must reproduce at any speed,
// kept below the soft clip's knee.
ClipPtr RampClip(int64_t frames) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "ramp";
  for (int64_t i = 0; i < frames; ++i) clip->samples.push_back(static_cast<float>(i) / (2 * frames));
  return clip;
}

std::vector<float> Mix(AudioEngine& engine, int frames) {
  // Filled with a value no mix produces, so a sample the engine failed to write shows up in the
  // checks.
  std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
  engine.Mix(out.data(), frames);
  return out;
}

std::shared_ptr<AudioMixer> TestMixer() {
  auto m = AudioMixer::FromText(R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"},
      {"name": "Music", "parent": "Master"}], "exposed": {"master_volume": "Master", "sound_volume": "Sound",
      "music_volume": "Music"}})", "test");
  EXPECT_TRUE(m.ok()) << m.error();
  return m.value();
}

}  // namespace

TEST(AudioEngine, MutedGroupIsExactSilenceWhileAnotherStillSounds) {
  auto mixer = TestMixer();
  AudioEngine engine;
  // -80 dB has to mean true silence: as a plain gain of 0.0001 it would leave 0.00003 of the 0.3
  // clip, and the exact comparison with 0 would fail.
  mixer->SetFloat("music_volume", -80);
  engine.Play(ConstantClip("music", 48000, 0.3f), 1, 1, true, mixer->FindGroup("Music"));
  for (float s : Mix(engine, 512)) ASSERT_EQ(s, 0.0f);

  engine.Play(ConstantClip("jump", 48000, 0.25f), 1, 1, false, mixer->FindGroup("Sound"));
  for (float s : Mix(engine, 512)) ASSERT_EQ(s, 0.25f);  // nothing of the music leaks in

  // Muting while playing ramps down over one block, then holds exact silence.
  mixer->SetFloat("sound_volume", -80);
  auto ramp = Mix(engine, 512);
  EXPECT_GT(ramp[0], 0.2f);
  EXPECT_EQ(ramp.back(), 0.0f);
  for (float s : Mix(engine, 512)) ASSERT_EQ(s, 0.0f);
}

TEST(AudioEngine, GroupGainsNestFromMaster) {
  auto mixer = TestMixer();
  AudioEngine engine;
  mixer->SetFloat("master_volume", -6);
  mixer->SetFloat("music_volume", -20);
  engine.Play(ConstantClip("music", 4800, 0.5f), 0.5f, 1, true, mixer->FindGroup("Music"));
  const auto out = Mix(engine, 256);
  // Clip value times voice volume times both group gains: -6 dB is 10^(-6/20) = 0.501187 and -20
  // dB is 0.1, so about 0.01253.
  EXPECT_NEAR(out[100], 0.5f * 0.5f * 0.501187f * 0.1f, 1e-6f);
  EXPECT_EQ(out[100], out[101]);  // mono reaches both sides
}

TEST(AudioEngine, LoopingVoiceKeepsPlayingAndOneShotEndsAfterItsLength) {
  AudioEngine engine;
  const VoiceId loop = engine.Play(ConstantClip("wind", 1000, 0.1f), 1, 1, true);
  const VoiceId once = engine.Play(ConstantClip("step", 1000, 0.2f), 1, 1, false);
  // One frame short of the clips' length, so the last frame mixed, 998, still holds both voices:
  // 0.1 + 0.2.
  auto out = Mix(engine, 999);
  EXPECT_TRUE(engine.IsPlaying(once));
  EXPECT_NEAR(out[998 * 2], 0.3f, 1e-6f);
  out = Mix(engine, 1);
  EXPECT_FALSE(engine.IsPlaying(once)) << "a 1000-frame clip has ended after 1000 frames";
  out = Mix(engine, 10000);
  EXPECT_TRUE(engine.IsPlaying(loop));
  // Ten passes of the 1000-frame loop; a gap or a doubled sample where it wraps would break the
  // constant level.
  for (int i = 0; i < 10000; ++i) ASSERT_NEAR(out[i * 2], 0.1f, 1e-6f) << "frame " << i;
  EXPECT_EQ(engine.PlayingCount(), 1);
}

TEST(AudioEngine, PitchResamplesByLinearInterpolation) {
  {
    AudioEngine engine;
    const VoiceId id = engine.Play(RampClip(1000), 1, 2);
    const auto out = Mix(engine, 499);
    EXPECT_TRUE(engine.IsPlaying(id));
    // At pitch 2, output frame k reads source frame 2k: k = 50 reads sample 100, which is 100 /
    // 2000 = 0.05.
    for (int k = 0; k < 499; k += 50) EXPECT_NEAR(out[k * 2], 2.0f * k / 2000, 1e-6f);
    Mix(engine, 1);
    EXPECT_FALSE(engine.IsPlaying(id)) << "pitch 2 plays a 1000-frame clip in 500 frames";
  }
  {
    AudioEngine engine;
    const VoiceId id = engine.Play(RampClip(1000), 1, 0.5f);
    const auto out = Mix(engine, 1999);
    EXPECT_TRUE(engine.IsPlaying(id));
    // At pitch 0.5, output frame 301 falls at source 150.5, between 0.075 and 0.0755, which gives
    // 0.07525.
    EXPECT_NEAR(out[301 * 2], 150.5f / 2000, 1e-6f);  // halfway between two source frames
    Mix(engine, 1);
    EXPECT_FALSE(engine.IsPlaying(id));
  }
}

TEST(AudioEngine, StopFadesOutInOneBlockAndStaleIdsAreIgnored) {
  AudioEngine engine;
  const VoiceId id = engine.Play(ConstantClip("hum", 48000, 0.5f), 1, 1, true);
  Mix(engine, 64);
  engine.Stop(id);
  // A stopped voice no longer counts as playing, though its fade is still to come in the next
  // block.
  EXPECT_FALSE(engine.IsPlaying(id));
  const auto fade = Mix(engine, 64);
  EXPECT_GT(fade[0], 0.45f);
  EXPECT_EQ(fade[63 * 2], 0.0f);
  for (float s : Mix(engine, 64)) ASSERT_EQ(s, 0.0f);
  // The slot is reused; the old id must not reach the new voice.
  const VoiceId next = engine.Play(ConstantClip("other", 48000, 0.5f));
  EXPECT_NE(next, id);
  engine.Stop(id);
  engine.SetVolume(id, 0);
  EXPECT_TRUE(engine.IsPlaying(next));
  // Full level from the first sample shows that neither the Stop nor the SetVolume on the old id
  // touched the new voice.
  EXPECT_NEAR(Mix(engine, 16)[0], 0.5f, 1e-6f);
}

TEST(AudioEngine, FullVoiceTableReplacesTheOldestOneShotButNeverALoop) {
  AudioEngine engine;
  std::vector<VoiceId> ids;
  for (int i = 0; i < AudioEngine::kMaxVoices; ++i) ids.push_back(engine.Play(ConstantClip("s", 4800, 0.01f)));
  const VoiceId extra = engine.Play(ConstantClip("s", 4800, 0.01f));
  EXPECT_NE(extra, kNoVoice);
  // With every slot taken, the first one-shot started gives up its place.
  EXPECT_FALSE(engine.IsPlaying(ids[0]));
  EXPECT_TRUE(engine.IsPlaying(ids[1]));

  AudioEngine loops;
  for (int i = 0; i < AudioEngine::kMaxVoices; ++i) loops.Play(ConstantClip("l", 4800, 0.01f), 1, 1, true);
  // Loops are not replaced, so with nothing but loops in the table the new sound is refused.
  EXPECT_EQ(loops.Play(ConstantClip("l", 4800, 0.01f)), kNoVoice);
  EXPECT_EQ(loops.PlayingCount(), AudioEngine::kMaxVoices);
}

TEST(AudioEngine, BadInputNeverReachesTheOutput) {
  AudioEngine engine;
  EXPECT_EQ(engine.Play(nullptr), kNoVoice);
  EXPECT_EQ(engine.Play(std::make_shared<AudioClip>()), kNoVoice);
  const VoiceId id = engine.Play(ConstantClip("x", 4800, 0.5f), std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::quiet_NaN(), true);
  for (float s : Mix(engine, 128)) ASSERT_EQ(s, 0.0f);  // NaN volume is silence, not noise
  engine.SetVolume(id, 1);
  engine.SetPitch(id, 0);  // kept moving: a stalled one-shot would hold its voice forever
  // Takes up the ramp from silence to the new volume, so the next block can be checked at its full
  // 0.5.
  Mix(engine, 128);
  EXPECT_NEAR(Mix(engine, 128)[0], 0.5f, 1e-6f);
}

TEST(AudioEngine, SoftClipKeepsQuietSamplesAndBoundsLoudOnes) {
  struct Row { float in; float lo; float hi; };
  // Samples up to 0.7 in size pass unchanged; beyond the knee they bend towards 1 without going
  // past it.
  const Row rows[] = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {-0.7f, -0.7f, -0.7f}, {0.9f, 0.85f, 0.9f},
                      {2, 0.98f, 1}, {-50, -1, -0.999f}};
  for (const auto& r : rows) {
    EXPECT_GE(SoftClip(r.in), r.lo) << r.in;
    EXPECT_LE(SoftClip(r.in), r.hi) << r.in;
  }
  float last = -1;
  // Sweeps across both knees: a dip anywhere would make a louder input come out quieter.
  for (float x = -3; x <= 3; x += 0.01f) {
    ASSERT_GE(SoftClip(x), last) << "not monotonic at " << x;
    last = SoftClip(x);
  }
  AudioEngine engine;
  // 32 voices of 0.5 sum to 16 before the soft clip.
  for (int i = 0; i < 32; ++i) engine.Play(ConstantClip("loud", 4800, 0.5f));
  for (float s : Mix(engine, 64)) ASSERT_LE(s, 1.0f);  // a sum of 16 lands at full scale, not beyond
}

}  // namespace orv
