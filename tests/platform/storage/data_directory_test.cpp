/*
 * Runs Resolve on an optional flag and a made-up environment, then checks the path, the source
 * that won and the folder on disk. FakeEnv replaces the process environment, so the machine's own
 * settings do not matter. The table tests call Resolve once per row; the last test changes the
 * real working directory, because a relative flag is resolved against it.
 */
#include "platform/storage/data_directory.h"

#include <gtest/gtest.h>

#include <map>

#include "temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// The map is moved into the closure, so the lookup outlives the argument. A name missing from the
// map answers nullopt while a name mapped to "" answers an empty string, which keeps unset and
// empty apart.
DataDirectory::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDirectory, PrecedenceOfFlagEnvironmentAndUserDataHome) {
  test::TempDir tmp;
  const std::string root = tmp.Path().string();
  struct Row {
    const char* name;
    std::optional<std::string> flag;
    std::map<std::string, std::string> env;
    fs::path expected;
    DataDirectory::Source source;
  };
  // A flag or ORVALEN_DATA_DIR is the directory itself, while XDG_DATA_HOME gets "orvalen"
  // appended and HOME gets ".local/share/orvalen". In the last row "a/./b/../c/" loses the dot,
  // cancels b against ".." and ends as a/c.
  const Row rows[] = {
      {"flag beats everything", root + "/flag", {{"ORVALEN_DATA_DIR", root + "/env"}, {"HOME", root + "/home"}},
       tmp.Path() / "flag", DataDirectory::Source::CommandLine},
      {"environment beats XDG", std::nullopt,
       {{"ORVALEN_DATA_DIR", root + "/env"}, {"XDG_DATA_HOME", root + "/xdg"}}, tmp.Path() / "env",
       DataDirectory::Source::Environment},
      {"empty environment value is unset", std::nullopt, {{"ORVALEN_DATA_DIR", ""}, {"XDG_DATA_HOME", root + "/xdg"}},
       tmp.Path() / "xdg" / "orvalen", DataDirectory::Source::UserDataHome},
      {"XDG beats HOME", std::nullopt, {{"XDG_DATA_HOME", root + "/xdg"}, {"HOME", root + "/home"}},
       tmp.Path() / "xdg" / "orvalen", DataDirectory::Source::UserDataHome},
      {"relative XDG is ignored", std::nullopt, {{"XDG_DATA_HOME", "rel/xdg"}, {"HOME", root + "/home"}},
       tmp.Path() / "home" / ".local" / "share" / "orvalen", DataDirectory::Source::UserDataHome},
      {"HOME fallback", std::nullopt, {{"HOME", root + "/home"}},
       tmp.Path() / "home" / ".local" / "share" / "orvalen", DataDirectory::Source::UserDataHome},
      {"trailing slash and dots normalised", root + "/a/./b/../c/", {}, tmp.Path() / "a" / "c",
       DataDirectory::Source::CommandLine},
  };
  for (const auto& r : rows) {
    auto dir = DataDirectory::Resolve(r.flag, FakeEnv(r.env));
    ASSERT_TRUE(dir.ok()) << r.name << ": " << dir.error();
    EXPECT_EQ(dir.value().Path(), r.expected) << r.name;
    EXPECT_EQ(dir.value().GetSource(), r.source) << r.name;
    EXPECT_TRUE(fs::is_directory(r.expected)) << r.name << ": not created";
  }
}

TEST(DataDirectory, FailsWithAReasonInsteadOfGuessing) {
  test::TempDir tmp;
  test::WriteFile(tmp.Path() / "plain-file", "x");
  struct Row {
    const char* name;
    std::optional<std::string> flag;
    std::map<std::string, std::string> env;
    const char* expectedInError;
  };
  // An empty flag fails even though HOME is set, so a flag that was given does not fall through to
  // the next source.
  const Row rows[] = {
      {"explicit empty flag", std::string(), {{"HOME", tmp.Path().string()}}, "--data-dir"},
      {"nothing set", std::nullopt, {}, "HOME"},
      {"only a relative XDG", std::nullopt, {{"XDG_DATA_HOME", "relative"}}, "HOME"},
      {"path is a file", (tmp.Path() / "plain-file").string(), {}, "plain-file"},
      {"parent is a file", (tmp.Path() / "plain-file" / "sub").string(), {}, "plain-file"},
  };
  for (const auto& r : rows) {
    auto dir = DataDirectory::Resolve(r.flag, FakeEnv(r.env));
    ASSERT_FALSE(dir.ok()) << r.name;
    EXPECT_NE(dir.error().find(r.expectedInError), std::string::npos) << r.name << ": " << dir.error();
  }
}

TEST(DataDirectory, RelativeFlagBecomesAbsolute) {
  test::TempDir tmp;
  const fs::path before = fs::current_path();
  fs::current_path(tmp.Path());
  auto dir = DataDirectory::Resolve(std::string("saves"), FakeEnv({}));
  // The working directory belongs to the whole process, so it goes back before an ASSERT can leave
  // the test.
  fs::current_path(before);
  ASSERT_TRUE(dir.ok()) << dir.error();
  EXPECT_TRUE(dir.value().Path().is_absolute());
  // canonical matters where the temporary path runs through a symbolic link, since the system
  // reports the working directory with links resolved.
  EXPECT_EQ(dir.value().Path(), fs::canonical(tmp.Path()) / "saves");
}

}  // namespace
}  // namespace orv
