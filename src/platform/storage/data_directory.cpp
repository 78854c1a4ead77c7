/*
 * Picks one path from the command line or the environment, makes it absolute and creates the
 * directory. Once a source is chosen there is no way back: when its path fails, Resolve fails and
 * does not try the next one. The origin text goes into that error, so the message says where the
 * path came from.
 */
#include "platform/storage/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "platform/storage/file_storage.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadProcessEnv(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

Result<DataDirectory> Fail(const std::string& origin, const std::string& why) {
  return Result<DataDirectory>::Fail("data directory (" + origin + "): " + why);
}

}  // namespace

Result<DataDirectory> DataDirectory::Resolve(const std::optional<std::string>& commandLineDir) {
  return Resolve(commandLineDir, ReadProcessEnv);
}

Result<DataDirectory> DataDirectory::Resolve(const std::optional<std::string>& commandLineDir, const EnvLookup& env) {
  // Applies the rule that empty means unset to an injected lookup too, which may return an empty
  // text.
  auto lookup = [&](const char* name) -> std::optional<std::string> {
    auto v = env(name);
    if (v && v->empty()) return std::nullopt;
    return v;
  };

  fs::path chosen;
  Source source;
  std::string origin;
  if (commandLineDir) {
    // An explicit but empty --data-dir is a mistake of the caller, not a request for the default.
    if (commandLineDir->empty()) return Fail("--data-dir", "empty path");
    chosen = *commandLineDir;
    source = Source::CommandLine;
    origin = "--data-dir";
  } else if (auto v = lookup("ORVALEN_DATA_DIR")) {
    chosen = *v;
    source = Source::Environment;
    origin = "ORVALEN_DATA_DIR";
  } else {
    source = Source::UserDataHome;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    auto xdg = lookup("XDG_DATA_HOME");
    // With XDG_DATA_HOME "data" and HOME "/home/u" this test fails and the path becomes
    // /home/u/.local/share/orvalen.
    if (xdg && fs::path(*xdg).is_absolute()) {
      chosen = fs::path(*xdg) / "orvalen";
      origin = "XDG_DATA_HOME";
    } else if (auto home = lookup("HOME")) {
      chosen = fs::path(*home) / ".local" / "share" / "orvalen";
      origin = "HOME";
    } else {
      return Fail("default", "neither XDG_DATA_HOME nor HOME is set; pass --data-dir or set ORVALEN_DATA_DIR");
    }
  }

  std::error_code ec;
  // Ties a relative path to the current directory of this moment, so a later change of directory
  // does not move it.
  fs::path absolute = fs::absolute(chosen, ec);
  if (ec) return Fail(origin, chosen.string() + ": " + ec.message());
  absolute = absolute.lexically_normal();
  // A trailing slash leaves an empty filename, so "/srv/game/" becomes "/srv/game". The root "/"
  // also has an empty filename but no relative part, and stays as it is.
  if (absolute.filename().empty() && absolute.has_relative_path()) absolute = absolute.parent_path();  // "dir/"
  if (auto made = CreatePrivateDirectories(absolute); !made) return Fail(origin, "cannot create: " + made.error());
  if (!fs::is_directory(absolute, ec)) return Fail(origin, absolute.string() + ": not a directory");
  return Result<DataDirectory>::Ok(DataDirectory(absolute, source));
}

}  // namespace orv
