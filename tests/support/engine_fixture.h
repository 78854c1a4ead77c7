// A headless engine for tests: an assets folder of its own (a temporary directory, filled by the test),
// the log kept quiet, and helpers to run frames of exactly 1/60 s.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/scene/engine.h"
#include "platform/scene/scene_manager.h"

namespace orv::test {

inline constexpr double kFrame = 1.0 / 60.0;

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  // Writes a file below the directory, making folders as needed.
  void Write(const std::string& relative, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  // Runs n headless frames.
  void Frames(int n);
  // Makes a scene available by name from JSON text.
  void AddScene(const std::string& name, const std::string& json);
  void WriteAsset(const std::string& relative, const std::string& text) { assets_.Write(relative, text); }

  TempDir assets_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace orv::test
