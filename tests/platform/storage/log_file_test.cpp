/*
 * Checks the log sink that writes to a file inside the storage's directory. AttachLogFile connects
 * a Log to it, while LogFile::Open gives direct access for testing rotation and permissions. The
 * tests read the file back from disk to see what arrived, and cover names, folders and links that
 * must be refused.
 */
#include "platform/storage/log_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace orv {
namespace {

TEST(LogFile, AppendsEveryLineAtOnceAndAcrossRuns) {
  test::TempDir tmp;
  FileStorage storage(tmp.Path());
  test::WriteFile(tmp.Path() / "orvalen.log", "from an earlier run\n");
  {
    // The scope ends the first Log and its sink, so the second one has to open the existing file
    // again and append to it.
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
  // Info lines are written bare, while warnings and errors get a "[warn] " or "[error] " prefix.
  // The text from before both runs stays in front.
  EXPECT_EQ(test::ReadFile(tmp.Path() / "orvalen.log"),
            "from an earlier run\nSaved\n[warn] Preferences: dropped\n[error] Error: bad padding\nsecond run\n");
}

TEST(LogFile, RefusesNamesOutsideTheDataDirectory) {
  test::TempDir tmp;
  // The root sits one level down, so "../escape.log" would appear in tmp, where the check below
  // looks for it.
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

namespace orv {
namespace {

TEST(LogFile, IsRotatedPastItsLimitKeepingOneOldCopy) {
  test::TempDir tmp;
  FileStorage storage(tmp.Path());
  auto file = LogFile::Open(storage, LogFile::DefaultName, 100);
  ASSERT_TRUE(file.ok()) << file.error();
  for (int i = 0; i < 30; ++i) file.value()->WriteLine(LogLevel::Info, "line " + std::to_string(i) + " of the run");
  const auto size = std::filesystem::file_size(tmp.Path() / "orvalen.log");
  EXPECT_LE(size, 100u);
  EXPECT_GT(size, 0u);
  EXPECT_LE(std::filesystem::file_size(tmp.Path() / "orvalen.log.1"), 100u);
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "orvalen.log.2"));
  // The newest line belongs in the current file; rotation must not drop it or leave it in the old
  // copy.
  EXPECT_NE(test::ReadFile(tmp.Path() / "orvalen.log").find("line 29 of the run\n"), std::string::npos);
}

// The log is the player's own file, and a link planted in its place must not make the game append to
// whatever it points at.
TEST(LogFile, IsPrivateAndNeverWrittenThroughALink) {
  test::TempDir tmp;
  FileStorage storage(tmp.Path());
  // Clears the mask so that the file's mode comes from the code and not from the user's settings.
  const mode_t oldMask = ::umask(0);
  auto opened = LogFile::Open(storage);
  ::umask(oldMask);
  ASSERT_TRUE(opened.ok()) << opened.error();
  opened.value()->WriteLine(LogLevel::Info, "Saved");
  EXPECT_EQ(std::filesystem::status(tmp.Path() / "orvalen.log").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Closes the file before it is removed and a link takes its name.
  opened.value().reset();

  std::filesystem::remove(tmp.Path() / "orvalen.log");
  test::WriteFile(tmp.Path() / "target.txt", "someone else's\n");
  std::filesystem::create_symlink(tmp.Path() / "target.txt", tmp.Path() / "orvalen.log");
  Log log;
  log.SetEcho(false);
  const Status attached = AttachLogFile(log, storage);
  ASSERT_FALSE(attached.ok());
  EXPECT_NE(attached.error().find("symbolic link"), std::string::npos) << attached.error();
  // The Log stays usable after a failed attach, but the line must not reach the link's target.
  log.Info("Saved");
  EXPECT_EQ(test::ReadFile(tmp.Path() / "target.txt"), "someone else's\n");
}

}  // namespace
}  // namespace orv
