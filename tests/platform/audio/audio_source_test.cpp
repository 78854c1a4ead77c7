// Audio sources in a scene: a clip from the assets plays through its mixer group, and the engine keeps
// a record of it, which tests and the scenario command expect-sound read.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

class AudioSources : public test::EngineTest {
 protected:
  AudioSources() {
    RegisterAudio(*engine_);
    WriteAsset("audio/blip.json", R"({"layers": [{"wave": "sine", "frequency": 660, "length": 0.1}]})");
    WriteAsset("Resources/Audio/MainMixer.json", R"({"name": "MainMixer", "groups": [
      {"name": "Master", "volume": 0}, {"name": "Sound", "parent": "Master", "volume": 0},
      {"name": "Music", "parent": "Master", "volume": 0}],
      "exposed": {"sound_volume": "Sound", "music_volume": "Music"}})");
  }
};

TEST_F(AudioSources, PlaysThroughItsGroupAndIsRecorded) {
  AddScene("s", R"({"objects": [{"name": "Player", "components": [
    {"type": "AudioSource", "clip": "audio/blip", "volume": 0.5, "mixer": "Audio/MainMixer", "outputGroup": "Sound"}]}]})");
  Status loaded = engine_->sceneManager().LoadNow("s");
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  auto* source = engine_->Find("Player")->GetComponent<AudioSource>();
  auto* audio = engine_->GetSystem<AudioSystem>();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(audio->WasPlayed("blip"));
  EXPECT_EQ(audio->plays().back().groupPath, "Master/Sound");
  EXPECT_FLOAT_EQ(audio->plays().back().effectiveGain, 0.5f);

  // A muted group still records the play, at gain 0.
  ASSERT_TRUE(source->mixer->SetFloat("sound_volume", -80));
  const size_t mark = audio->Mark();
  source->Play();
  ASSERT_TRUE(audio->WasPlayed("blip", mark));
  EXPECT_EQ(audio->plays().back().effectiveGain, 0.0f);

  Frames(12);  // 0.2 s of sound mixed: the one-shot has ended
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, SilentMixingKeepsEveryPlayAndItsTiming) {
  AddScene("s", R"({"objects": [{"name": "Player", "components": [{"type": "AudioSource", "clip": "audio/blip"}]}]})");
  ASSERT_TRUE(engine_->sceneManager().LoadNow("s").ok());
  auto* source = engine_->Find("Player")->GetComponent<AudioSource>();
  auto* audio = engine_->GetSystem<AudioSystem>();
  // The frame a one-shot ends on, heard and unheard.
  int endedAt[2] = {0, 0};
  for (int silent = 0; silent < 2; ++silent) {
    audio->SetSilentMixing(silent == 1);
    source->Play();
    for (int f = 1; f <= 30 && !endedAt[silent]; ++f) {
      Frames(1);
      if (!source->isPlaying()) endedAt[silent] = f;
    }
  }
  EXPECT_GT(endedAt[0], 0);
  EXPECT_EQ(endedAt[0], endedAt[1]);
  EXPECT_EQ(audio->plays().size(), 2u);
}

TEST_F(AudioSources, AMissingClipIsANamedLoadError) {
  AddScene("s", R"({"objects": [{"name": "P", "components": [{"type": "AudioSource", "clip": "audio/nothing"}]}]})");
  Status s = engine_->sceneManager().LoadNow("s");
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("AudioSource.clip"), std::string::npos) << s.error();
}

}  // namespace
}  // namespace orv
