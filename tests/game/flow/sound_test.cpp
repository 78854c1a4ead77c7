// The sound players: effects by exact name through the persistent player, music that carries on
// across reloads until its player is destroyed.
#include <gtest/gtest.h>

#include "game/flow/animation_sound.h"
#include "game/flow/audio_manager.h"
#include "game/flow/bgm_manager.h"
#include "../level/level_fixture.h"

namespace orv::test {
namespace {

class Sounds : public LevelTest {
 protected:
  nlohmann::json Scene(const std::string& track) {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
        {"name": "jump", "clip": "audio/jump"}, {"name": "jump", "clip": "audio/hit"},
        {"name": "slash", "clip": "audio/slash"}]}]},
      {"name": "BGMManager", "components": [{"type": "BGMManager", "music":
        {"name": "music", "clip": ")" + track + R"(", "loop": true}}]}]})");
  }
  AudioSystem& Audio() { return *engine_->GetSystem<AudioSystem>(); }
};

TEST_F(Sounds, EffectsPlayByExactNameAndOnlyTheFirstOfTwins) {
  Load("a", Scene("audio/music_forest"));
  auto* player = engine_->FindObjectOfType<AudioManager>();
  const size_t mark = Audio().Mark();
  player->Play("jump");
  player->Play("Jump");     // case matters: nothing
  player->Play("nothing");  // unknown: nothing
  ASSERT_EQ(Audio().plays().size(), mark + 1);
  EXPECT_EQ(Audio().plays().back().clipName, "jump");  // the first of the two entries named "jump"
  EXPECT_EQ(Audio().plays().back().groupPath, "Master/Sound");

  // A replaced clip plays until the table is reset.
  auto hit = engine_->assets().LoadAsset<AudioClip>("audio/hit");
  ASSERT_TRUE(hit.ok());
  player->ChangeAudioClip("jump", hit.value());
  player->Play("jump");
  EXPECT_EQ(Audio().plays().back().clipName, "hit");
  player->ResetSound();
  player->Play("jump");
  EXPECT_EQ(Audio().plays().back().clipName, "jump");
}

TEST_F(Sounds, TheFirstMusicPlayerPersistsAndLaterCopiesRemoveThemselves) {
  Load("a", Scene("audio/music_forest"));
  Frames(1);
  Ref<BGMManager> first(engine_->FindObjectOfType<BGMManager>());
  ASSERT_TRUE(first);
  EXPECT_TRUE(Audio().WasPlayed("music_forest"));
  Ref<AudioManager> effects(engine_->FindObjectOfType<AudioManager>());

  // A reload (a restart) keeps the track: the new scene's player never plays.
  const size_t mark = Audio().Mark();
  Load("b", Scene("audio/checkpoint"));
  Frames(2);
  EXPECT_TRUE(first);
  EXPECT_TRUE(effects);
  EXPECT_EQ(engine_->FindObjectsOfType<BGMManager>().size(), 1u);
  EXPECT_EQ(engine_->FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_FALSE(Audio().WasPlayed("checkpoint", mark));

  // Once the persistent player is destroyed (leaving the level), the next scene's takes over.
  engine_->Destroy(&first->gameObject());
  Load("b", Scene("audio/checkpoint"));
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(Audio().WasPlayed("checkpoint", mark));
}

TEST_F(Sounds, AnimationsPlayALevelsOwnSoundsFromItsTableFirst) {
  // "hit" is in both tables with different clips; "jump" only in the persistent one.
  Load("a", nlohmann::json::parse(R"({"objects": [
    {"name": "AudioManager", "components": [{"type": "AudioManager", "sounds": [
      {"name": "hit", "clip": "audio/hit"}, {"name": "jump", "clip": "audio/jump"}]}]},
    {"name": "LocalAudioManager", "components": [{"type": "LocalAudioManager", "sounds": [
      {"name": "hit", "clip": "audio/mandrake_shriek"}]}]},
    {"name": "Boss", "components": [{"type": "AnimationSound"}]}]})"));
  auto* cue = engine_->Find("Boss")->GetComponent<AnimationSound>();
  ASSERT_NE(cue, nullptr);
  struct Case {
    const char* name;
    const char* clip;  // null: nothing plays
  };
  for (const Case& c : {Case{"hit", "mandrake_shriek"}, Case{"jump", "jump"}, Case{"Jump", nullptr}, Case{"none", nullptr}}) {
    SCOPED_TRACE(c.name);
    const size_t mark = Audio().Mark();
    cue->PlaySound(c.name);
    if (!c.clip) {
      EXPECT_EQ(Audio().plays().size(), mark);
      continue;
    }
    ASSERT_EQ(Audio().plays().size(), mark + 1);
    EXPECT_EQ(Audio().plays().back().clipName, c.clip);
  }
}

}  // namespace
}  // namespace orv::test
