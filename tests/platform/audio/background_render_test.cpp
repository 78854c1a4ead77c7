// Long clips rendered on the audio system's worker: the load does not wait for the samples, a voice
// started early keeps time in silence and then sounds at its position, headless output is the same
// however fast the worker is, and shutdown in the middle of a render is clean.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_loader.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/null_audio_device.h"
#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

// 8 beats at 120 bpm: 4 s of stereo, past the background threshold.
constexpr const char* kTune = R"({"tempo": 120, "beatsPerBar": 4, "bars": 2, "peak": 0.5, "seed": 5,
  "echo": {"delay": 0.2, "feedback": 0.3, "mix": 0.2},
  "instruments": {"lead": {"wave": "triangle", "vibrato": {"rate": 5, "depth": 0.1}},
                  "wind": {"wave": "noise", "lowpass": 900}},
  "tracks": [{"instrument": "lead", "notes": [["A4", 0, 2], ["C5", 2, 2], ["E5", 4, 4]]},
             {"instrument": "wind", "volume": 0.3, "notes": [[40, 0, 8]]}]})";

std::filesystem::path WriteTemp(const std::string& name, const std::string& text) {
  static test::TempDir dir;  // removed at exit
  dir.Write(name, text);
  return dir.path() / name;
}

// Keeps the queue's worker busy until released, so a later job is certainly not done yet.
struct Gate {
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  void Block(ClipRenderQueue& queue) {
    queue.Submit(1, 1, [f = opened](const std::atomic<bool>&) {
      f.wait();
      return std::vector<float>{0.0f};
    });
  }
};

TEST(BackgroundRender, OnlyLongSynthesisedClipsAreDeferredAndTheyMatchARenderAtOnce) {
  struct Case {
    const char* what;
    std::string json;
    bool isDeferred;
  } cases[] = {
      {"a short effect", R"({"layers": [{"wave": "sine", "frequency": 440, "length": 0.3}]})", false},
      {"an effect of 3 s", R"({"duration": 3, "layers": [{"wave": "saw", "frequency": 110, "lowpass": 800}]})", true},
      {"an effect just at the threshold", R"({"duration": 2, "layers": [{"wave": "square", "frequency": 220}]})", false},
      {"music of 4 s", kTune, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto file = WriteTemp("clip.json", c.json);
    auto direct = LoadClipFile(file.string());
    ASSERT_TRUE(direct.ok()) << direct.error();
    ClipRenderQueue queue;
    Gate gate;
    gate.Block(queue);
    auto loaded = LoadClipFile(file.string(), &queue);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const AudioClip& clip = loaded.value();
    EXPECT_EQ(clip.name, "clip");
    EXPECT_EQ(clip.channels, direct->channels);
    // The length is known at once, whether or not the samples are.
    EXPECT_EQ(clip.FrameCount(), direct->FrameCount());
    EXPECT_EQ(clip.deferred != nullptr, c.isDeferred);
    EXPECT_EQ(clip.IsReady(), !c.isDeferred);
    EXPECT_EQ(clip.Data() == nullptr, c.isDeferred);
    gate.open.set_value();
    queue.WaitIdle();
    ASSERT_TRUE(clip.IsReady());
    const size_t n = static_cast<size_t>(clip.FrameCount() * clip.channels);
    ASSERT_EQ(direct->samples.size(), n);
    EXPECT_TRUE(std::equal(direct->samples.begin(), direct->samples.end(), clip.Data())) << "same samples either way";
  }
}

TEST(BackgroundRender, ABadDefinitionIsStillAnErrorAtLoad) {
  const auto file = WriteTemp("bad.json", R"({"tempo": 120, "instruments": {"x": {"wave": "sine"}},
      "tracks": [{"instrument": "y", "notes": [["A4", 0, 64]]}]})");
  ClipRenderQueue queue;
  auto loaded = LoadClipFile(file.string(), &queue);
  ASSERT_FALSE(loaded.ok());
  EXPECT_NE(loaded.error().find("tracks[0].instrument"), std::string::npos) << loaded.error();
  EXPECT_EQ(queue.PendingCount(), 0u);
}

// A clip whose samples are published by the test: sample i of the ramp is i / frames.
struct ManualClip {
  std::shared_ptr<DeferredSamples> samples;
  ClipPtr clip;
  explicit ManualClip(int64_t frames) : samples(std::make_shared<DeferredSamples>(frames, 1)) {
    auto c = std::make_shared<AudioClip>();
    c->name = "late";
    c->deferred = samples;
    clip = c;
  }
  void Publish() {
    std::vector<float> ramp(static_cast<size_t>(samples->frames()));
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / static_cast<float>(ramp.size());
    samples->Publish(std::move(ramp));
  }
};

TEST(BackgroundRender, AVoiceStartedEarlyIsRecordedKeepsTimeAndSoundsAtItsPosition) {
  constexpr int kBlock = 480;
  struct Case {
    const char* what;
    int64_t frames;
    bool isLoop;
    int silentBlocks;   // mixed before the samples arrive
    bool isPlayingWhenReady;
  } cases[] = {
      {"a one-shot", 48000, false, 10, true},
      {"a loop wrapped while waiting", 2000, true, 10, true},
      {"a one-shot that ended in silence", 2000, false, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioEngine engine;
    NullAudioDevice device(engine);  // records the play; its own mixing is not used here
    ManualClip late(c.frames);
    const VoiceId id = engine.Play(late.clip, 1, 1, c.isLoop);
    ASSERT_NE(id, kNoVoice);
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_EQ(device.Plays()[0].clipName, "late");
    EXPECT_EQ(device.Plays()[0].frame, 0);
    std::vector<float> out(kBlock * 2);
    for (int b = 0; b < c.silentBlocks; ++b) {
      engine.Mix(out.data(), kBlock);
      for (float x : out) ASSERT_EQ(x, 0.0f) << "block " << b;
    }
    EXPECT_EQ(engine.IsPlaying(id), c.isPlayingWhenReady);
    late.Publish();
    engine.Mix(out.data(), kBlock);
    if (!c.isPlayingWhenReady) {
      for (float x : out) EXPECT_EQ(x, 0.0f);
      continue;
    }
    // It fades in from silence (no click) and the last frame of the block is at full gain, at the
    // position the clock reached: the frames mixed since Play, wrapped for a loop.
    EXPECT_LT(out[0], 0.01f * out[(kBlock - 1) * 2]);
    const int64_t at = (static_cast<int64_t>(c.silentBlocks + 1) * kBlock - 1) % c.frames;
    EXPECT_NEAR(out[(kBlock - 1) * 2], static_cast<float>(at) / static_cast<float>(c.frames), 1e-5f);
    EXPECT_NEAR(out[(kBlock - 1) * 2 + 1], out[(kBlock - 1) * 2], 1e-7f);
  }
}

TEST(BackgroundRender, StoppingAVoiceThatWaitsEndsItWithoutASound) {
  AudioEngine engine;
  ManualClip late(48000);
  const VoiceId id = engine.Play(late.clip, 1, 1, true);
  std::vector<float> out(512 * 2);
  engine.Mix(out.data(), 512);
  engine.Stop(id);
  engine.Mix(out.data(), 512);
  late.Publish();
  engine.Mix(out.data(), 512);
  for (float x : out) EXPECT_EQ(x, 0.0f);
  EXPECT_FALSE(engine.IsPlaying(id));
  EXPECT_EQ(engine.PlayingCount(), 0);
}

// A headless level whose music loads in the background: its loudest sample in each of 90 frames.
// With `holdWorker`, the worker is kept busy until the scene has loaded and the music started, and is
// let go from another thread a little later, so the voice certainly starts before its samples.
struct LevelRun {
  std::vector<float> peaks;
  bool wasReadyAtLoad = false;
  bool wasRecorded = false;
};

LevelRun RunLevel(bool holdWorker) {
  test::TempDir assets;
  assets.Write("audio/tune.json", kTune);
  EngineOptions options;
  options.assetsRoot = assets.path();
  options.echoLog = false;
  Engine engine(options);
  RegisterAudio(engine);
  engine.sceneManager().SetSceneSource("level", nlohmann::json::parse(R"({"objects": [{"name": "Music",
      "components": [{"type": "AudioSource", "clip": "audio/tune", "loop": true, "playOnAwake": true}]}]})"));
  auto* audio = engine.GetSystem<AudioSystem>();
  Gate gate;
  if (holdWorker) gate.Block(audio->clipRenderer());
  LevelRun run;
  EXPECT_TRUE(engine.sceneManager().LoadNow("level").ok());
  run.wasRecorded = audio->WasPlayed("tune");
  auto clip = engine.assets().Load<AudioClip>("audio/tune");
  EXPECT_TRUE(clip.ok());
  run.wasReadyAtLoad = clip.value()->IsReady();
  std::thread opener;
  if (holdWorker)
    opener = std::thread([&gate] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      gate.open.set_value();
    });
  auto* device = dynamic_cast<const NullAudioDevice*>(audio->device());
  EXPECT_NE(device, nullptr);
  for (int i = 0; i < 90 && device; ++i) {
    engine.RunFrame(test::kFrame);  // the first frame waits for the samples
    run.peaks.push_back(device->LastPeak());
  }
  if (opener.joinable()) opener.join();
  return run;
}

TEST(BackgroundMusic, ThePlayIsRecordedAtLoadAndHeadlessSoundIsTheSameEveryRun) {
  const LevelRun held = RunLevel(true);
  EXPECT_TRUE(held.wasRecorded);
  EXPECT_FALSE(held.wasReadyAtLoad) << "the load did not wait for the music";
  const LevelRun raced = RunLevel(false);
  EXPECT_TRUE(raced.wasRecorded);
  ASSERT_EQ(held.peaks.size(), 90u);
  EXPECT_EQ(held.peaks, raced.peaks);
  EXPECT_GT(held.peaks.front(), 0.0f) << "the music sounds from the first frame in a headless run";
}

TEST(BackgroundRenderShutdown, EndsCleanlyWhileRenderingOrWithJobsQueued) {
  struct Case {
    const char* what;
    bool isBlocked;  // the worker is held in a job that only ends when asked to stop
  } cases[] = {{"a render running", false}, {"a job that waits for cancel, with a render queued", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<const DeferredSamples> queued;
    {
      ClipRenderQueue queue;
      if (c.isBlocked)
        queue.Submit(1, 1, [](const std::atomic<bool>& cancel) {
          while (!cancel.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return std::vector<float>{};
        });
      auto plan = ClipSynth::PlanText(kTune, "tune.json");
      ASSERT_TRUE(plan.ok());
      queued = queue.Submit(plan->frames, 2, [p = plan.value()](const std::atomic<bool>& cancel) {
        return p.Render(&cancel).samples;
      });
    }  // joined here
    // Ready or given up, never pending: a waiter cannot hang, and an abandoned clip stays silent.
    queued->Wait();
    EXPECT_TRUE(queued->IsReady() || queued->IsAbandoned());
    if (c.isBlocked) {
      EXPECT_TRUE(queued->IsAbandoned());
      EXPECT_EQ(queued->Data(), nullptr);
    }
  }
}

TEST(BackgroundRenderShutdown, AnEngineDestroyedWhileItsMusicRendersJoinsTheWorker) {
  const auto dir = WriteTemp("audio/tune.json", kTune).parent_path().parent_path();
  ClipPtr kept;
  {
    EngineOptions options;
    options.assetsRoot = dir;
    options.echoLog = false;
    Engine engine(options);
    RegisterAudio(engine);
    auto clip = engine.assets().Load<AudioClip>("audio/tune");
    ASSERT_TRUE(clip.ok()) << clip.error();
    kept = clip.value();
    engine.GetSystem<AudioSystem>()->voices().Play(kept, 1, 1, true);
  }
  kept->deferred->Wait();  // returns: the render finished or was given up with the engine
  EXPECT_NE(kept->FrameCount(), 0);
}

}  // namespace
}  // namespace orv
