/*
 * Checks the key-value settings kept in preferences.json. Preferences loads the file when
 * constructed, changes stay in memory until Save, and a second object on the same storage plays
 * the part of a restart. The rest covers files that are damaged, unreadable or partly wrong:
 * loading falls back to what is usable, warns in the log and keeps a copy of a file it could not
 * use.
 */
#include "platform/storage/preferences.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "temp_dir.h"

namespace orv {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // Echo is off, so warnings are checked through the log's stored lines.
  PreferencesTest() : storage(tmp.Path()) { log.SetEcho(false); }
  std::filesystem::path File() const { return tmp.Path() / "preferences.json"; }

  // Must stay ahead of storage, whose constructor argument comes from tmp.
  test::TempDir tmp;
  FileStorage storage;
  Log log;
};

TEST_F(PreferencesTest, SurviveARestart) {
  {
    Preferences prefs(storage, &log);
    prefs.SetInt("ControlSetting", 1);
    prefs.SetInt("MusicSetting", 0);
    // The smallest int, spelt as a subtraction because 2147483648 does not fit an int and its
    // negation would have a wider type.
    prefs.SetInt("Negative", -2147483647 - 1);
    prefs.SetString("LastDailyReward", "12/22/2026 12:00:00 AM");
    // A key holds one value of one type: the int set next replaces this text, and asking for a
    // string afterwards gives the default.
    prefs.SetString("FirstTime", "will be replaced");
    prefs.SetInt("FirstTime", 1);
    prefs.SetString("Gone", "x");
    prefs.DeleteKey("Gone");
    ASSERT_TRUE(prefs.Save().ok());
  }
  Preferences again(storage, &log);
  EXPECT_EQ(again.GetInt("ControlSetting", 0), 1);
  EXPECT_EQ(again.GetInt("MusicSetting", 1), 0);
  EXPECT_EQ(again.GetInt("Negative"), -2147483647 - 1);
  EXPECT_EQ(again.GetString("LastDailyReward"), "12/22/2026 12:00:00 AM");
  EXPECT_EQ(again.GetInt("FirstTime"), 1);
  EXPECT_EQ(again.GetString("FirstTime", "none"), "none") << "an int key answers the string default";
  EXPECT_FALSE(again.HasKey("Gone"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, UnsavedChangesDoNotReachTheFile) {
  {
    Preferences prefs(storage);
    prefs.SetInt("SoundSetting", 0);
  }
  EXPECT_FALSE(storage.Exists("preferences.json"));
  // A fresh object reads from disk, so it cannot see what the first one held in memory.
  EXPECT_FALSE(Preferences(storage).HasKey("SoundSetting"));
}

TEST_F(PreferencesTest, MissingFileIsEmptyWithoutWarning) {
  Preferences prefs(storage, &log);
  EXPECT_FALSE(prefs.HasKey("MusicSetting"));
  EXPECT_EQ(prefs.GetInt("MusicSetting", 1), 1);
  EXPECT_EQ(prefs.GetString("LastDailyReward", "dflt"), "dflt");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, CorruptFileLoadsEmptyWithAWarning) {
  // Besides broken syntax, the rows hold valid JSON that is not an object (a list, a number, a
  // text), an empty file and bytes that are not UTF-8.
  const char* rows[] = {"", "{", "not json", "[1, 2]", "42", "\"text\"", "{\"a\": 1,}", "\xff\xfe{}"};
  for (const char* content : rows) {
    // Without this, the warning from an earlier row would satisfy the check for this one.
    log.Clear();
    test::WriteFile(File(), content);
    Preferences prefs(storage, &log);
    EXPECT_FALSE(prefs.HasKey("a")) << content;
    EXPECT_TRUE(log.Contains("preferences.json")) << "no warning for: " << content;
    // Kept aside before the save below replaces it.
    EXPECT_EQ(test::ReadFile(tmp.Path() / "preferences.json.unreadable"), content);
    // A corrupt file must not block saving good values over it.
    prefs.SetInt("a", 3);
    ASSERT_TRUE(prefs.Save().ok());
    EXPECT_EQ(Preferences(storage).GetInt("a"), 3) << content;
  }
}

TEST_F(PreferencesTest, BadEntriesAreDroppedOneByOne) {
  // 4294967296 is 2 to the power 32 and would become 0 if cut to 32 bits; -2147483649 is one below
  // the smallest int. Such values are dropped, not bent into range, while 2147483647 is the
  // largest int and stays.
  test::WriteFile(File(), R"({"good": 7, "text": "t", "float": 1.5, "big": 4294967296, "small": -2147483649, "list": [1],
                             "obj": {}, "null": null, "flag": true, "max": 2147483647})");
  Preferences prefs(storage, &log);
  EXPECT_EQ(prefs.GetInt("good"), 7);
  EXPECT_EQ(prefs.GetString("text"), "t");
  EXPECT_EQ(prefs.GetInt("max"), 2147483647);
  for (const char* bad : {"float", "big", "small", "list", "obj", "null", "flag"}) {
    EXPECT_FALSE(prefs.HasKey(bad)) << bad;
    // The warning has to name the key in quotes, so that each dropped entry can be told from the
    // others.
    EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\"")) << "no warning naming " << bad;
  }
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsMovedAsideBeforeASaveReplacesIt) {
  test::WriteFile(File(), R"({"music": 0})");
  // The file itself is fine; the hook makes reading it fail. That differs from a missing file,
  // which loads as empty without a warning.
  storage.SetReadFaultHookForTesting([](std::string_view path) { return path == "preferences.json"; });
  Preferences prefs(storage, &log);
  // Loading happens in the constructor, so the hook can go as soon as the object exists.
  storage.SetReadFaultHookForTesting({});
  EXPECT_TRUE(log.Contains("preferences.json: cannot be read; kept as preferences.json.unreadable"));
  prefs.SetInt("sound", 1);
  ASSERT_TRUE(prefs.Save().ok());
  EXPECT_EQ(test::ReadFile(tmp.Path() / "preferences.json.unreadable"), R"({"music": 0})");
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndKeepsTheOldFile) {
  Preferences prefs(storage);
  prefs.SetInt("MusicSetting", 1);
  ASSERT_TRUE(prefs.Save().ok());
  const std::string before = test::ReadFile(File());
  prefs.SetInt("MusicSetting", 0);
  // Fails the save while the temporary file is being written, before anything replaces the real
  // one.
  storage.SetFaultHookForTesting([](FileStorage::WriteStep s) { return s == FileStorage::WriteStep::Write; });
  auto saved = prefs.Save();
  storage.SetFaultHookForTesting(nullptr);
  ASSERT_FALSE(saved.ok());
  EXPECT_NE(saved.error().find("preferences.json"), std::string::npos) << saved.error();
  EXPECT_EQ(test::ReadFile(File()), before);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8StillSaves) {
  Preferences prefs(storage);
  // The byte 0xff cannot occur in UTF-8. It is replaced by U+FFFD on saving, so one bad text does
  // not cost the player the other settings. The space after \xff also ends the escape; a "b"
  // directly behind it would be read as a hex digit.
  prefs.SetString("name", "bad \xff byte");
  prefs.SetInt("kept", 5);
  ASSERT_TRUE(prefs.Save().ok());
  Preferences again(storage, &log);
  EXPECT_EQ(again.GetInt("kept"), 5);
  EXPECT_EQ(again.GetString("name"), "bad \xef\xbf\xbd byte");  // U+FFFD
}

}  // namespace
}  // namespace orv
