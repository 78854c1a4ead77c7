// Rendered clips kept on disk: a second load takes the stored samples (bit for bit what the
// synthesiser makes), a changed definition is rendered anew, a damaged entry is ignored and remade,
// long clips go through the cache on the worker, and a clip nobody hears is never synthesised.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/clip_cache.h"
#include "platform/audio/clip_loader.h"
#include "support/engine_fixture.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Short enough to be rendered during the load itself. The noise depends on the seed, so repeated
// renders can be compared exactly, and "440" occurs once so that a test can edit it.
constexpr const char* kBlip = R"({"seed": 3, "layers": [{"wave": "noise", "lowpass": 2000, "length": 0.2},
  {"wave": "saw", "frequency": {"start": 220, "end": 440}, "length": 0.25}]})";
// 4 s of stereo music: rendered on the worker.
constexpr const char* kTune = R"({"tempo": 120, "beatsPerBar": 4, "bars": 2, "peak": 0.5, "seed": 5,
  "instruments": {"lead": {"wave": "triangle"}},
  "tracks": [{"instrument": "lead", "notes": [["A4", 0, 2], ["C5", 2, 2], ["E5", 4, 4]]}]})";

class ClipCacheTest : public ::testing::Test {
 protected:
  // Writing a name again replaces the definition under the same path, which is how a test changes
  // a clip between loads.
  fs::path Write(const std::string& name, const std::string& text) {
    files_.Write(name, text);
    return files_.path() / name;
  }
  // Binary mode keeps the bytes untranslated, which matters because the damage test edits an entry
  // at fixed offsets and writes it back.
  static std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Loads `file` through a fresh cache object over the same folder, as the next run of the game would.
  AudioClip Load(const fs::path& file, ClipCache& cache, ClipRenderQueue* background = nullptr) {
    ClipLoadOptions options;
    options.cache = &cache;
    options.background = background;
    auto clip = LoadClipFile(file.string(), options);
    EXPECT_TRUE(clip.ok()) << clip.error();
    // Waiting here lets callers read the samples at once, even of a clip rendered on the worker.
    if (background) background->WaitIdle();
    return clip.ok() ? std::move(clip.value()) : AudioClip{};
  }
  static std::vector<float> Samples(const AudioClip& clip) {
    // Data() serves clips rendered at once and deferred ones alike. It is null while there are no
    // samples, and an empty vector then stands for them. The length is frames times channels
    // because stereo samples share one array.
    const float* p = clip.Data();
    return p ? std::vector<float>(p, p + clip.FrameCount() * clip.channels) : std::vector<float>{};
  }
  // The reference render: with no options given, neither a cache nor a worker takes part, so the
  // samples lie in the clip itself.
  static std::vector<float> Direct(const fs::path& file) {
    auto clip = LoadClipFile(file.string());
    EXPECT_TRUE(clip.ok()) << clip.error();
    return clip->samples;
  }

  // Definitions and cache entries live in separate folders, so counting the files in the cache
  // folder counts entries alone. The fixture is built anew for each test, which therefore starts
  // with an empty cache.
  test::TempDir files_, cacheDir_;
};

TEST_F(ClipCacheTest, AMissRendersAndStoresAndTheNextRunTakesTheSameSamples) {
  const fs::path file = Write("blip.json", kBlip);
  const std::vector<float> rendered = Direct(file);
  // Load and Samples give an empty result on failure, so an empty reference would let the
  // comparisons below pass without proving anything.
  ASSERT_FALSE(rendered.empty());

  ClipCache first(cacheDir_.path());
  EXPECT_EQ(Samples(Load(file, first)), rendered);
  EXPECT_EQ(first.misses(), 1);
  EXPECT_EQ(first.hits(), 0);
  EXPECT_TRUE(fs::exists(first.EntryFile(kBlip)));

  // Shares only the folder with the first cache and starts its counters at zero, so a hit must
  // come from disk.
  ClipCache second(cacheDir_.path());
  const AudioClip again = Load(file, second);
  EXPECT_EQ(second.hits(), 1);
  EXPECT_EQ(second.misses(), 0);
  EXPECT_EQ(again.name, "blip");
  EXPECT_EQ(again.channels, 1);
  EXPECT_EQ(Samples(again), rendered) << "bit for bit what the synthesiser makes";
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(cacheDir_.path()), fs::directory_iterator{}), 1);
}

TEST_F(ClipCacheTest, AChangedDefinitionIsRenderedAnew) {
  const fs::path file = Write("blip.json", kBlip);
  ClipCache cache(cacheDir_.path());
  Load(file, cache);
  std::string changed = kBlip;
  // Three characters replace three, so the file keeps its name and size and only its content tells
  // that the clip has changed.
  changed.replace(changed.find("440"), 3, "660");
  Write("blip.json", changed);
  const AudioClip clip = Load(file, cache);
  // One miss for the original text and one for the edited text; the first entry must not answer
  // for the second.
  EXPECT_EQ(cache.misses(), 2);
  EXPECT_EQ(cache.hits(), 0);
  EXPECT_EQ(Samples(clip), Direct(file));
  EXPECT_NE(cache.EntryFile(changed), cache.EntryFile(kBlip));
}

TEST_F(ClipCacheTest, ADamagedEntryIsIgnoredAndRemade) {
  const fs::path file = Write("blip.json", kBlip);
  const std::vector<float> rendered = Direct(file);
  struct Damage {
    const char* what;
    // Lambdas without captures convert to this plain function pointer. Offsets 8 and 48 follow the
    // entry's layout, so a change to that layout has to be carried over to these rows.
    void (*apply)(std::string& bytes);
  } damages[] = {
      {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
      {"one sample changed", [](std::string& b) { b[b.size() - 3] ^= 0x40; }},
      {"a byte more", [](std::string& b) { b.push_back('x'); }},
      {"another synthesiser version", [](std::string& b) { b[8] ^= 1; }},
      {"the stored definition differs", [](std::string& b) { b[48] ^= 1; }},
      {"not an entry at all", [](std::string& b) { b = "hello"; }},
      {"empty", [](std::string& b) { b.clear(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    ClipCache cache(cacheDir_.path());
    // The folder is kept between rows: the first row creates the entry, and later rows find the
    // one remade at the end of the row before.
    Load(file, cache);  // made, or found whole
    const fs::path entry = cache.EntryFile(kBlip);
    std::string bytes = Text(entry);
    d.apply(bytes);
    // The unnamed stream is closed at the end of this statement, so the damaged bytes are on disk
    // before the next cache looks.
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;

    ClipCache next(cacheDir_.path());
    EXPECT_EQ(Samples(Load(file, next)), rendered);
    // Damage is counted apart from hits, and the caller still gets correct samples. Only the third
    // cache, which hits, shows that the entry was also rewritten.
    EXPECT_EQ(next.damaged(), 1);
    EXPECT_EQ(next.hits(), 0);
    ClipCache after(cacheDir_.path());
    EXPECT_EQ(Samples(Load(file, after)), rendered);
    EXPECT_EQ(after.hits(), 1) << "the entry was made again";
  }
}

TEST_F(ClipCacheTest, LongClipsGoThroughTheCacheOnTheWorker) {
  const fs::path file = Write("tune.json", kTune);
  const std::vector<float> rendered = Direct(file);
  ClipRenderQueue queue;
  ClipCache first(cacheDir_.path());
  const AudioClip made = Load(file, first, &queue);
  // Without this the test could pass on a clip rendered during the load, never touching the
  // worker.
  ASSERT_NE(made.deferred, nullptr);
  EXPECT_EQ(Samples(made), rendered);
  ClipCache second(cacheDir_.path());
  const AudioClip found = Load(file, second, &queue);
  EXPECT_EQ(second.hits(), 1);
  EXPECT_EQ(Samples(found), rendered);
}

TEST_F(ClipCacheTest, AClipNobodyHearsIsNeverSynthesised) {
  const fs::path file = Write("tune.json", kTune);
  ClipRenderQueue queue;
  ClipCache cache(cacheDir_.path());
  ClipLoadOptions options;
  options.background = &queue;
  options.cache = &cache;
  // Queue and cache are both supplied, so the zero counts below mean they were left alone, not
  // that they were absent.
  options.isHeard = false;
  auto clip = LoadClipFile(file.string(), options);
  ASSERT_TRUE(clip.ok()) << clip.error();
  EXPECT_EQ(queue.PendingCount(), 0u);
  // Eight beats at 120 bpm last 4 s, or 192000 frames at 48000 per second, worked out from the
  // definition without rendering.
  EXPECT_EQ(clip->FrameCount(), 4 * 48000) << "its length is known, so voices keep time";
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->Data(), nullptr);
  ASSERT_NE(clip->deferred, nullptr);
  EXPECT_TRUE(clip->deferred->IsAbandoned()) << "nothing waits for it";
  EXPECT_EQ(cache.misses() + cache.hits(), 0);
  // A bad definition is still an error.
  const fs::path bad = Write("bad.json", R"({"layers": [{"wave": "sine", "frequency": "high"}]})");
  // The same options are used again: a clip that will not be heard still has its definition
  // checked.
  EXPECT_FALSE(LoadClipFile(bad.string(), options).ok());
}

TEST_F(ClipCacheTest, AnUnwritableFolderOnlyCostsTime) {
  const fs::path file = Write("blip.json", kBlip);
  // A plain file in the folder's place makes creating the folder fail whatever rights the user
  // running the test has.
  Write("taken", "a file where the folder would be");
  ClipCache cache(files_.path() / "taken" / "clips");
  EXPECT_EQ(Samples(Load(file, cache)), Direct(file));
  // Store reports failure as a non-empty message, while the load above succeeds regardless.
  EXPECT_NE(cache.Store(kBlip, 1, Direct(file)), "");
}

}  // namespace
}  // namespace orv
