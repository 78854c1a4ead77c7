/*
 * Builds each scene and template without running it and gathers what is wrong as lines of text.
 * Scenes come first, and the names gathered for them are what the level catalogue is checked
 * against afterwards; templates come last. A file that fails to read or build adds its error and
 * the loop moves on, so one bad file does not hide the errors of the next. The command prints the
 * lines and takes its exit status from whether there were any.
 */
#include <algorithm>

#include "app/game_runner.h"
#include "app/scene_catalogue_check.h"
#include "app/text_fit_check.h"
#include "app/tools.h"
#include "game/data/level_list.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"

namespace orv {

namespace fs = std::filesystem;

namespace {
// A missing folder gives an empty list, not an error. Directory iteration has no set order, so the
// sort is what keeps the errors in the same order from run to run.
std::vector<fs::path> JsonFilesBelow(const fs::path& dir, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  auto add = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  };
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) add(e);
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec)) add(e);
  }
  std::sort(out.begin(), out.end());
  return out;
}
}  // namespace

std::vector<std::string> ValidateAssets(const fs::path& assetsRoot) {
  std::vector<std::string> errors;
  // A scratch engine: everything is built detached (no hook runs) and freed with the engine.
  GameRunner runner(ToolRunOptions(assetsRoot));
  Engine& engine = runner.engine();
  SceneManager& scenes = engine.sceneManager();

  // Keeps a reference to the engine, so it is declared after the runner and destroyed before it.
  TextFitCheck textFit(engine);

  std::vector<std::string> names;
  if (auto s = scenes.ReadBuildList(); !s.ok()) errors.push_back(s.error());
  else names = scenes.buildScenes();
  // Files the build list does not name are added once, after the listed ones. If the list could
  // not be read, names is empty here and the scene files are still checked. build.json is the list
  // itself, not a scene.
  for (const auto& file : JsonFilesBelow(assetsRoot / "scenes", false)) {
    const std::string stem = file.stem().string();
    if (stem != "build" && std::find(names.begin(), names.end(), stem) == names.end()) names.push_back(stem);
  }

  for (const auto& name : names) {
    const std::string file = SceneManager::SceneFile(name);
    auto doc = engine.assets().ReadJson(file);
    if (!doc.ok()) {
      errors.push_back("scene \"" + name + "\": " + doc.error());
      continue;
    }
    SceneLoader loader(engine);
    auto roots = loader.BuildScene(file, *doc.value());
    if (!roots.ok()) {
      errors.push_back(roots.error());
      continue;
    }
    CheckSceneCatalogue(engine, name, roots.value(), errors);
    textFit.Check(file, roots.value(), errors);
  }

  // The level catalogue, where the assets have one, reads, and each of its levels has a scene.
  if (fs::exists(assetsRoot / LevelList::kFile)) {
    auto catalogue = ReadLevelCatalogue(engine.assets());
    if (!catalogue.ok()) errors.push_back(catalogue.error());
    for (const LevelData& level : catalogue.ok() ? catalogue.value() : std::vector<LevelData>{})
      if (std::find(names.begin(), names.end(), level.levelSceneName) == names.end())
        errors.push_back(std::string(LevelList::kFile) + ": level \"" + level.levelId + "\": there is no scene \"" +
                         level.levelSceneName + "\"");
  }

  const fs::path resources = assetsRoot / "Resources";
  for (const auto& file : JsonFilesBelow(resources / "Prefabs", true)) {
    // The resource path starts below Resources and has no extension:
    // Resources/Prefabs/UI/Panel.json loads as Prefabs/UI/Panel.
    std::string path = fs::relative(file, resources).replace_extension().generic_string();
    auto prefab = engine.assets().Load<Prefab>(path);
    if (!prefab.ok()) {
      errors.push_back(prefab.error());
      continue;
    }
    SceneLoader loader(engine);
    auto root = loader.BuildTemplate(*prefab.value());
    if (!root.ok()) errors.push_back(root.error());
    else textFit.Check("Resources/" + path + ".json", {root.value()}, errors);
  }
  return errors;
}

int RunValidate(const fs::path& assetsRoot, std::ostream& out, std::ostream& err) {
  const auto errors = ValidateAssets(assetsRoot);
  for (const auto& e : errors) out << "error: " << e << "\n";
  if (errors.empty()) {
    out << "validate: " << assetsRoot.string() << ": no errors\n";
    return 0;
  }
  out << "validate: " << assetsRoot.string() << ": " << errors.size() << (errors.size() == 1 ? " error\n" : " errors\n");
  return 1;
}

}  // namespace orv
