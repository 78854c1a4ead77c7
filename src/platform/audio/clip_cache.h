// Rendered clips kept on disk between runs, so a second start synthesises nothing: one file an entry
// under the user's cache folder ($XDG_CACHE_HOME/orvalen/clips, else ~/.cache/orvalen/clips), named by
// a hash of the clip's definition (its JSON text) and the synthesiser's version. An entry holds the
// whole text it was made from, which must match, and a checksum of its samples; anything that does
// not read back exactly (cut short, damaged, another version, another clip) is a miss, and the clip
// is rendered and stored again. Writes go to a temporary file renamed over the entry, so a reader
// (another run of the game at the same time) never sees half an entry. Safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// The synthesiser's version: raise it whenever a change makes any definition render other samples
// (synth_golden_test.cpp notices such changes), so entries made by the old one are not used.
inline constexpr std::uint32_t kSynthVersion = 1;

class ClipCache {
 public:
  explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The user's cache folder for clips, or nothing when neither XDG_CACHE_HOME nor HOME is set.
  static std::optional<std::filesystem::path> DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  // The entry's file for a definition.
  std::filesystem::path EntryFile(std::string_view text) const;
  // The samples stored for `text`, exactly frames x channels of them, or nothing.
  std::optional<std::vector<float>> Load(std::string_view text, std::int64_t frames, int channels) const;
  // Stores the samples for `text`; answers an error text, empty when stored.
  std::string Store(std::string_view text, int channels, const std::vector<float>& samples) const;

  // Counts since the cache was made: entries found, definitions not found, entries found damaged.
  int hits() const { return hits_.load(); }
  int misses() const { return misses_.load(); }
  int damaged() const { return damaged_.load(); }

 private:
  std::filesystem::path folder_;
  mutable std::atomic<int> hits_{0}, misses_{0}, damaged_{0};
};

}  // namespace orv
