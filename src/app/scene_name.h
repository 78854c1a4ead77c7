// Scene names come from the command line, replays and scenarios and become a file below
// assets/scenes/; only plain names are accepted, so no outside text can reach another folder.
#pragma once

#include <string>

namespace orv {

// Empty when `name` is a plain scene name; otherwise why it is not.
std::string CheckSceneName(const std::string& name);

}  // namespace orv
