/*
 * Writes clips to WAV files in a temporary folder and reads them back, to check sample accuracy,
 * rate conversion and errors. Sine makes the input, SaveWav stores it, and LoadWav or LoadClipFile
 * returns a clip or an error. RisingCrossings compares pitch where a changed rate means samples
 * can't be matched one to one.
 */
#include "platform/audio/wav_file.h"

#include "platform/audio/clip_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace orv {

namespace {

// Gives each test a folder named after it, so tests of this fixture running at the same time do
// not overwrite or delete each other's files.
class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvalen_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::filesystem::path dir_;
};

// Channels are interleaved, and the second is the first inverted, so swapping or blending them
// would show in the comparison.
AudioClip Sine(int rate, int channels, double seconds, double hz) {
  AudioClip clip;
  clip.name = "tone";
  clip.sampleRate = rate;
  clip.channels = channels;
  const int frames = static_cast<int>(seconds * rate);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      clip.samples.push_back(static_cast<float>(0.5 * std::sin(6.283185307179586 * hz * i / rate) * (c ? -1 : 1)));
  return clip;
}

int RisingCrossings(const AudioClip& clip) {
  int n = 0;
  for (int64_t i = 1; i < clip.FrameCount(); ++i)
    n += clip.samples[(i - 1) * clip.channels] < 0 && clip.samples[i * clip.channels] >= 0;
  return n;
}

}  // namespace

TEST_F(WavFileTest, StereoAt48kRoundTripsWithin16BitSteps) {
  const AudioClip original = Sine(kAudioSampleRate, 2, 0.25, 300);
  std::string error;
  ASSERT_TRUE(SaveWav(original, Path("tone.wav"), error)) << error;
  auto loaded = LoadWav(Path("tone.wav"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded->name, "tone");
  EXPECT_EQ(loaded->channels, 2);
  ASSERT_EQ(loaded->FrameCount(), original.FrameCount());
  // Storing as 16 bits rounds each value, so one and a half steps are allowed instead of equality.
  for (size_t i = 0; i < original.samples.size(); ++i)
    ASSERT_NEAR(loaded->samples[i], original.samples[i], 1.5 / 32767) << "sample " << i;
}

TEST_F(WavFileTest, OtherRatesAreConvertedTo48kKeepingLengthAndPitch) {
  const AudioClip original = Sine(22050, 1, 0.5, 441);
  std::string error;
  ASSERT_TRUE(SaveWav(original, Path("low.wav"), error)) << error;
  auto loaded = LoadClipFile(Path("low.wav"));
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_EQ(loaded->channels, 1);
  EXPECT_EQ(loaded->sampleRate, kAudioSampleRate);
  EXPECT_NEAR(loaded->LengthSeconds(), 0.5, 0.005);
  EXPECT_NEAR(RisingCrossings(loaded.value()), RisingCrossings(original), 1);
}

TEST_F(WavFileTest, BrokenFilesAreErrorsNamingThePath) {
  {
    // The inner scope closes the stream, so its bytes are on disk before LoadWav opens the file.
    std::ofstream junk(Path("junk.wav"), std::ios::binary);
    junk << "RIFF\x10\0\0\0WAVEjunkjunk";
  }
  const std::string rows[] = {Path("junk.wav"), Path("missing.wav")};
  for (const auto& path : rows) {
    auto clip = LoadWav(path);
    ASSERT_FALSE(clip.ok()) << path;
    EXPECT_EQ(clip.error().rfind(path + ": cannot load WAV", 0), 0u) << clip.error();
  }
  EXPECT_NE(LoadClipFile(Path("jump.ogg")).error().find("not a sound file"), std::string::npos);
  std::string error;
  EXPECT_FALSE(SaveWav(Sine(48000, 1, 0.01, 100), (dir_ / "no" / "such" / "dir.wav").string(), error));
  EXPECT_NE(error.find("cannot open for writing"), std::string::npos);
}

}  // namespace orv
