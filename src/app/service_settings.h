// Sets how the local services behave, from the command line (--service "games signin fail") and from
// scenarios (service games signin fail): one rule for both.
#pragma once

#include <string>
#include <vector>

namespace orv {

class Engine;

// Empty on success, else why the setting could not be applied.
std::string ApplyServiceSetting(Engine& engine, const std::string& service, const std::string& setting,
                                const std::string& value);
// Each entry is "<service> <setting> [value]"; stops at the first that fails and answers why.
std::string ApplyServiceOptions(Engine& engine, const std::vector<std::string>& entries);

}  // namespace orv
