// The save file: first file, encrypted saves, lengths, unreadable files kept aside, failed writes,
// reading with the openssl tool, and a record that survives a restart.
#include "game/data/save_manager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data_fixture.h"
#include "game/data/player_database.h"
#include "game/data/rijndael.h"
#include "platform/storage/cipher.h"

namespace orv::test {
namespace {

// Follows a record to disk and back: the snapshot's JSON is encrypted with the key and vector from
// the build settings, written to the save file, and merged into a new record when that record
// starts. Loading does not write; a file that could not be read stays in place until the next
// save, which first keeps a copy beside it. The cloud step comes after the local write and is
// skipped when that write fails. The helpers encrypt and decrypt through Cipher directly, so the
// tests can make or inspect files without SaveManager.
class SaveManagerTest : public DataTest {
 protected:
  // 32 bytes make this an AES-256 key. value() relies on the fixture's build settings having the
  // entry.
  Bytes Key() const { return storage_->buildSettings().GetAsciiBytes("saveKey", 32).value(); }
  // 16 bytes, one AES block, as CBC mode needs.
  Bytes Iv() const { return storage_->buildSettings().GetAsciiBytes("saveIv", 16).value(); }
  // Takes the key as a parameter so a test can produce a file under a wrong one; the vector is the
  // regular one.
  std::string Encrypted(const std::string& text, const Bytes& key) const {
    return ToText(Cipher::Encrypt(ToBytes(text), key, Iv()).value());
  }
  std::string Decrypted(const std::string& bytes) const {
    auto plain = Cipher::Decrypt(ToBytes(bytes), Key(), Iv());
    // Returns a marker in place of the text, so a comparison fails with a readable message and the
    // test can go on.
    return plain ? ToText(plain.value()) : "<does not decrypt>";
  }
  static std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Two digits per byte, high half first: 0x3f gives '3' and then 'f'. The inner += returns the
    // string, so the second digit is added to the same one.
    for (auto c : b) (out += digits[c >> 4]) += digits[c & 15];
    return out;
  }
  // Lines that could carry the key, the vector or the record's text.
  void ExpectNoSecretsLogged() {
    const std::string key = ToText(Key()), iv = ToText(Iv());
    // Looks at each line logged since the last Clear, so call it before clearing the log.
    for (const auto& line : log().Lines()) {
      EXPECT_EQ(line.find(key), std::string::npos) << line;
      EXPECT_EQ(line.find(iv), std::string::npos) << line;
      // The two field names stand for the record's JSON: a logged snapshot with a world in it
      // would contain both.
      EXPECT_EQ(line.find("worldID"), std::string::npos) << line;
      EXPECT_EQ(line.find("barrier"), std::string::npos) << line;
    }
  }
};

// The very first file is the plain 39-byte empty snapshot, so loading it fails to decrypt. That
// failure is expected and harmless to the record, and this one text is exempt from being kept
// aside.
TEST_F(SaveManagerTest, FirstStartWritesThePlainTextAndTheFirstSaveEncryptsIt) {
  EXPECT_TRUE(SaveManager::IsDataExists(*engine_)) << "true means the file is absent";
  PlayerData& r = StartRecord();
  EXPECT_FALSE(SaveManager::IsDataExists(*engine_));
  EXPECT_EQ(SaveBytes(), kEmptyText);
  EXPECT_EQ(SaveBytes().size(), 39u);
  // The load of the plain file fails to decrypt: logged, the record keeps its initial values.
  EXPECT_TRUE(log().Contains("Error: "));
  EXPECT_EQ(r.barrier, 0);
  EXPECT_FALSE(std::filesystem::exists(AsidePath())) << "the plain first file is not unreadable";

  ASSERT_TRUE(r.SaveData().ok());
  // 39 / 16 = 2 whole blocks, plus one: 3 * 16 = 48.
  EXPECT_EQ(SaveBytes().size(), 48u);
  EXPECT_EQ(Decrypted(SaveBytes()), kEmptyText);
  EXPECT_TRUE(log().Contains("Encrypt:"));
  // "Saved" has to be the last line, after the encryption and the write, so that it can be taken
  // as a sign of success.
  EXPECT_EQ(log().Lines().back(), "Saved");
  EXPECT_FALSE(std::filesystem::exists(AsidePath()));
  ExpectNoSecretsLogged();
}

// The padding adds at least one byte, so text that already fills its last block gets a whole block
// more. That is why the formula is size / 16 + 1 and not a plain rounding up.
TEST_F(SaveManagerTest, FileLengthIsTheNextMultipleOf16AboveTheText) {
  PlayerData& r = StartRecord();
  const struct {
    int barrier;
    std::vector<WorldData> worlds;
  } cases[] = {
      {0, {}},                                    // 39 -> 48
      {1000000000, {}},                           // 48 -> 64
      {0, {{"forest", 100, 10}}},
      {0, {{"forest", 100, 10}, {"raincity", 1, 1}, {"graveyard", 1, 1}, {"library", 1, 1}, {"factory", 1, 1},
           {"prison", 100, 10}}},
  };
  for (const auto& c : cases) {
    r.barrier = c.barrier;
    r.worldsData = c.worlds;
    const std::string text = PlayerDatabase::FromPlayerData(r).ToJson();
    SCOPED_TRACE(text);
    ASSERT_TRUE(r.SaveData().ok());
    EXPECT_EQ(SaveBytes().size(), (text.size() / 16 + 1) * 16);
    EXPECT_EQ(Decrypted(SaveBytes()), text);
  }
  // A barrier of ten digits in place of one lengthens the text from 39 to 48 bytes, exactly three
  // blocks. The numbers are written out here so that this edge does not rest on the formula above.
  r.barrier = 1000000000;
  r.worldsData.clear();
  ASSERT_EQ(PlayerDatabase::FromPlayerData(r).ToJson().size(), 48u);
  ASSERT_TRUE(r.SaveData().ok());
  EXPECT_EQ(SaveBytes().size(), 64u);
}

// Key and vector are fixed and the text has one form, so equal records give equal files. Other
// tests rely on this when they compare the bytes of two saves.
TEST_F(SaveManagerTest, TwoSavesOfTheSameRecordAreIdentical) {
  PlayerData& r = StartRecord();
  r.barrier = 3;
  r.worldsData = {{"forest", 100, 10}};
  ASSERT_TRUE(r.SaveData().ok());
  const std::string first = SaveBytes();
  ASSERT_TRUE(r.SaveData().ok());
  EXPECT_EQ(SaveBytes(), first);
}

TEST_F(SaveManagerTest, SavedRecordLoadsBackRaisingTheInitialValues) {
  const std::string text =
      R"({"barrier":3,"heart":1,"worldsData":[{"worldID":"forest","progress":100,"lightEssence":10}]})";
  // The file must be there before the record starts, because that is when it is loaded.
  WriteSave(Encrypted(text, Key()));
  PlayerData& r = StartRecord();
  EXPECT_EQ(r.barrier, 3);
  EXPECT_EQ(r.heart, 1);
  EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 100, 10}}));
  EXPECT_FALSE(log().Contains("Error"));
  // The load never writes.
  EXPECT_EQ(SaveBytes(), Encrypted(text, Key()));
}

// The rows fail at different stages: a length that is not a multiple of 16, padding lost or
// garbled, a wrong key, and text that decrypts but does not parse. The plain-text row shows that
// the exemption for the first file covers the empty snapshot and not any plain JSON.
TEST_F(SaveManagerTest, UnreadableFilesFailCleanlyAndAreKeptAsideOnce) {
  const std::string good = Encrypted(R"({"barrier":3,"heart":1,"worldsData":[{"worldID":"forest","progress":100,"lightEssence":10}]})", Key());
  std::string flipped = good;
  // In CBC, changing a bit of the last encrypted block garbles the whole last block of text, which
  // is where the padding sits.
  flipped[flipped.size() - 1] ^= 0x01;
  Bytes otherKey = Key();
  otherKey[0] ^= 0x20;
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 5)},
      {"truncated to whole blocks", good.substr(0, good.size() - 16)},
      {"bit flipped in the last block", flipped},
      {"wrong key", Encrypted(kEmptyText, otherKey)},
      {"decrypts but is not a snapshot", Encrypted(R"({"barrier":"lots"})", Key())},
      {"plain text of a non-empty record", R"({"barrier":3,"heart":1,"worldsData":[]})"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSave(c.bytes);
    // Clears the copy left by the row before, so a copy found later must come from this row.
    std::filesystem::remove(AsidePath());
    log().Clear();
    auto& record = engine_->CreateObject("PlayerData").AddComponent<PlayerData>();
    // Set before the frame in which the load runs. A failed load has to leave this value alone
    // rather than reset it to 0.
    record.barrier = 1;  // scene-set initial value
    Frames(1);
    EXPECT_EQ(record.barrier, 1);
    EXPECT_EQ(record.heart, 0);
    EXPECT_TRUE(record.worldsData.empty());
    EXPECT_EQ(SaveBytes(), c.bytes) << "the load never writes";

    ASSERT_TRUE(record.SaveData().ok());
    // The copy must hold the unreadable bytes exactly as they were, so it has to be made before
    // the new save replaces the file.
    EXPECT_EQ(ReadFile(AsidePath()), c.bytes);
    EXPECT_EQ(Decrypted(SaveBytes()), R"({"barrier":1,"heart":0,"worldsData":[]})");
    ExpectNoSecretsLogged();
    int keptLines = 0;
    // The comparison yields true or false and adds 1 or 0, so this counts the lines that name the
    // copy.
    for (const auto& line : log().Lines()) keptLines += line.find("playerdata.dat.unreadable") != std::string::npos;
    EXPECT_EQ(keptLines, 1);

    // Once: the next save replaces a readable file and leaves the copy alone.
    std::filesystem::remove(AsidePath());
    ASSERT_TRUE(record.SaveData().ok());
    EXPECT_FALSE(std::filesystem::exists(AsidePath()));
    // Removes this row's record, and the frame lets that take effect, before the next row creates
    // its own.
    engine_->Destroy(&record.gameObject());
    Frames(1);
  }
}

// There is room for one copy: keeping a newer unreadable file drops the older one.
TEST_F(SaveManagerTest, KeepingAsideReplacesAnOlderCopy) {
  data_.Write("playerdata.dat.unreadable", "older");
  WriteSave("garbage that is not a save");
  PlayerData& r = StartRecord();
  ASSERT_TRUE(r.SaveData().ok());
  EXPECT_EQ(ReadFile(AsidePath()), "garbage that is not a save");
}

TEST_F(SaveManagerTest, AFailedWriteKeepsTheOldFileLogsAndSkipsTheCloud) {
  PlayerData& r = StartRecord();
  auto& games = engine_->CreateObject("Games").AddComponent<FakeGamesService>();
  r.barrier = 2;
  ASSERT_TRUE(r.SaveData().ok());
  ASSERT_EQ(games.writeOpens, 1);
  const std::string old = SaveBytes();
  r.barrier = 9;
  // Fails each stage of the write in turn. Since the old bytes must survive all five, the new
  // content has to go to a temporary file and take the save's place in the last step.
  for (auto step : {FileStorage::WriteStep::CreateTemp, FileStorage::WriteStep::Write, FileStorage::WriteStep::Sync,
                    FileStorage::WriteStep::Close, FileStorage::WriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    // The storage keeps the hook after this statement, so step is captured by value. The hook
    // returns true at the stage that should fail.
    storage_->files().SetFaultHookForTesting([step](FileStorage::WriteStep s) { return s == step; });
    log().Clear();
    EXPECT_FALSE(r.SaveData().ok());
    EXPECT_EQ(SaveBytes(), old);
    EXPECT_EQ(games.writeOpens, 1) << "the cloud step must not run";
    EXPECT_FALSE(log().Contains("Saved"));
    ASSERT_FALSE(log().Lines().empty());
    // rfind with position 0 tests whether the line starts with "Error: ".
    EXPECT_EQ(log().Lines().back().rfind("Error: ", 0), 0u) << log().Lines().back();
  }
  // A failed attempt must also clear up its temporary file, even when the rename is the step that
  // fails.
  for (const auto& entry : std::filesystem::directory_iterator(data_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SaveManagerTest, ARealWriteFailureLeavesTheOldFileIntact) {
  PlayerData& r = StartRecord();
  ASSERT_TRUE(r.SaveData().ok());
  const std::string old = SaveBytes();
  r.worldsData = {{"forest", 100, 10}, {"raincity", 100, 10}, {"graveyard", 100, 10}};
  // The size limit applies to a whole process, so the save runs in a child and the test itself
  // stays unrestricted.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Root passes permission checks, not the file-size limit.
    std::signal(SIGXFSZ, SIG_IGN);
    // 20 bytes is less than the smallest encrypted save of 48, so the write cannot complete.
    rlimit limit{20, 20};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    // _exit skips destructors and exit handlers, which belong to the parent's fixture and test
    // run. Code 0 means the save failed as wanted, 1 that it claimed success, 3 that the limit
    // could not be set.
    _exit(r.SaveData().ok() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save must report failure";
  EXPECT_EQ(SaveBytes(), old);
}

// Checks the format with an independent tool: the file must be plain AES-256-CBC with standard
// padding and no header, since the key and the vector are handed over on the command line.
TEST_F(SaveManagerTest, OpensslReadsOurFile) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
  PlayerData& r = StartRecord();
  r.barrier = 3;
  r.heart = 1;
  r.worldsData = {{"forest", 100, 10}, {"prison", 7, 2}};
  ASSERT_TRUE(r.SaveData().ok());
  const auto out = data_.path() / "openssl.txt";
  const std::string cmd = "openssl enc -d -aes-256-cbc -K " + Hex(Key()) + " -iv " + Hex(Iv()) + " -in '" +
                          SavePath().string() + "' -out '" + out.string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadFile(out), PlayerDatabase::FromPlayerData(r).ToJson());
}

TEST_F(SaveManagerTest, ARecordSurvivesARestart) {
  {
    PlayerData& r = StartRecord();
    // Set without a save of its own; the updates below write the whole record, so this value goes
    // to disk with them.
    r.heart = 4;
    ASSERT_TRUE(r.UpdateWorldData("forest", 80, 6).ok());
    ASSERT_TRUE(r.UpdateWorldData("library", 20, 1).ok());
  }
  // The old engine goes first, so that its record has let go of PlayerData::Instance before a new
  // one starts. The inner block above has already ended the reference into it.
  engine_.reset();
  EngineOptions o;
  o.assetsRoot = assets_.path();
  o.echoLog = false;
  engine_ = std::make_unique<Engine>(o);
  Attach(*engine_);
  EXPECT_FALSE(PlayerData::Instance) << "the old engine's record is gone";
  PlayerData& r = StartRecord();
  EXPECT_EQ(PlayerData::Instance.get(), &r);
  EXPECT_EQ(r.heart, 4);
  EXPECT_EQ(r.worldsData, (std::vector<WorldData>{{"forest", 80, 6}, {"library", 20, 1}}));
  EXPECT_EQ(r.gameObject().scene(), &engine_->persistentScene());
}

// Failures come back as an empty optional with a log line naming the argument at fault. The key is
// passed in but the vector is not: text encrypted with Iv() is read correctly, so the vector comes
// from the build settings.
TEST_F(SaveManagerTest, RijndaelRefusesEmptyInputAndLogsOnlyTheReason) {
  Rijndael cipher(storage_->buildSettings(), log());
  const std::string key = ToText(Key());
  EXPECT_FALSE(cipher.Encrypt("", key).has_value());
  EXPECT_TRUE(log().Contains("Error: plainText"));
  EXPECT_FALSE(cipher.Encrypt(kEmptyText, "").has_value());
  EXPECT_TRUE(log().Contains("Error: Key"));
  // Five bytes where 32 are needed: a key of the wrong length is refused, not padded out.
  EXPECT_FALSE(cipher.Encrypt(kEmptyText, "short").has_value());
  EXPECT_FALSE(cipher.Decrypt(Bytes{}, key).has_value());
  EXPECT_TRUE(log().Contains("Error: cipherText"));
  auto bytes = cipher.Encrypt(kEmptyText, key);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(cipher.Decrypt(*bytes, key).value_or(""), kEmptyText);
  // A leading byte-order mark is dropped.
  auto withBom = Cipher::Encrypt(ToBytes(std::string("\xEF\xBB\xBF") + kEmptyText), Key(), Iv()).value();
  EXPECT_EQ(cipher.Decrypt(withBom, key).value_or(""), kEmptyText);
  ExpectNoSecretsLogged();
}

// An engine without storage must still get its record through a frame; saving then returns an
// error and does not crash.
TEST(SaveManagerWithoutStorage, FailsWithALogLine) {
  Engine engine(EngineOptions{.assetsRoot = "missing", .seed = 1, .echoLog = false});
  RegisterData(engine.registry());
  auto& r = engine.CreateObject("PlayerData").AddComponent<PlayerData>();
  engine.RunFrame(kFrame);
  EXPECT_FALSE(r.SaveData().ok());
  EXPECT_TRUE(engine.log().Contains("Error: no storage service"));
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

TEST(StorageServiceOpen, FailsWithoutSettingsOrDirectory) {
  TempDir assets, data;
  // Tried while the assets directory is still empty; the settings added below would hide this
  // failure.
  auto noSettings = StorageService::Open(data.path(), assets.path());
  ASSERT_FALSE(noSettings.ok());
  EXPECT_NE(noSettings.error().find("build.json"), std::string::npos) << noSettings.error();
  UseRealBuildSettings(assets);
  // Open does not create the data directory: it has to exist beforehand, even when the settings
  // are fine.
  EXPECT_FALSE(StorageService::Open(data.path() / "missing", assets.path()).ok());
  auto ok = StorageService::Open(data.path(), assets.path());
  ASSERT_TRUE(ok.ok()) << ok.error();
  EXPECT_EQ(ok.value()->dataDirectory(), data.path());
}

}  // namespace
}  // namespace orv::test
