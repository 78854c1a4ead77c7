/*
 * Checks FileStorage on a real directory: what is written comes back, paths stay below the root,
 * and a failed write keeps the old file. Writes pass through five steps, from creating a temporary
 * file to renaming it over the target, and a hook called at each step can make it fail or hold it
 * up. Later tests switch to background writes, where WriteAllText answers before the disk work is
 * done and Flush, switching the mode off or the destructor waits for it. Many tests count
 * directory entries at the end, which shows up temporary files left behind.
 */
#include "platform/storage/file_storage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Gives each test its own root, "data", one level below the temporary directory, so that a path
// escaping the root would land where the test can see it.
class FileStorageTest : public ::testing::Test {
 protected:
  // The comma expression creates the root before FileStorage receives it.
  FileStorageTest() : root(tmp.Path() / "data"), storage((fs::create_directory(root), root)) {}

  // Members are built in this order and destroyed in reverse: root is derived from tmp, storage
  // needs root, and storage ends while tmp still exists.
  test::TempDir tmp;
  fs::path root;
  FileStorage storage;
};

TEST_F(FileStorageTest, WritesAndReadsBackExactBytes) {
  Bytes binary;
  // The cast keeps the low eight bits, so i = 37 gives 259 and is stored as 3. As 7 is odd, the
  // bytes run through all 256 values, zeros included, and text handling anywhere on the way would
  // show.
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<std::uint8_t>(i * 7));  // spans read chunks
  binary[10] = 0;
  ASSERT_TRUE(storage.WriteAllBytes("playerdata.dat", binary).ok());
  auto back = storage.ReadAllBytes("playerdata.dat");
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_EQ(back.value(), binary);

  // Replacing with shorter content must not leave the tail of the old one.
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "{\"barrier\":0}").ok());
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "{\"barrier\":0}");

  ASSERT_TRUE(storage.WriteAllBytes("empty.bin", {}).ok());
  EXPECT_TRUE(storage.Exists("empty.bin"));
  EXPECT_TRUE(storage.ReadAllBytes("empty.bin").value().empty());
  // The two entries are playerdata.dat, written twice, and empty.bin.
  EXPECT_EQ(test::CountEntries(root), 2) << "temporary files left behind";
}

TEST_F(FileStorageTest, CreatesMissingFoldersBelowTheRoot) {
  ASSERT_TRUE(storage.WriteAllText("services/cloud/Orvalen", "x").ok());
  EXPECT_EQ(test::ReadFile(root / "services" / "cloud" / "Orvalen"), "x");
  EXPECT_TRUE(storage.Exists("services/cloud/Orvalen"));
  EXPECT_FALSE(storage.Exists("services/cloud")) << "a folder is not a file";
}

TEST_F(FileStorageTest, PathsThatWouldLeaveTheRootAreRefused) {
  test::WriteFile(tmp.Path() / "outside.txt", "keep");
  test::WriteFile(root / "ok.txt", "keep");
  // Absolute paths are refused wherever they point, and so are paths that climb out on balance:
  // "a/../../outside.txt" goes down one and up two. "a/.." and "." name the root itself, and
  // "folder/" names no file. The explicit lengths 25 and 14 keep the NUL and what follows it,
  // which a plain literal would cut off.
  const std::string rows[] = {
      "",
      "/etc/orvalen-test",
      (tmp.Path() / "outside.txt").string(),
      "../outside.txt",
      "a/../../outside.txt",
      "a/..",
      "..",
      ".",
      "folder/",
      std::string("ok.txt\0/../../outside.txt", 25),
      std::string("ok.txt\0ignored", 14),  // the system would stop reading at the NUL and write ok.txt
  };
  for (const auto& rel : rows) {
    auto write = storage.WriteAllText(rel, "overwritten");
    EXPECT_FALSE(write.ok()) << "\"" << rel << "\" was accepted";
    EXPECT_FALSE(write.error().empty());
    // Reading and Exists must refuse the same paths as writing, even where a file really stands
    // there, as with outside.txt.
    EXPECT_FALSE(storage.ReadAllBytes(rel).ok()) << rel;
    EXPECT_FALSE(storage.Exists(rel)) << rel;
  }
  EXPECT_EQ(test::ReadFile(tmp.Path() / "outside.txt"), "keep");
  EXPECT_EQ(test::ReadFile(root / "ok.txt"), "keep");
  // Just ok.txt remains, so a refused path such as "folder/" or "a/.." created no folder before it
  // was turned down.
  EXPECT_EQ(test::CountEntries(root), 1);
  EXPECT_EQ(test::CountEntries(tmp.Path()), 2);  // data/ and outside.txt, nothing new
}

TEST_F(FileStorageTest, DotsInsideNamesAreOrdinaryNames) {
  // A component is special when it is exactly "." or ".."; "..hidden" and "x..y" merely contain
  // dots. The "." parts of "./sub/./x..y" vanish and the file lands in sub.
  ASSERT_TRUE(storage.WriteAllText("..hidden", "a").ok());
  ASSERT_TRUE(storage.WriteAllText("./sub/./x..y", "b").ok());
  EXPECT_EQ(test::ReadFile(root / "..hidden"), "a");
  EXPECT_EQ(test::ReadFile(root / "sub" / "x..y"), "b");
}

TEST_F(FileStorageTest, ReadFailuresNameTheFile) {
  // A folder under the requested name must fail like a missing file does, not read as empty.
  fs::create_directory(root / "folder");
  for (const char* rel : {"missing.dat", "folder"}) {
    auto r = storage.ReadAllBytes(rel);
    ASSERT_FALSE(r.ok()) << rel;
    EXPECT_NE(r.error().find(rel), std::string::npos) << r.error();
  }
}

// Atomic write leaving the old file intact when the write fails, at every step of the write.
TEST_F(FileStorageTest, FailedWriteAtAnyStepLeavesOldFileIntact) {
  using Step = FileStorage::WriteStep;
  struct Row { Step step; const char* expectedInError; };
  const Row rows[] = {
      {Step::CreateTemp, "temporary"},
      {Step::Write, "write failed"},
      {Step::Sync, "flush"},
      {Step::Close, "close"},
      {Step::Rename, "replace"},
  };
  for (const auto& r : rows) {
    test::WriteFile(root / "playerdata.dat", "old content");
    // True makes a step fail, so the steps before the chosen one really run. In the Rename row the
    // temporary file is already complete when the failure comes, and it still has to be cleaned
    // up.
    storage.SetFaultHookForTesting([&](Step s) { return s == r.step; });
    auto result = storage.WriteAllText("playerdata.dat", "new content that must not appear");
    // Removed before the assertions, because the hook refers to this row and an ASSERT may leave
    // the loop early.
    storage.SetFaultHookForTesting(nullptr);
    ASSERT_FALSE(result.ok()) << "step " << static_cast<int>(r.step) << " reported success";
    EXPECT_NE(result.error().find("playerdata.dat"), std::string::npos) << result.error();
    EXPECT_NE(result.error().find(r.expectedInError), std::string::npos) << result.error();
    EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "old content") << result.error();
    EXPECT_EQ(test::CountEntries(root), 1) << "temporary file left behind after: " << result.error();
  }
  // With the fault gone the same storage writes normally again.
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "new").ok());
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "new");
}

// A real refusal by the system that root cannot override: the file size limit. The write runs in a
// child process so the limit does not reach the rest of the tests.
TEST_F(FileStorageTest, WriteBeyondTheFileSizeLimitFailsAndKeepsOldFile) {
  test::WriteFile(root / "playerdata.dat", "old content");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);  // get EFBIG instead of being killed
    // The content is 65536 bytes, sixteen times this limit, so the write cannot complete.
    rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    auto result = storage.WriteAllBytes("playerdata.dat", Bytes(64 * 1024, 0xab));
    const bool named = result.error().find("write failed") != std::string::npos;
    // _exit skips destructors and exit handlers, so the child neither tears down the fixture the
    // parent still uses nor goes on with the test run.
    _exit(result.ok() ? 1 : named ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child killed by a signal stops the test here, since its exit status would mean nothing.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: wrong message, 3: no limit";
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "old content");
  EXPECT_EQ(test::CountEntries(root), 1) << "temporary file left behind";
}

// Whatever the umask, what the game makes is the player's alone.
TEST_F(FileStorageTest, FilesAre0600AndFoldersItMakes0700) {
  // With no mask, the modes on disk are exactly the ones the code asked for; a usual mask of 022
  // would hide group or world write bits. The results are kept in variables so that the mask is
  // back before any ASSERT can return.
  const mode_t oldMask = ::umask(0);
  const bool written = storage.WriteAllText("games/saved/Orvalen.json", "{}").ok();
  const Status made = CreatePrivateDirectories(tmp.Path() / "fresh" / "deeper");
  ::umask(oldMask);
  ASSERT_TRUE(written);
  ASSERT_TRUE(made.ok()) << made.error();
  using fs::perms;
  EXPECT_EQ(fs::status(root / "games/saved/Orvalen.json").permissions(), perms::owner_read | perms::owner_write);
  // Parents made on the way count too: "games" and "fresh" must be as private as the folders
  // inside them.
  for (const fs::path& dir : {root / "games", root / "games/saved", tmp.Path() / "fresh", tmp.Path() / "fresh/deeper"})
    EXPECT_EQ(fs::status(dir).permissions(), perms::owner_all) << dir;
}

// A kill during a save leaves its hidden temporary file; the next start removes the game's own and
// nothing else.
TEST_F(FileStorageTest, StaleTemporaryFilesOfOurWritesAreRemoved) {
  fs::create_directories(root / "games/saved");
  // The pattern is a leading dot, the target's name, ".tmp-" and six letters or digits.
  for (const char* stale : {".playerdata.dat.tmp-a1B2c3", "games/saved/.Orvalen.json.tmp-ZZ9x0q", ".preferences.json.tmp-000000"})
    test::WriteFile(root / stale, "half");
  // Near misses: "notes.tmp-a1B2c3" lacks the leading dot, ".hidden" lacks the suffix, and
  // ".x.tmp-short" has five characters after the dash instead of six.
  for (const char* kept : {"playerdata.dat", "notes.tmp-a1B2c3", ".hidden", ".x.tmp-short", "games/saved/Orvalen.json"})
    test::WriteFile(root / kept, "keep");
  fs::create_directories(tmp.Path() / "outside");
  test::WriteFile(tmp.Path() / "outside" / ".a.tmp-a1B2c3", "not ours to touch");
  fs::create_directory_symlink(tmp.Path() / "outside", root / "link");
  // Two in the root and one in games/saved, so the search goes into real subfolders. The matching
  // name behind the link is not counted.
  EXPECT_EQ(RemoveStaleTemporaryFiles(root), 3);
  for (const char* kept : {"playerdata.dat", "notes.tmp-a1B2c3", ".hidden", ".x.tmp-short", "games/saved/Orvalen.json"})
    EXPECT_TRUE(fs::exists(root / kept)) << kept;
  EXPECT_FALSE(fs::exists(root / ".playerdata.dat.tmp-a1B2c3"));
  EXPECT_TRUE(fs::exists(tmp.Path() / "outside" / ".a.tmp-a1B2c3")) << "links are not followed";
  EXPECT_EQ(RemoveStaleTemporaryFiles(root), 0);
}

TEST_F(FileStorageTest, KeepAsideMovesWhatStandsThereEvenAFolder) {
  ASSERT_TRUE(storage.WriteAllText("store/state.json", "old").ok());
  // One earlier copy is already set aside; the newer one takes its place, so a single
  // ".unreadable" file is kept per name.
  ASSERT_TRUE(storage.WriteAllText("store/state.json.unreadable", "older").ok());
  auto aside = storage.KeepAside("store/state.json");
  ASSERT_TRUE(aside.ok()) << aside.error();
  EXPECT_EQ(aside.value(), "store/state.json.unreadable");
  EXPECT_EQ(test::ReadFile(root / "store/state.json.unreadable"), "old");
  EXPECT_FALSE(storage.IsPresent("store/state.json"));
  // IsPresent answers for whatever stands at the path, Exists for files alone. Callers that want
  // to clear the way need the first.
  fs::create_directories(root / "store/state.json/inner");
  EXPECT_TRUE(storage.IsPresent("store/state.json"));
  EXPECT_FALSE(storage.Exists("store/state.json"));
  // The ".unreadable" name is held by a file at this point, and the system does not rename a
  // folder over a file, so the old copy has to go first.
  ASSERT_TRUE(storage.KeepAside("store/state.json").ok());
  EXPECT_TRUE(fs::is_directory(root / "store/state.json.unreadable/inner"));
  EXPECT_FALSE(storage.KeepAside("store/state.json").ok()) << "nothing left to move";
}

TEST_F(FileStorageTest, TargetThatIsAFolderIsNotReplaced) {
  fs::create_directories(root / "playerdata.dat");
  test::WriteFile(root / "playerdata.dat" / "inside", "keep");
  auto result = storage.WriteAllText("playerdata.dat", "new");
  ASSERT_FALSE(result.ok());
  // The system refuses to rename a file over a folder, so this write fails at its last step, with
  // the temporary file already written.
  EXPECT_NE(result.error().find("replace"), std::string::npos) << result.error();
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat" / "inside"), "keep");
  EXPECT_EQ(test::CountEntries(root), 1) << "temporary file left behind";
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Background writes: the caller does not wait for the disk, the writer takes every step in order,
// readers see what was written, failures are reported, and the storage's end waits for a write in flight.
TEST_F(FileStorageTest, BackgroundWritesReturnAtOnceAndAreDoneInOrder) {
  using Step = FileStorage::WriteStep;
  test::WriteFile(root / "playerdata.dat", "old content");
  std::promise<void> release;
  // The gate for the writer. Once released it stays open, so the CreateTemp steps of later writes
  // pass without waiting.
  std::shared_future<void> released = release.get_future().share();
  std::mutex stepsMutex;
  std::vector<Step> steps;
  // Runs on the writer's thread, hence the mutex around steps. The wait comes before the lock, and
  // false lets every step go ahead.
  storage.SetFaultHookForTesting([&](Step s) {
    if (s == Step::CreateTemp) released.wait();  // the disk is slow today
    std::lock_guard lock(stepsMutex);
    steps.push_back(s);
    return false;
  });
  storage.SetBackgroundWrites(true);
  ASSERT_TRUE(storage.isWritingInBackground());
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "first").ok()) << "answered while the write waits";
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "second").ok());
  ASSERT_TRUE(storage.WriteAllText("prefs.json", "{}").ok());
  // The writer is held at CreateTemp, so nothing has reached the disk, while the reads below are
  // answered from the pending writes.
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "old content");
  // Readers see what was written, without waiting for the disk.
  EXPECT_EQ(ToText(storage.ReadAllBytes("playerdata.dat").value()), "second");
  EXPECT_TRUE(storage.Exists("prefs.json"));
  EXPECT_TRUE(storage.IsPresent("prefs.json"));
  EXPECT_FALSE(fs::exists(root / "prefs.json"));
  // Must come before Flush, which would otherwise wait for a writer that is itself waiting for
  // this gate.
  release.set_value();
  EXPECT_TRUE(storage.Flush().ok());
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "second");
  EXPECT_EQ(test::ReadFile(root / "prefs.json"), "{}");
  storage.SetFaultHookForTesting(nullptr);
  // Each write took the steps of a write at once, one write after the other; "second" replaced
  // "first" while that one had not begun, or followed it.
  ASSERT_EQ(steps.size() % 5, 0u);
  // The cast needs WriteStep numbered 0 to 4 in the order the steps run. Two writes mixed together
  // would break the pattern.
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], static_cast<Step>(i % 5)) << i;
  EXPECT_EQ(test::CountEntries(root), 2) << "no temporary file left";
}

TEST_F(FileStorageTest, ABackgroundWriteThatFailsIsReportedAndKeepsTheOldFile) {
  test::WriteFile(root / "playerdata.dat", "old content");
  storage.SetBackgroundWrites(true);
  storage.SetFaultHookForTesting([](FileStorage::WriteStep s) { return s == FileStorage::WriteStep::Sync; });
  // Success here means the write was accepted; the outcome on disk comes from Flush.
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "new content that must not appear").ok());
  const Status flushed = storage.Flush();
  storage.SetFaultHookForTesting(nullptr);
  ASSERT_FALSE(flushed.ok());
  EXPECT_NE(flushed.error().find("playerdata.dat"), std::string::npos) << flushed.error();
  EXPECT_NE(flushed.error().find("flush"), std::string::npos) << flushed.error();
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "old content");
  EXPECT_EQ(test::CountEntries(root), 1);
  // A failure is handed out once, so after Flush returned it this list is empty and the next Flush
  // succeeds.
  EXPECT_TRUE(storage.TakeBackgroundFailures().empty()) << "Flush took it";
  EXPECT_TRUE(storage.Flush().ok());
  // A path that leaves the root is refused at once, as without background writes.
  EXPECT_FALSE(storage.WriteAllText("../outside", "x").ok());
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "new").ok());
  ASSERT_TRUE(storage.Flush().ok());
  storage.SetFaultHookForTesting([](FileStorage::WriteStep s) { return s == FileStorage::WriteStep::Rename; });
  ASSERT_TRUE(storage.WriteAllText("playerdata.dat", "newer, refused").ok());
  // The order matters: the hook has to stay in place until the pending write reaches Rename, or
  // the write would succeed and the check below would find the newer text.
  storage.SetBackgroundWrites(false);  // waits for it
  storage.SetFaultHookForTesting(nullptr);
  EXPECT_EQ(test::ReadFile(root / "playerdata.dat"), "new");
}

TEST_F(FileStorageTest, TheEndOfTheStorageWaitsForAWriteInFlight) {
  const fs::path other = tmp.Path() / "other";
  fs::create_directory(other);
  // The promise, its future and the thread are declared outside the block, because they are still
  // in use while the storage is being destroyed.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::thread later;
  {
    FileStorage quitting(other);
    quitting.SetFaultHookForTesting([&](FileStorage::WriteStep s) {
      if (s == FileStorage::WriteStep::Sync) released.wait();
      return false;
    });
    quitting.SetBackgroundWrites(true);
    ASSERT_TRUE(quitting.WriteAllText("playerdata.dat", "the last save").ok());
    // The release has to come from another thread, since this one is about to wait inside the
    // destructor. The 50 ms make it likely that the wait has begun; the result does not depend on
    // it.
    later = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release.set_value();
    });
  }  // the game quits here, with the save still waiting on the disk
  // Read before join on purpose: the destructor alone must have guaranteed that the file is
  // complete.
  EXPECT_EQ(test::ReadFile(other / "playerdata.dat"), "the last save");
  later.join();
}

}  // namespace
}  // namespace orv
