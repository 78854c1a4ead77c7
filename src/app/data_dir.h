// Where the game keeps its files (save file, preferences, service state): `--data-dir`, else the
// ORVALEN_DATA_DIR environment variable, else the per-user data folder ($XDG_DATA_HOME/orvalen, or
// ~/.local/share/orvalen). A stand-in until the storage module's own resolution replaces it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace orv {

// The folder is not created here; the caller makes it when it first needs it.
Result<std::filesystem::path> ResolveDataDir(const std::optional<std::string>& commandLine);

}  // namespace orv
