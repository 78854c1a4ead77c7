/*
 * Checks how decibel settings become linear gain, how groups are found by name or path, and how a
 * faulty mixer definition is reported. Tests about the shipped mixer load it through one helper,
 * set exposed parameters by name and read the outcome from group handles, relying on each load
 * starting at the asset's own volumes. Lookup rules and errors are tested on small JSON texts
 * passed straight to FromText, so they don't depend on the asset.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orv {

namespace {

// A failed load is recorded here but cannot end the test, because ASSERT macros need a void
// function. The null return carries the failure on, so callers must ASSERT the pointer before
// using it.
std::shared_ptr<AudioMixer> MainMixer() {
  auto mixer = AudioMixer::LoadFile(std::string(ORVALEN_SOURCE_DIR) + "/assets/Resources/Audio/MainMixer.json");
  EXPECT_TRUE(mixer.ok()) << mixer.error();
  return mixer.ok() ? mixer.value() : nullptr;
}

}  // namespace

TEST(AudioMixer, DecibelsToGain) {
  struct Row { float db; float gain; float tolerance; };
  // Expected gains are 10^(dB/20): -20 gives 10^-1 = 0.1. The -79.9 row sits just above the cutoff
  // at -80 and must still give a small gain; its tolerance of 1e-7 is tight enough that a zero
  // would fail.
  const Row rows[] = {
      {0, 1.0f, 1e-6f},     {-6, 0.501187f, 1e-5f}, {-20, 0.1f, 1e-6f},  {-40, 0.01f, 1e-7f},
      {6, 1.995262f, 1e-5f}, {-79.9f, 1.0116e-4f, 1e-7f},
  };
  for (const auto& r : rows) EXPECT_NEAR(DecibelsToGain(r.db), r.gain, r.tolerance) << r.db << " dB";
  // Silence is exact, not merely small.
  for (float db : {-80.0f, -80.5f, -144.0f, -std::numeric_limits<float>::infinity(),
                   std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(DecibelsToGain(db), 0.0f) << db << " dB";
}

TEST(AudioMixer, MainMixerHasTheGroupsAndParametersTheGameUses) {
  auto mixer = MainMixer();
  ASSERT_TRUE(mixer);
  EXPECT_EQ(mixer->FindGroup("Sound").Path(), "Master/Sound");
  EXPECT_EQ(mixer->FindGroup("Music").Path(), "Master/Music");
  EXPECT_EQ(mixer->FindGroup("Master").Path(), "Master");
  for (const char* p : {"master_volume", "music_volume", "sound_volume"}) {
    // Starts away from 0, so the comparison below proves that GetFloat wrote the value.
    float db = 1;
    EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
    EXPECT_EQ(db, 0.0f) << p;
  }
}

TEST(AudioMixer, GroupGainIsTheProductFromMasterDown) {
  auto mixer = MainMixer();
  ASSERT_TRUE(mixer);
  // Both handles are taken before any volume changes, so the gains below show that a handle
  // follows the mixer's current values.
  const AudioMixerGroup music = mixer->FindGroup("Music");
  const AudioMixerGroup sound = mixer->FindGroup("Sound");
  ASSERT_TRUE(mixer->SetFloat("master_volume", -6));
  ASSERT_TRUE(mixer->SetFloat("music_volume", -20));
  // Music multiplies both levels, 0.501187 * 0.1 = 0.0501, while Sound is still at 0 dB and gets
  // the master's 0.501187 alone.
  EXPECT_NEAR(music.EffectiveGain(), 0.501187f * 0.1f, 1e-5f);
  EXPECT_NEAR(sound.EffectiveGain(), 0.501187f, 1e-5f);
  // Master off silences its children whatever their own volume.
  ASSERT_TRUE(mixer->SetFloat("master_volume", -80));
  // 0 dB is a gain of 1, so a silent Sound can only come from its parent.
  ASSERT_TRUE(mixer->SetFloat("sound_volume", 0));
  EXPECT_EQ(sound.EffectiveGain(), 0.0f);
  EXPECT_EQ(music.EffectiveGain(), 0.0f);
  // Clearing takes the -80 back to the asset's 0 dB. With Sound also at 0 dB the product is
  // exactly 1.
  ASSERT_TRUE(mixer->ClearFloat("master_volume"));
  EXPECT_EQ(sound.EffectiveGain(), 1.0f);
}

TEST(AudioMixer, UnknownParametersAndNaNChangeNothing) {
  auto mixer = MainMixer();
  ASSERT_TRUE(mixer);
  float db = 5;
  EXPECT_FALSE(mixer->SetFloat("Music_Volume", -80));  // names are exact
  EXPECT_FALSE(mixer->GetFloat("volume", db));
  EXPECT_EQ(db, 5.0f);
  // DecibelsToGain turns NaN into 0, so a stored NaN would silence Music, as would the misspelt
  // -80 above. The gain of 1 below rules out both.
  EXPECT_FALSE(mixer->SetFloat("music_volume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(mixer->FindGroup("Music").EffectiveGain(), 1.0f);
}

TEST(AudioMixer, FindMatchingGroupsMatchesWholeNamesAndPathEnds) {
  // Two groups may share the name Sound because their parents, and so their paths, differ. UISound
  // is there to catch a match on the mere end of a name.
  auto mixer = AudioMixer::FromText(R"({"groups": [
      {"name": "Master"}, {"name": "Sound", "parent": "Master"}, {"name": "Music", "parent": "Master"},
      {"name": "Sound", "parent": "Music"}, {"name": "UISound", "parent": "Master"}]})", "m.json");
  ASSERT_TRUE(mixer.ok()) << mixer.error();
  auto sound = mixer.value()->FindMatchingGroups("Sound");
  ASSERT_EQ(sound.size(), 2u);
  EXPECT_EQ(sound[0].Path(), "Master/Sound");  // asset order: the first match is the game's "Sound"
  EXPECT_EQ(sound[1].Path(), "Master/Music/Sound");
  EXPECT_EQ(mixer.value()->FindMatchingGroups("Music/Sound").size(), 1u);
  EXPECT_TRUE(mixer.value()->FindMatchingGroups("ound").empty());
  // An unknown name gives an invalid handle that can still be asked for its gain and answers 1,
  // not silence.
  EXPECT_FALSE(mixer.value()->FindGroup("Voices").IsValid());
  EXPECT_EQ(mixer.value()->FindGroup("Voices").EffectiveGain(), 1.0f);
}

TEST(AudioMixer, BadAssetsNameTheFileAndField) {
  struct Row { const char* json; const char* error; };
  // The rows also fix the rules of the format: a parent must be listed before its children, a
  // group after the first needs a parent, and a full path may occur once.
  const Row rows[] = {
      {R"({"groups": [)", "mix.json: malformed JSON (parse error at line 1, column 13"},
      {R"([])", "mix.json: expected an object"},
      {R"({"groups": []})", "mix.json: groups: expected an array of at least one group"},
      {R"({"name": "MainMixer"})", "mix.json: groups: expected an array of at least one group"},
      {R"({"groups": [{"name": "Master", "volume": "loud"}]})", "mix.json: groups[0].volume: expected a number"},
      {R"({"groups": [{"name": "Master"}, {"name": "Music", "parent": "Mastr"}]})",
       "mix.json: groups[1].parent: no earlier group named \"Mastr\""},
      {R"({"groups": [{"name": "Master"}, {"name": "Music"}]})", "mix.json: groups[1].parent: missing"},
      {R"({"groups": [{"name": "Master"}, {"name": "A", "parent": "Master"}, {"name": "A", "parent": "Master"}]})",
       "mix.json: groups[2].name: a second group \"Master/A\""},
      {R"({"groups": [{"name": "Master", "volme": 0}]})", "mix.json: groups[0].volme: unknown field"},
      {R"({"groups": [{"name": "Master"}], "exposed": {"music_volume": "Music"}})",
       "mix.json: exposed.music_volume: no group \"Music\""},
  };
  for (const auto& r : rows) {
    auto mixer = AudioMixer::FromText(r.json, "mix.json");
    ASSERT_FALSE(mixer.ok()) << r.json;
    // Looks for a part of the message, since the JSON parser adds its own wording after the column
    // number.
    EXPECT_NE(mixer.error().find(r.error), std::string::npos) << r.json << "\n  gave: " << mixer.error();
  }
  EXPECT_NE(AudioMixer::LoadFile("/nonexistent/Mixer.json").error().find("/nonexistent/Mixer.json: cannot open"),
            std::string::npos);
}

}  // namespace orv
