#include "app/scene_name.h"

namespace orv {

std::string CheckSceneName(const std::string& name) {
  if (name.empty()) return "the scene name is empty";
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return "\"" + name + "\" is not a scene name (no folders)";
  if (name == "." || name == "..") return "\"" + name + "\" is not a scene name";
  return {};
}

}  // namespace orv
