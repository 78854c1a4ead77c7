// libFuzzer target: scene and template files. The input is a scene file (first byte even) or one
// template object (odd: it is placed as the scene's only object, the way a template is read). It is
// validated; when valid it is loaded into a headless game with every type registered and a few frames
// run. Checks that nothing crashes or hangs, that a scene the validator accepts also loads, and that
// the scene that ends up loaded has a plain name.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "app/scene_name.h"
#include "fuzz_support.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace {

using orv::fuzz::Check;

std::unique_ptr<orv::GameRunner> runner;
int uses = 0;

orv::GameRunner& Runner() {
  // A fresh game now and then, so what scenes leave behind (persistent objects) cannot pile up.
  if (!runner || ++uses > 200) {
    runner.reset();
    orv::RunnerOptions o;
    o.assetsRoot = std::filesystem::path(ORVALEN_SOURCE_DIR) / "assets";
    o.dataDir = orv::fuzz::ScratchFolder();
    o.echoLog = false;
    runner = std::make_unique<orv::GameRunner>(o);
    runner->engine().sceneManager().SetSceneSource("FuzzEmpty", nlohmann::json::parse(R"({"objects": []})"));
    uses = 0;
  }
  return *runner;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 64 * 1024) return 0;
  auto doc = nlohmann::json::parse(orv::fuzz::AsText(data + 1, size - 1), nullptr, false);
  if (doc.is_discarded()) return 0;
  if (data[0] % 2) doc = nlohmann::json{{"objects", nlohmann::json::array({doc})}};
  orv::GameRunner& game = Runner();
  orv::SceneManager& scenes = game.engine().sceneManager();
  scenes.SetSceneSource("Fuzzed", doc);
  if (!scenes.Validate("Fuzzed").ok()) return 0;
  Check(game.Load("Fuzzed").ok(), "a scene the validator accepts does not load");
  game.RunFrames(3);
  if (orv::Scene* active = scenes.GetActiveScene()) Check(orv::CheckSceneName(active->name()).empty(), "a scene name that is not plain");
  Check(game.Load("FuzzEmpty").ok(), "the empty scene does not load");
  game.RunFrames(1);
  game.engine().log().Clear();
  return 0;
}
