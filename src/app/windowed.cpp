#include "app/windowed.h"

#include "platform/storage/data_directory.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/frame_stats.h"
#include "app/game_runner.h"
#include "app/level_status.h"
#include "app/replay.h"
#include "app/service_settings.h"
#include "app/scene_name.h"
#include "app/web_hooks.h"
#include "platform/app/desktop_window.h"
#include "platform/audio/audio_system.h"
#include "platform/render/bitmap.h"
#include "platform/render/render_system.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/storage/state_file.h"
#include "platform/storage/storage_service.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// The window's size between runs, in the data folder.
constexpr const char* kWindowFile = "window.json";

void ReadWindowSize(Engine& engine, WindowOptions& window) {
  auto* storage = engine.GetSystem<StorageService>();
  if (!storage) return;
  FileStorage& files = storage->files();
  StateFileRead read = ReadStateFile(files, kWindowFile);
  // A damaged or unreadable file only costs the remembered size; it is kept aside before the window's
  // next save replaces it.
  if (read.kind == StateFileRead::Kind::Missing) return;
  if (read.kind != StateFileRead::Kind::Read) {
    engine.log().Warning((read.kind == StateFileRead::Kind::Held ? KeepStateAside(files, kWindowFile, "cannot be read")
                                                                 : read.message) +
                         "; using the default size");
    return;
  }
  const auto j = nlohmann::json::parse(ToText(read.bytes), nullptr, false);
  if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
      !j["height"].is_number_integer()) {
    engine.log().Warning(KeepStateAside(files, kWindowFile, "not a window size") + "; using the default size");
    return;
  }
  window.width = std::clamp(j["width"].get<int>(), 320, 16384);
  window.height = std::clamp(j["height"].get<int>(), 240, 16384);
}

// What a normal quit keeps: the preferences (the record saves itself after every change) and the size.
void SaveOnExit(Engine& engine, const DesktopWindow& window) {
  auto* storage = engine.GetSystem<StorageService>();
  if (!storage) return;
  if (Status s = storage->preferences().Save(); !s.ok()) engine.log().Error("preferences not saved on exit: " + s.error());
  const nlohmann::json j = {{"width", window.width()}, {"height", window.height()}};
  if (Status s = storage->files().WriteAllText(kWindowFile, j.dump()); !s.ok()) engine.log().Warning(s.error());
  // Every save given so far reaches the disk before the game ends.
  if (Status s = storage->files().Flush(); !s.ok()) engine.log().Error("Error: " + s.error());
}

}  // namespace

int RunWindowed(const AppOptions& o, std::ostream& out, std::ostream& err) noexcept {
  std::error_code ec;
  const fs::path assets = ResolveAssetsDir(o.assets);
  if (!fs::is_directory(assets, ec)) {
    err << "orvalen: assets folder not found: " << assets.string() << "\n";
    return 2;
  }
  if (o.scenario) {
    err << "orvalen: --scenario runs headless only (frames of exactly 1/60 s, no player at the keys): "
           "orvalen --headless --scenario " << *o.scenario << "\n";
    return 2;
  }
  std::optional<Replay> replay;
  if (o.replay) {
    auto r = LoadReplayForRun(o, assets);
    if (!r.ok()) {
      err << "orvalen: " << r.error() << "\n";
      return 2;
    }
    replay = std::move(r.value());
  }
  if (o.scene) {
    if (auto e = CheckSceneName(*o.scene); !e.empty()) {
      err << "orvalen: --scene: " << e << "\n";
      return 2;
    }
    if (!fs::is_regular_file(assets / SceneManager::SceneFile(*o.scene), ec)) {
      err << "orvalen: --scene " << *o.scene << ": no scene file " << SceneManager::SceneFile(*o.scene) << " in "
          << assets.string() << "\n";
      return 2;
    }
  }
  auto data = DataDirectory::Resolve(o.dataDir);
  if (!data.ok()) {
    err << "orvalen: " << data.error() << "\n";
    return 2;
  }

  RunnerOptions ro;
  ro.assetsRoot = assets;
  ro.dataDir = data.value().Path();
  if (o.seed) ro.seed = *o.seed;
  if (replay) ro.seed = replay->seed;
  ro.offline = o.offline;
  GameRunner runner(ro);
  if (auto e = ApplyServiceOptions(runner.engine(), o.services); !e.empty()) {
    err << "orvalen: " << e << "\n";
    return 2;
  }
  Engine& engine = runner.engine();
  // Saves are written to disk off the main thread, so one costs a frame next to nothing; reads wait
  // for them and the end of the run waits for the last (headless runs write at once).
  if (auto* storage = engine.GetSystem<StorageService>()) storage->files().SetBackgroundWrites(true);

  WindowOptions wo;
  ReadWindowSize(engine, wo);
  if (o.size) std::tie(wo.width, wo.height) = *o.size;
  auto window = DesktopWindow::Open(wo);
  if (!window.ok()) {
    err << "orvalen: no display to open a window on (" << window.error()
        << "); run without one: orvalen --headless [--scene NAME] [--frames N] [--screenshot FILE --at FRAME]\n";
    return 1;
  }
  auto renderer = Renderer::CreateForWindow(window.value()->nativeHandle(), /*vsync=*/true);
  if (!renderer.ok()) {
    err << "orvalen: " << renderer.error() << "\n";
    return 1;
  }
  auto* render = engine.GetSystem<RenderSystem>();
  if (render) render->UseRenderer(renderer.value().get());
  if (auto* audio = engine.GetSystem<AudioSystem>()) {
    audio->OpenSoundCard();
    // Clips rendered once are kept in the user's cache folder (ORVALEN_CLIP_CACHE=off: never).
    const char* cache = std::getenv("ORVALEN_CLIP_CACHE");
    if (!cache || std::string_view(cache) != "off") audio->UseClipCache(ClipCache::DefaultFolder());
  }

  std::string scene;
  if (replay) {
    scene = replay->scene;
  } else if (o.scene) {
    scene = *o.scene;
  } else {
    auto start = runner.StartSceneName();
    if (!start.ok()) {
      err << "orvalen: " << start.error() << "\n";
      return 1;
    }
    scene = start.value();
  }
  if (Status s = runner.Load(scene); !s.ok()) {
    err << "orvalen: " << s.error() << "\n";
    return 1;
  }

  Renderer& screen = *renderer.value();
  FrameStats stats;
  SetWebHookTarget(&engine, window.value().get());
  const auto started = std::chrono::steady_clock::now();
  bool keeping = false;
  int frame = 0;
  WindowLoopOptions loop;
  if (replay) {
    // The recorded run plays as it was made: frames of 1/60 s paced to real time, its own presses only.
    loop.fixedFrameSeconds = GameRunner::kFrameSeconds;
    window.value()->SetPlayerControls(false);
    out << "orvalen: replaying " << *o.replay << " (" << replay->scene << ", " << replay->frames
        << " frames); the controls are yours when it ends\n";
  }
  // The scene each frame shows, when it draws one.
  std::string drawnScene;
  bool drawing = false;
  loop.beforeFrame = [&] {
    if (o.frameStats) stats.FrameBegins();
    // A minimised or hidden window draws nothing. Nor does the start scene's frame: it only sets
    // things up and loads the menu at its end, so the first frame a player sees is the menu, not black.
    const Scene* active = engine.sceneManager().GetActiveScene();
    drawnScene = active ? active->name() : std::string();
    const bool setUp = frame == 0 && !o.scene && !replay && drawnScene == scene;
    drawing = window.value()->IsShown() && !setUp;
    if (render) render->UseRenderer(drawing ? &screen : nullptr);
    engine.screen() = {screen.Width(), screen.Height()};
    ++frame;
    if (replay) {
      if (frame <= replay->frames) replay->PressFor(frame, engine.input());
      if (frame == replay->frames + 1) window.value()->SetPlayerControls(true);
    }
    // SIGTERM, SIGINT or SIGHUP: leave as the game's own quit does, after this frame.
    if (gStopRequested) engine.RequestQuit();
    if (!o.quitAfter) return;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (keeping) {
      engine.RequestQuit();  // the frame that was kept is the last one
    } else if (elapsed >= *o.quitAfter) {
      keeping = true;
      if (o.windowScreenshot) screen.KeepNextFrame();
      else engine.RequestQuit();
    }
  };
  loop.afterFrame = [&] {
    if (o.frameStats && drawing) stats.FramePresented(drawnScene, out);
  };
  if (screen.IsComposed()) {
    loop.holdPresents = [&](std::function<void()> beforePresent) {
      screen.SetBeforePresent([&, beforePresent] {
        if (o.frameStats) stats.FrameWorkDone();
        beforePresent();
      });
    };
  }
  const int status = RunWindowLoop(engine, *window.value(), loop);
  screen.SetBeforePresent(nullptr);
  if (o.frameStats) stats.Print(out);
  SetWebHookTarget(nullptr, nullptr);
  if (render) render->UseRenderer(nullptr);
  SaveOnExit(engine, *window.value());
  PrintLevelStatus(engine, out);
  if (o.windowScreenshot) {
    const Bitmap* kept = screen.keptFrame();
    const std::string e = kept ? kept->SavePng(*o.windowScreenshot) : *o.windowScreenshot + ": no frame was kept";
    if (!e.empty()) {
      err << "orvalen: --window-screenshot " << e << "\n";
      return 1;
    }
    // How many colours it holds, so a script can tell a drawn frame from a blank one.
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i + 3 < kept->rgba.size() && colours.size() < 4096; i += 4 * 7)
      colours.insert(kept->rgba[i] | kept->rgba[i + 1] << 8 | kept->rgba[i + 2] << 16);
    out << "orvalen: window screenshot saved to " << *o.windowScreenshot << " (" << kept->width << "x"
        << kept->height << ", " << colours.size() << " colours)\n";
  }
  return status;
}

}  // namespace orv
