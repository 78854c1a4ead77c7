/*
 * Gives each test its own assets directory and an engine rooted there; member order creates the
 * directory before the engine and removes it after.
 */
#include "support/engine_fixture.h"

#include <atomic>
#include <fstream>
#include <random>

#include <unistd.h>

namespace orv::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  // The process id separates concurrent test programs, the counter directories within one, as in
  // orvalen-test-4711-0.
  path_ = std::filesystem::temp_directory_path() /
          ("orvalen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // An earlier run with the same process id may have left files here.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

EngineTest::EngineTest() {
  EngineOptions o;
  o.assetsRoot = assets_.path();
  o.echoLog = false;
  engine_ = std::make_unique<Engine>(o);
}

void EngineTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->RunFrame(kFrame);
}

void EngineTest::AddScene(const std::string& name, const std::string& json) {
  // Malformed JSON throws here, before the scene is set.
  engine_->sceneManager().SetSceneSource(name, nlohmann::json::parse(json));
}

}  // namespace orv::test
