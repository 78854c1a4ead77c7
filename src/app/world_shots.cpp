/*
 * Plays recorded runs off-screen and takes pictures from them, either to join into one contact
 * sheet or to measure how well pits stand out from the ground. Both commands step a Playback frame
 * by frame and ask for pixels only where a picture is wanted. For pits, the course is first
 * scanned with rays, then each gap is pictured as the hero comes near, and two world areas are
 * turned into pixel boxes whose lightness is compared. Failures go to the error stream and make
 * the exit status 1.
 */
#include "app/world_shots.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <unistd.h>

#include "app/game_runner.h"
#include "app/replay.h"
#include "app/screenshot.h"
#include "game/level/game_play_manager.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera_view.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/engine.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

constexpr uint32_t kGroundMask = 1u << 11;  // the layer of the level's ground pieces
constexpr float kScanStep = 0.05f;          // how finely the course is searched for gaps
constexpr int kSheetMargin = 8;             // pixels of dark between the frames of a contact sheet
constexpr Rgba8 kSheetBackground{11, 11, 16, 255};

// Undoes the sRGB curve: a byte becomes linear light from 0 to 1. Light can only be averaged or
// weighted in this form.
double Linear(std::uint8_t c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// CIE L* from relative luminance, 0 for black to 100 for white. Luminance 0.18 has a cube root of
// about 0.565, so L* is about 49.5; the straight branch near black makes 0 give exactly 0.
double LightnessOf(double luminance) {
  const double f = luminance > 216.0 / 24389.0 ? std::cbrt(luminance) : (24389.0 / 27.0 * luminance + 16) / 116;
  return 116 * f - 16;
}

// A world's replay played in a runner of its own, in a scratch data folder (levels save as they run).
class Playback {
 public:
  // Null, with the reason on `err`, when the replay cannot be read or its scene does not load.
  static std::unique_ptr<Playback> Open(const fs::path& assets, const std::string& world, std::ostream& err) {
    auto replay = LoadReplay(assets / "replays" / (world + ".json"));
    if (!replay.ok()) {
      err << "orvalen: " << replay.error() << "\n";
      return nullptr;
    }
    // The constructor cannot return a failure, so it reports the reason itself and leaves runner_
    // null, which is checked here.
    auto play = std::make_unique<Playback>(assets, world, std::move(replay.value()), err);
    if (!play->runner_) return nullptr;
    return play;
  }

  // The process id and the world in the folder's name keep runs at the same time from sharing
  // saves. The frame count is copied out first, because the replay is moved into the runner at the
  // end.
  Playback(const fs::path& assets, const std::string& world, Replay replay, std::ostream& err)
      : data_(fs::temp_directory_path() / ("orvalen-shots-" + std::to_string(::getpid()) + "-" + world)),
        frames_(replay.frames) {
    std::error_code ec;
    fs::create_directories(data_, ec);
    runner_ = std::make_unique<GameRunner>(ToolRunOptions(assets, data_, replay.seed));
    if (auto s = runner_->Load(replay.scene); !s.ok()) {
      err << "orvalen: " << world << ": " << s.error() << "\n";
      runner_.reset();
      return;
    }
    runner_->SetReplay(std::move(replay));
  }
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;
  ~Playback() {
    // The runner goes before its data folder is removed. Left to the member destructors, it would
    // still be alive while its files are deleted.
    runner_.reset();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }

  bool done() const { return runner_->framesRun() >= frames_; }
  Engine& engine() { return runner_->engine(); }
  int frame() const { return runner_->framesRun(); }

  // Runs the next frame; with `picture`, draws it off-screen and answers its pixels.
  Result<Bitmap> Step(bool picture) {
    // The off-screen picture has to be prepared before the frame runs and read after it. When
    // preparing fails the frame still runs, and only then is the failure answered, so the replay
    // advances by one frame on each call.
    std::optional<Status> prepared;
    if (picture) prepared = PrepareScreenshot(engine());
    runner_->RunFrame();
    if (!picture) return Result<Bitmap>::Ok(Bitmap());
    if (!prepared->ok()) return Result<Bitmap>::Fail(prepared->error());
    auto* render = engine().GetSystem<RenderSystem>();
    Renderer* drawn = render ? render->lastRenderer() : nullptr;
    if (!drawn || !drawn->IsOffscreen()) return Result<Bitmap>::Fail("no frame was drawn");
    return Result<Bitmap>::Ok(drawn->ReadPixels());
  }

  // Null while there is no play manager or it has no hero; callers must look it up again after
  // each step instead of keeping it.
  GameObject* hero() {
    GamePlayManager* manager = GamePlayManager::Instance.get();
    return manager ? manager->hero.get() : nullptr;
  }
  int progress() {
    GamePlayManager* manager = GamePlayManager::Instance.get();
    return manager ? manager->progress : 0;
  }

 private:
  fs::path data_;
  int frames_ = 0;
  std::unique_ptr<GameRunner> runner_;
};

std::vector<std::string> ReplayedWorlds(const fs::path& assets) {
  std::vector<std::string> worlds;
  std::error_code ec;
  // A name with a second dot is passed over: forest.json is taken, forest.old.json is not, since
  // its stem still has an extension.
  for (const auto& e : fs::directory_iterator(assets / "replays", ec))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().stem().extension().empty())
      worlds.push_back(e.path().stem().string());
  std::sort(worlds.begin(), worlds.end());
  return worlds;
}

// The ray starts at height 20 and reaches down to -20, so ground outside that range counts as
// missing. NaN stands for no ground, as any real number could be a height.
float GroundTop(const PhysicsWorld& physics, float x) {
  auto hit = physics.Raycast({x, 20}, {0, -1}, 40, kGroundMask);
  return hit ? hit->point.y : std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

// Walks from left to right, remembering the last point with ground. With ground at 10.00, none
// from 10.05 and ground again at 12.00, the pit runs from 10.00 to 12.00. Missing ground before
// the first ground found is no pit, and a gap still open at the end of the range is not reported.
std::vector<Pit> FindPits(const PhysicsWorld& physics, float from, float to) {
  std::vector<Pit> pits;
  float lastX = from, lastTop = std::numeric_limits<float>::quiet_NaN();
  std::optional<Pit> open;
  const int steps = static_cast<int>((to - from) / kScanStep);
  for (int i = 0; i <= steps; ++i) {
    // Computed from the index and not by adding the step each time, so rounding errors do not
    // build up along a long course.
    const float x = from + i * kScanStep;
    const float top = GroundTop(physics, x);
    if (std::isnan(top)) {
      // The last value is where the ground before this pit begins: the end of the pit before it,
      // or the start of the scan. The measuring area uses it to stay on this side's ground.
      if (!open && !std::isnan(lastTop)) open = Pit{lastX, 0, lastTop, 0, pits.empty() ? from : pits.back().end};
    } else {
      if (open) {
        open->end = x;
        open->farTop = top;
        pits.push_back(*open);
        open.reset();
      }
      lastX = x;
      lastTop = top;
    }
  }
  return pits;
}

namespace {

// A world rectangle as the pixels it covers on the frame (top-left origin, clipped to the frame).
Rect PixelBox(const CameraView& view, const Rect& world, const Bitmap& frame) {
  const Vec2 a = view.WorldToScreen({world.x, world.y + world.height});
  const Vec2 b = view.WorldToScreen({world.x + world.width, world.y});
  const float x0 = std::clamp(std::round(a.x), 0.0f, static_cast<float>(frame.width));
  const float y0 = std::clamp(std::round(a.y), 0.0f, static_cast<float>(frame.height));
  const float x1 = std::clamp(std::round(b.x), 0.0f, static_cast<float>(frame.width));
  const float y1 = std::clamp(std::round(b.y), 0.0f, static_cast<float>(frame.height));
  // An area wholly off the frame, or one with a negative width, ends as an empty box, for which
  // MeanLightness answers NaN.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Outline(Bitmap& frame, const Rect& box, Rgba8 color) {
  const int x0 = static_cast<int>(box.x), y0 = static_cast<int>(box.y);
  const int x1 = x0 + static_cast<int>(box.width) - 1, y1 = y0 + static_cast<int>(box.height) - 1;
  for (int x = x0; x <= x1; ++x) {
    frame.Set(x, y0, color);
    frame.Set(x, y1, color);
  }
  for (int y = y0; y <= y1; ++y) {
    frame.Set(x0, y, color);
    frame.Set(x1, y, color);
  }
}

}  // namespace

// Averages linear light first and converts to L* once at the end. For a box half black and half
// white the mean luminance is 0.5 and the answer about 76, where averaging the two lightness
// values would give 50. A box without pixels gives NaN.
double MeanLightness(const Bitmap& frame, const Rect& box) {
  const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
  const int x1 = std::min(frame.width, static_cast<int>(box.x + box.width));
  const int y1 = std::min(frame.height, static_cast<int>(box.y + box.height));
  double sum = 0;
  long count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgba8 p = frame.At(x, y);
      sum += 0.2126 * Linear(p.r) + 0.7152 * Linear(p.g) + 0.0722 * Linear(p.b);
      ++count;
    }
  return count ? LightnessOf(sum / count) : std::numeric_limits<double>::quiet_NaN();
}

// The first frame sets the size for all, so the others must be at least as large. Three frames of
// 1920x1080 shrunk by 4 become 480x270 each, on a sheet 3 * 480 + 2 * 8 = 1456 wide. Rows and
// columns left over by the division are dropped.
Bitmap ContactSheet(const std::vector<Bitmap>& frames, int shrink) {
  if (frames.empty() || shrink < 1) return {};
  const int w = frames[0].width / shrink, h = frames[0].height / shrink;
  const int count = static_cast<int>(frames.size());
  Bitmap sheet(count * w + (count - 1) * kSheetMargin, h);
  for (int y = 0; y < sheet.height; ++y)
    for (int x = 0; x < sheet.width; ++x) sheet.Set(x, y, kSheetBackground);
  const int area = shrink * shrink;
  for (int i = 0; i < count; ++i) {
    const Bitmap& f = frames[i];
    const int left = i * (w + kSheetMargin);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int r = 0, g = 0, b = 0;
        for (int dy = 0; dy < shrink; ++dy)
          for (int dx = 0; dx < shrink; ++dx) {
            const Rgba8 p = f.At(x * shrink + dx, y * shrink + dy);
            r += p.r;
            g += p.g;
            b += p.b;
          }
        // Adding half the area rounds to the nearest value instead of down: with shrink 2, a sum
        // of 10 over 4 pixels gives (10 + 2) / 4 = 3.
        sheet.Set(left + x, y, {static_cast<std::uint8_t>((r + area / 2) / area),
                                static_cast<std::uint8_t>((g + area / 2) / area),
                                static_cast<std::uint8_t>((b + area / 2) / area), 255});
      }
  }
  return sheet;
}

// For a pit from 10 to 12 with tops 2 and 1.5 and ground from 0, the ground area spans x 7.5 to
// 9.7 and y 0.8 to 1.85, the mouth x 10.3 to 11.7 and y 0.3 to 1.35. The lower top is used for the
// mouth so its band lies below both edges. A pit narrower than 0.6 gets a negative mouth width,
// which PixelBox turns into an empty box.
PitAreas PitMeasureAreas(const Pit& pit) {
  constexpr float kBandTop = 0.15f, kBandBottom = 1.2f;  // below the top: under the lit rim, above the view's foot
  constexpr float kEdgeClear = 0.3f;  // what stands right at an edge (stones, roots, the rim's turn) is left out
  constexpr float kGroundLength = 2.5f, kMouthLength = 4.0f;
  const float groundFrom = std::max(pit.start - kGroundLength, pit.groundFrom + kEdgeClear);
  const float mouthTo = std::min(pit.end - kEdgeClear, pit.start + kMouthLength);
  const float low = std::min(pit.nearTop, pit.farTop);
  PitAreas areas;
  areas.ground = {groundFrom, pit.nearTop - kBandBottom, pit.start - kEdgeClear - groundFrom, kBandBottom - kBandTop};
  areas.mouth = {pit.start + kEdgeClear, low - kBandBottom, mouthTo - pit.start - kEdgeClear, kBandBottom - kBandTop};
  return areas;
}

int RunContactSheet(const fs::path& assets, const std::string& world, const fs::path& file, std::ostream& out,
                    std::ostream& err) {
  // One playback serves all the marks, so the run only goes forward and each mark carries on from
  // the frame of the one before.
  auto play = Playback::Open(assets, world, err);
  if (!play) return 1;
  std::vector<Bitmap> frames;
  std::vector<int> at;
  for (int percent : kSheetPercents) {
    // The frame after the one whose progress first reached the mark is drawn.
    while (!play->done() && play->progress() < percent) (void)play->Step(false);
    if (play->done()) {
      err << "orvalen: contact-sheet " << world << ": the replay ended at " << play->progress() << "%, before "
          << percent << "%\n";
      return 1;
    }
    auto frame = play->Step(true);
    if (!frame.ok()) {
      err << "orvalen: contact-sheet " << world << ": " << frame.error() << "\n";
      return 1;
    }
    frames.push_back(std::move(frame.value()));
    at.push_back(play->frame());
  }
  if (std::string e = ContactSheet(frames, kSheetShrink).SavePng(file.string()); !e.empty()) {
    err << "orvalen: contact-sheet: " << e << "\n";
    return 1;
  }
  out << "contact-sheet " << world << ": frames";
  for (size_t i = 0; i < at.size(); ++i) out << " " << at[i] << " (" << kSheetPercents[i] << "%)";
  out << " -> " << file.string() << "\n";
  return 0;
}

int RunPitContrast(const fs::path& assets, const std::vector<std::string>& named, const std::optional<fs::path>& shots,
                   std::ostream& out, std::ostream& err) {
  const std::vector<std::string> worlds = named.empty() ? ReplayedWorlds(assets) : named;
  if (worlds.empty()) {
    err << "orvalen: pit-contrast: no replays in " << (assets / "replays").string() << "\n";
    return 1;
  }
  if (shots) {
    std::error_code ec;
    fs::create_directories(*shots, ec);
  }
  int measured = 0, low = 0, failed = 0;
  for (const std::string& world : worlds) {
    auto play = Playback::Open(assets, world, err);
    // A world that fails is counted and the next one is still measured; the count makes the exit
    // status 1 at the end.
    if (!play) {
      ++failed;
      continue;
    }
    // a few frames, so the hero is spawned and the physics world has taken its steps
    for (int i = 0; i < 3; ++i) (void)play->Step(false);
    GameObject* spawn = play->engine().Find("HeroSpawnPoint");
    GameObject* goal = play->engine().Find("Goal");
    auto* physics = play->engine().GetSystem<PhysicsWorld>();
    if (!spawn || !goal || !physics) {
      err << "orvalen: pit-contrast: " << world << " has no HeroSpawnPoint, Goal or physics world\n";
      ++failed;
      continue;
    }
    const std::vector<Pit> pits =
        FindPits(*physics, spawn->transform().position().x, goal->transform().position().x);
    double least = std::numeric_limits<double>::infinity();
    int worldLow = 0, seen = 0;
    size_t next = 0;
    while (next < pits.size() && !play->done()) {
      GameObject* hero = play->hero();
      // Without a hero the position is far to the left, so no pit is skipped or pictured and the
      // replay just steps on.
      const float heroX = hero ? hero->transform().position().x : -1e9f;
      if (heroX > pits[next].start) {  // passed without being measured (the hero was somewhere else)
        ++next;
        continue;
      }
      // Only the stretch from kPitAhead before the edge up to the edge is drawn. The first picture
      // taken there settles the pit, and next moves on to the following one.
      const bool picture = heroX >= pits[next].start - kPitAhead;
      auto frame = play->Step(picture);
      if (!picture) continue;
      if (!frame.ok()) {
        err << "orvalen: pit-contrast: " << world << ": " << frame.error() << "\n";
        ++failed;
        break;
      }
      // Read after the step, so the view matches the frame just drawn and the areas land on the
      // right pixels.
      Camera* camera = Camera::Main(play->engine());
      Bitmap& pixels = frame.value();
      const CameraView view(camera ? camera->transform().position().xy() : Vec2{}, pixels.width, pixels.height);
      const Pit& pit = pits[next];
      const PitAreas areas = PitMeasureAreas(pit);
      const Rect groundBox = PixelBox(view, areas.ground, pixels), mouthBox = PixelBox(view, areas.mouth, pixels);
      const double ground = MeanLightness(pixels, groundBox), mouth = MeanLightness(pixels, mouthBox);
      // The sign does not matter: a pit may be lighter or darker than the ground. If either box
      // was empty the contrast is NaN, the comparison below is false and the pit counts as too
      // low.
      const double contrast = std::abs(mouth - ground);
      const bool reads = contrast >= kMinPitContrast;
      char line[200];
      std::snprintf(line, sizeof line, "%-10s pit %6.1f..%-6.1f frame %5d  ground L* %5.1f  pit L* %5.1f  contrast %5.1f%s",
                    world.c_str(), pit.start, pit.end, play->frame(), ground, mouth, contrast,
                    reads ? "" : "  TOO LOW");
      out << line << "\n";
      if (shots) {
        // The outlines are drawn after the lightness was measured, or their colours would enter
        // the result.
        Outline(pixels, groundBox, {0, 255, 255, 255});
        Outline(pixels, mouthBox, {255, 0, 255, 255});
        const fs::path file = *shots / (world + "-pit-" + std::to_string(seen + 1) + ".png");
        if (std::string e = pixels.SavePng(file.string()); !e.empty()) err << "orvalen: pit-contrast: " << e << "\n";
      }
      least = std::min(least, contrast);
      worldLow += !reads;
      ++seen;
      ++next;
    }
    if (seen == 0) {
      err << "orvalen: pit-contrast: " << world << ": the replay passes no pit\n";
      ++failed;
      continue;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s: %d pits, least contrast %.1f, %d below %.0f", world.c_str(), seen, least,
                  worldLow, kMinPitContrast);
    out << line << "\n";
    measured += seen;
    low += worldLow;
  }
  // The number of worlds is that of the worlds asked for, failed ones included; the pits are only
  // those measured.
  out << "pit-contrast: " << worlds.size() << " worlds, " << measured << " pits measured, " << low
      << " below a contrast of " << kMinPitContrast << " L*" << (failed ? ", " + std::to_string(failed) + " failed" : "")
      << "\n";
  return low || failed ? 1 : 0;
}

}  // namespace orv
