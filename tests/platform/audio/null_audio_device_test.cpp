/*
 * Runs an AudioEngine without sound hardware and checks what NullAudioDevice reports about it. The
 * device is built on an engine and records its Play calls as they happen, while Advance mixes the
 * engine forward by the given game time. A play is therefore on record before any frame is mixed,
 * but a voice ends when Advance has covered its length. Tests declare the engine before the
 * device, so the device is destroyed first.
 */
#include "platform/audio/null_audio_device.h"

#include <gtest/gtest.h>

namespace orv {

namespace {

// The level is a constant 0.2 rather than a wave, so the mixed peak stays above zero at whatever
// moment a playing clip is sampled.
ClipPtr Clip(const std::string& name, double seconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(seconds * kAudioSampleRate), 0.2f);
  return clip;
}

}  // namespace

TEST(NullAudioDevice, RecordsEachPlayWithItsGroupAndGainAtThatMoment) {
  auto mixer = AudioMixer::LoadFile(std::string(ORVALEN_SOURCE_DIR) + "/assets/Resources/Audio/MainMixer.json");
  ASSERT_TRUE(mixer.ok()) << mixer.error();
  AudioEngine engine;
  NullAudioDevice device(engine);
  mixer.value()->SetFloat("sound_volume", -6);
  engine.Play(Clip("jump", 0.2), 0.8f, 1.1f, false, mixer.value()->FindGroup("Sound"));
  for (int i = 0; i < 30; ++i) device.Advance(1.0 / 60);
  mixer.value()->SetFloat("sound_volume", -80);
  engine.Play(Clip("jump", 0.2), 1, 1, false, mixer.value()->FindGroup("Sound"));
  engine.Play(Clip("music_forest", 1), 1, 1, true, mixer.value()->FindGroup("Music"));

  ASSERT_EQ(device.Plays().size(), 3u);
  const PlayRecord& first = device.Plays()[0];
  EXPECT_EQ(first.clipName, "jump");
  EXPECT_EQ(first.groupName, "Master/Sound");
  EXPECT_FLOAT_EQ(first.volume, 0.8f);
  EXPECT_FLOAT_EQ(first.pitch, 1.1f);
  EXPECT_FALSE(first.isLoop);
  // -6 dB is a factor of 10^(-6 / 20) = 0.501187, which makes the gain 0.8 * 0.501187 = 0.40095.
  // The later change to -80 must not alter this record.
  EXPECT_NEAR(first.effectiveGain, 0.8f * 0.501187f, 1e-5f);
  EXPECT_EQ(first.frame, 0);
  const PlayRecord& muted = device.Plays()[1];
  EXPECT_EQ(muted.effectiveGain, 0.0f);  // played, but nobody heard it
  EXPECT_EQ(muted.frame, 24000);         // half a second of frames later
  EXPECT_DOUBLE_EQ(muted.time, 0.5);
  EXPECT_TRUE(device.Plays()[2].isLoop);
  EXPECT_EQ(device.Plays()[2].groupName, "Master/Music");
}

TEST(NullAudioDevice, AnswersWhetherASoundPlayedSinceAMark) {
  AudioEngine engine;
  NullAudioDevice device(engine);
  engine.Play(Clip("checkpoint", 0.1));
  // Splits the plays in two: checkpoint lies before the mark and slash after it, so a search from
  // the mark finds slash alone.
  const size_t mark = device.Mark();
  engine.Play(Clip("slash", 0.1));
  EXPECT_TRUE(device.WasPlayed("checkpoint"));
  EXPECT_FALSE(device.WasPlayed("checkpoint", mark));
  EXPECT_TRUE(device.WasPlayed("slash", mark));
  EXPECT_FALSE(device.WasPlayed("Slash"));  // names are exact
  EXPECT_FALSE(device.WasPlayed("hit"));
  EXPECT_EQ(device.LastPlay("slash", mark)->clipName, "slash");
  EXPECT_EQ(device.LastPlay("hit"), nullptr);
}

TEST(NullAudioDevice, AdvancesWithTheGameFramesAndEndsOneShotsOnTime) {
  AudioEngine engine;
  NullAudioDevice device(engine);
  const VoiceId step = engine.Play(Clip("moving", 0.25));
  // Each step is 48000 / 60 = 800 frames, so 14 steps mix 11200 of the clip's 12000 and the
  // fifteenth ends it exactly.
  for (int i = 0; i < 14; ++i) device.Advance(1.0 / 60);
  EXPECT_TRUE(engine.IsPlaying(step));
  EXPECT_GT(device.LastPeak(), 0.1f);
  device.Advance(1.0 / 60);  // 15 frames = 0.25 s
  EXPECT_FALSE(engine.IsPlaying(step));
  // A minute of frames is exactly a minute of samples: no drift from summing 1/60.
  for (int i = 0; i < 3600 - 15; ++i) device.Advance(1.0 / 60);
  EXPECT_EQ(engine.FramesMixed(), 60 * kAudioSampleRate);
  EXPECT_EQ(device.LastPeak(), 0.0f);

  device.SetPaused(true);
  // Would add 48000 frames to the count if the pause were ignored.
  device.Advance(1.0);
  EXPECT_EQ(engine.FramesMixed(), 60 * kAudioSampleRate);
}

TEST(NullAudioDevice, StopsRecordingWhenDestroyed) {
  AudioEngine engine;
  {
    NullAudioDevice device(engine);
  }
  EXPECT_NE(engine.Play(Clip("jump", 0.1)), kNoVoice);  // no observer left pointing at a dead device
}

}  // namespace orv
