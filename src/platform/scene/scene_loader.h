// Builds objects from scene and template descriptions. Everything is built detached and no hook runs
// until the Engine attaches the result, so a file with any error leaves nothing behind.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/result.h"
#include "platform/scene/prefab.h"

namespace orv {

class Engine;
class GameObject;
class Component;
struct FieldInfo;

class SceneLoader {
 public:
  explicit SceneLoader(Engine& engine) : engine_(engine) {}

  // The root objects of a scene document {"objects": [...]}, detached. `file` names it in errors.
  Result<std::vector<GameObject*>> BuildScene(const std::string& file, const nlohmann::json& doc);
  // The root of a template, detached.
  Result<GameObject*> BuildTemplate(const Prefab& prefab);

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::string where;                          // file and object, for errors
    std::map<std::string, GameObject*>* ids;    // the id space its references resolve in
  };
  struct Build {
    std::vector<GameObject*> created;
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<std::map<std::string, GameObject*>>> idSpaces;
    std::vector<std::string> templateStack;     // to refuse a template that contains itself
  };

  Result<GameObject*> BuildObject(Build& b, const std::string& file, const nlohmann::json& desc,
                                  std::map<std::string, GameObject*>& ids, GameObject* parent);
  Result<GameObject*> BuildFromTemplate(Build& b, const std::string& file, const std::string& where,
                                        const std::string& path);
  bool AddComponents(Build& b, GameObject& obj, const nlohmann::json& list, const std::string& where,
                     std::map<std::string, GameObject*>& ids, bool mergeIntoExisting, std::string& error);
  Status ResolveFields(Build& b);
  void Discard(Build& b);

  Engine& engine_;
};

std::string DescribeObject(const std::string& file, const nlohmann::json& desc);

}  // namespace orv
