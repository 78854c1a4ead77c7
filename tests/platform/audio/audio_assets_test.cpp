// The shipped sounds: every definition under assets/audio renders, and sounds the way the game needs.
#include "platform/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace orv {

namespace {

struct Level { float peak = 0; double rms = 0; };
Level Measure(const AudioClip& clip) {
  Level l;
  for (float s : clip.samples) {
    l.peak = std::max(l.peak, std::abs(s));
    l.rms += static_cast<double>(s) * s;
  }
  l.rms = clip.samples.empty() ? 0 : std::sqrt(l.rms / clip.samples.size());
  return l;
}

std::string AudioDir() { return std::string(ORVALEN_SOURCE_DIR) + "/assets/audio"; }

}  // namespace

TEST(AudioAssets, EveryDefinitionRendersAudiblyWithoutClipping) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(AudioDir())) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    auto clip = ClipSynth::LoadFile(entry.path().string());
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip->name, entry.path().stem().string());
    const Level l = Measure(clip.value());
    EXPECT_GT(l.rms, 0.01) << clip->name << " is nearly silent";
    EXPECT_LE(l.peak, 0.9f) << clip->name << " leaves no headroom";
    // Loops carry their tail round to the start on purpose; effects must start from silence.
    if (clip->channels == 1) { EXPECT_LT(std::abs(clip->samples.front()), 0.02f) << clip->name << " clicks at the start"; }
  }
  EXPECT_GE(count, 7);
}

TEST(AudioAssets, TheGameplayEffectsExistAndAreShort) {
  for (const char* name : {"jump", "landing", "moving", "checkpoint", "slash", "hit"}) {
    auto clip = ClipSynth::LoadFile(AudioDir() + "/" + name + ".json");
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip->channels, 1) << name;
    EXPECT_LT(clip->LengthSeconds(), 3.0) << name;
    EXPECT_EQ(clip->samples.back(), 0.0f) << name << " ends with a click";
  }
  // Footsteps repeat several times a second while running, so they must be very short.
  EXPECT_LT(ClipSynth::LoadFile(AudioDir() + "/moving.json")->LengthSeconds(), 0.2);
}

TEST(AudioAssets, ForestMusicIsASeamlessStereoLoop) {
  auto clip = ClipSynth::LoadFile(AudioDir() + "/music_forest.json");
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ(clip->channels, 2);
  EXPECT_GE(clip->LengthSeconds(), 30.0);
  EXPECT_LE(clip->LengthSeconds(), 45.0);
  const auto& s = clip->samples;
  for (int c = 0; c < 2; ++c) {
    // The step across the loop point is no bigger than the steps the music takes anyway.
    float largestStep = 0;
    for (size_t i = 2 + c; i < s.size(); i += 2) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    EXPECT_LE(std::abs(s[c] - s[s.size() - 2 + c]), largestStep) << "channel " << c;
    EXPECT_GT(std::abs(s[c]) + std::abs(s[s.size() - 2 + c]), 0.0f) << "the loop should carry sound across";
  }
}

}  // namespace orv
