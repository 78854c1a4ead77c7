// The two tools of the executable: `orvalen validate` (every scene and template, every error) and
// `orvalen autoplay` (every level that has a replay under assets/replays, one report line each).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

// Every error of every scene (scenes/build.json and any other file in scenes/) and every template
// under Resources/Prefabs, one line each. Empty when all is well.
std::vector<std::string> ValidateAssets(const std::filesystem::path& assetsRoot);

// Exit status: 0 all valid, 1 errors were listed.
int RunValidate(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err);
// Exit status: 0 every level played (and cleared, where the game reports it), 1 otherwise.
int RunAutoplay(const std::filesystem::path& assetsRoot, std::ostream& out, std::ostream& err);
// Plays `level` with the autopilot (it jumps at pits and steps as a careful player would) and writes
// the replay of that run. Exit status: 0 the level was cleared and the file written, 1 otherwise.
int RunMakeReplay(const std::filesystem::path& assetsRoot, const std::string& level, const std::filesystem::path& file,
                  std::ostream& out, std::ostream& err);

}  // namespace orv
