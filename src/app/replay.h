// A recorded run: the scene, the seed, the number of frames and the frames on which jump and action
// went down. Frame 1 is the first frame run after the scene is loaded; a press listed for frame N is
// made just before frame N runs, so the game reads it as "went down" during frame N.
//
//   {"scene": "forest", "seed": 1, "frames": 3600, "jump": [30, 95], "action": [200],
//    "hashes": [[60, "9b0c1d2e3f405162"], [120, "..."]]}
//
// `hashes` (optional) are the state hashes of the run every 60 frames (app/state_hash.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"

namespace orv {

class InputState;

struct Replay {
  std::string scene;
  uint64_t seed = 1;
  int frames = 0;
  std::set<int> jump;
  std::set<int> action;
  std::vector<std::pair<int, uint64_t>> hashes;  // (frame, hash) in frame order; empty in older replays

  // Presses the controls listed for `frame` (1-based).
  void PressFor(int frame, InputState& input) const;
};

// Checks every key; errors name the file and the field ("forest.json: jump[2]: ...").
Result<Replay> ParseReplay(const nlohmann::json& doc, const std::string& file);
Result<Replay> LoadReplay(const std::filesystem::path& file);

}  // namespace orv
