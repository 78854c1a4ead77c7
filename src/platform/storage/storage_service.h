// StorageService: the engine system that holds what outlives a run and what a build is made with — the
// data directory's FileStorage, the Preferences kept in it, and the BuildSettings — so components reach
// them through engine().GetSystem<StorageService>(). Made once by the app (or a test) and owned by the Engine.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/result.h"
#include "platform/scene/engine_system.h"
#include "platform/storage/build_settings.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/preferences.h"

namespace orv {

class Log;

class StorageService : public EngineSystem {
 public:
  static constexpr const char* BuildSettingsFile = "settings/build.json";

  // `dataDir` is an existing directory (DataDirectory::Resolve of the --data-dir value); the build
  // settings are read from <assetsRoot>/settings/build.json. Fails when the settings cannot be read.
  // Preference warnings go to `log` when one is given; it must outlive the service.
  static Result<std::unique_ptr<StorageService>> Open(const std::filesystem::path& dataDir,
                                                      const std::filesystem::path& assetsRoot, Log* log = nullptr);
  StorageService(const std::filesystem::path& dataDir, BuildSettings settings, Log* log = nullptr);

  FileStorage& files() { return *files_; }
  Preferences& preferences() { return *preferences_; }
  const BuildSettings& buildSettings() const { return settings_; }
  const std::filesystem::path& dataDirectory() const { return files_->Root(); }
  // Background writes that failed are logged as "Error: <message>" at the end of the frame.
  void OnEndOfFrame() override;

 private:
  // Behind pointers so Preferences keeps a stable reference to its FileStorage.
  std::unique_ptr<FileStorage> files_;
  std::unique_ptr<Preferences> preferences_;
  BuildSettings settings_;
  Log* log_ = nullptr;
};

}  // namespace orv
