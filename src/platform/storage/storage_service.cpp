/*
 * Opens the game's storage in a fixed order: the data directory is checked, the build settings are
 * read, leftover temporary files are removed, and only then is the service built. Building it
 * loads the preferences through the file storage made just before them. From then on its recurring
 * work is to log failed background writes at the end of a frame.
 */
#include "platform/storage/storage_service.h"

#include <string>

#include "platform/core/log.h"

namespace orv {

Result<std::unique_ptr<StorageService>> StorageService::Open(const std::filesystem::path& dataDir,
                                                             const std::filesystem::path& assetsRoot, Log* log) {
  using R = Result<std::unique_ptr<StorageService>>;
  std::error_code ec;
  if (!std::filesystem::is_directory(dataDir, ec)) return R::Fail(dataDir.string() + ": not a directory");
  auto settings = BuildSettings::Load(assetsRoot / BuildSettingsFile);
  if (!settings) return R::Fail(settings.error());
  // Before anything of this run writes: what a kill left half-written is the game's own litter.
  if (const int removed = RemoveStaleTemporaryFiles(dataDir); removed > 0 && log)
    log->Info("Storage: removed " + std::to_string(removed) + " temporary file" + (removed == 1 ? "" : "s") +
              " left by an interrupted save");
  return R::Ok(std::make_unique<StorageService>(dataDir, std::move(settings).value(), log));
}

// Members are built in the order the class declares them, so `files_` must stay declared ahead of
// `preferences_`, whose constructor already reads through it.
StorageService::StorageService(const std::filesystem::path& dataDir, BuildSettings settings, Log* log)
    : files_(std::make_unique<FileStorage>(dataDir)),
      preferences_(std::make_unique<Preferences>(*files_, log)),
      settings_(std::move(settings)),
      log_(log) {}

void StorageService::OnEndOfFrame() {
  if (!files_->isWritingInBackground()) return;
  for (const std::string& failure : files_->TakeBackgroundFailures())
    if (log_) log_->Error("Error: " + failure);
}

}  // namespace orv
