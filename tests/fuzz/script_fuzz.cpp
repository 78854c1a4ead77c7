// libFuzzer target: replays and scenarios, the two scripts a run takes from outside. The first byte
// picks one. A replay is parsed (an accepted one names a plain scene and presses only within its
// frames); a scenario is parsed and, when it is short, run in a headless game over a scratch data
// folder. Checks that nothing crashes or hangs and that every scene name that gets through is plain.
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "app/replay.h"
#include "app/scenario.h"
#include "app/scenario_runner.h"
#include "app/scene_name.h"
#include "fuzz_support.h"

namespace {

using orv::fuzz::Check;

void FuzzReplay(std::string_view text) {
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) return;
  auto replay = orv::ParseReplay(doc, "fuzz.json");
  if (!replay) return;
  Check(orv::CheckSceneName(replay->scene).empty(), "a replay names a scene that is not plain");
  Check(replay->frames >= 0, "a replay of negative length");
  for (const std::set<int>* presses : {&replay->jump, &replay->action})
    for (int f : *presses) Check(f >= 1 && f <= replay->frames, "a press outside the replay's frames");
}

void FuzzScenario(std::string_view text) {
  const orv::ParsedScenario parsed = orv::ParseScenario(std::string(text));
  if (!parsed.errors.empty()) return;
  long long frames = 0;
  for (const auto& c : parsed.commands) {
    if (c.verb == orv::ScenarioVerb::Load || c.verb == orv::ScenarioVerb::ExpectScene)
      Check(orv::CheckSceneName(c.target).empty(), "a scenario names a scene that is not plain");
    frames += c.frames;
  }
  // Long runs are for the scenario tests; the fuzzer looks at many short ones.
  if (parsed.commands.size() > 40 || frames > 240) return;
  orv::RunnerOptions o;
  o.assetsRoot = std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets";
  o.dataDir = orv::fuzz::ScratchFolder();
  o.echoLog = false;
  orv::GameRunner game(o);
  std::ostringstream out, err;
  orv::ScenarioRunner(game, "fuzz.scn", out, err).Run(parsed.commands);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 16 * 1024) return 0;
  const std::string_view body = orv::fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2) FuzzScenario(body);
  else FuzzReplay(body);
  return 0;
}
