// The ghost of a world's best attempt: where the hero was, and in which pose, along the run's own
// clock (game seconds since the run started), with the attempt's result. Kept per world in the data
// folder as "ghost-<world>.txt", beside the save file and never inside it; written atomically. A file
// that cannot be read as a ghost is moved aside (".unreadable") and the world has no ghost.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"

namespace orv {

class FileStorage;
class Log;

enum class GhostPose { Run = 0, Air = 1, Slash = 2 };

struct GhostSample {
  float t = 0;  // run seconds
  float x = 0, y = 0;
  GhostPose pose = GhostPose::Run;
  bool operator==(const GhostSample&) const = default;
};

struct GhostRecord {
  std::string world;
  int progress = 0;   // percent reached
  int essences = 0;   // light essences collected
  float time = 0;     // run seconds until the attempt ended
  std::vector<GhostSample> samples;  // in time order, one each kGhostSampleStep
  bool operator==(const GhostRecord&) const = default;
};

// Seconds between two samples: 20 a second, the ghost is drawn in between.
inline constexpr float kGhostSampleStep = 0.05f;

// Whether `attempt` takes the place of `best`: farther progress, then more essences, then a shorter time.
bool IsBetterAttempt(const GhostRecord& attempt, const GhostRecord& best);

// The ghost at run time `t`: between two samples the place is interpolated and the pose is the
// earlier one's; before the first sample the first, after the last the last. Empty without samples.
std::optional<GhostSample> GhostAt(const GhostRecord& ghost, float t);

// A world id usable in a file name (letters, digits, '-' and '_', 1 to 32 of them).
bool IsGhostWorldId(std::string_view world);
std::string GhostFileName(std::string_view world);

// The file's text and back. Reading refuses (with the reason) anything it did not write: another
// header or version, another world, a count that does not match, numbers that are not finite, times
// that go backwards, a pose it does not know, anything after the last sample.
std::string GhostToText(const GhostRecord& ghost);
Result<GhostRecord> GhostFromText(std::string_view text, std::string_view world);

// The world's ghost from the data folder; none when there is no file, or when the file is damaged
// (it is kept aside and the reason logged) or cannot be read (left as it is, logged; `held` is then
// set, and nothing may be written over it this run).
std::optional<GhostRecord> LoadGhost(FileStorage& files, std::string_view world, Log& log, bool* held = nullptr);
// Writes the ghost atomically; the failure names the file.
Status SaveGhost(FileStorage& files, const GhostRecord& ghost);

}  // namespace orv
