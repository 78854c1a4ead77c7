/*
 * Picks the data folder from the command line or the environment, first match first, and returns a
 * path or a one-line error without touching the disk.
 */
#include "app/data_dir.h"

#include <cstdlib>

namespace orv {

namespace {
// Treats an empty variable as unset, so the search moves on instead of yielding an empty path.
std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}
}  // namespace

Result<std::filesystem::path> ResolveDataDir(const std::optional<std::string>& commandLine) {
  using R = Result<std::filesystem::path>;
  if (commandLine) {
    // Unlike an empty variable, an empty --data-dir is an error and doesn't fall through.
    if (commandLine->empty()) return R::Fail("--data-dir: the folder name is empty");
    return R::Ok(*commandLine);
  }
  if (auto dir = Env("ORVALEN_DATA_DIR")) return R::Ok(*dir);
  // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
  if (auto xdg = Env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return R::Ok(std::filesystem::path(*xdg) / "orvalen");
  if (auto home = Env("HOME")) return R::Ok(std::filesystem::path(*home) / ".local" / "share" / "orvalen");
  return R::Fail("no data folder: give --data-dir or set ORVALEN_DATA_DIR (HOME is not set)");
}

}  // namespace orv
