#include "platform/storage/log_file.h"

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace orv {
namespace {

TEST(LogFile, AppendsEveryLineAtOnceAndAcrossRuns) {
  test::TempDir tmp;
  FileStorage storage(tmp.Path());
  test::WriteFile(tmp.Path() / "orvalen.log", "from an earlier run\n");
  {
    Log log;
    log.SetEcho(false);
    ASSERT_TRUE(AttachLogFile(log, storage).ok());
    log.Info("Saved");
    // Flushed per line: readable while the sink is still open.
    EXPECT_EQ(test::ReadFile(tmp.Path() / "orvalen.log"), "from an earlier run\nSaved\n");
    log.Warning("Preferences: dropped");
    log.Error("Error: bad padding");
  }
  {
    Log log;
    log.SetEcho(false);
    ASSERT_TRUE(AttachLogFile(log, storage).ok());
    log.Info("second run");
  }
  EXPECT_EQ(test::ReadFile(tmp.Path() / "orvalen.log"),
            "from an earlier run\nSaved\n[warn] Preferences: dropped\n[error] Error: bad padding\nsecond run\n");
}

TEST(LogFile, RefusesNamesOutsideTheDataDirectory) {
  test::TempDir tmp;
  std::filesystem::create_directory(tmp.Path() / "data");
  FileStorage storage(tmp.Path() / "data");
  Log log;
  for (const char* name : {"../escape.log", "/tmp/escape.log", ""}) EXPECT_FALSE(AttachLogFile(log, storage, name).ok()) << name;
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "escape.log"));
  // A folder in the way is an error, not a crash.
  std::filesystem::create_directory(tmp.Path() / "data" / "orvalen.log");
  auto opened = LogFile::Open(storage);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error().find("orvalen.log"), std::string::npos) << opened.error();
}

}  // namespace
}  // namespace orv
