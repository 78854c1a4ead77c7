// What `orvalen analyze` prints and draws: the table of obstacles and windows, the faults against the
// limit, and the chart of the windows along the level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/analyze.h"
#include "app/replay.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// The text is cut to what the 512-byte buffer holds, at most 511 characters and the terminator.
// The values go through C varargs, so a std::string has to be passed as c_str(), and each value's
// type has to match its conversion (a size() needs %zu).
std::string Format(const char* format, auto... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// The frames are joined with "+": a jump pressed at 289 and again at 301 reads "jump 289+301".
std::string PressesText(const Answer& a) {
  std::string text = a.isAction ? "action " : "jump ";
  for (size_t i = 0; i < a.presses.size(); ++i) text += (i ? "+" : "") + std::to_string(a.presses[i]);
  return text;
}

// "frames 289-318 (x 40.1-44.6)"; an end the scan reached is marked, the window is longer there.
std::string WindowText(const Answer& a) {
  // This test comes first because an answer can hold a window and still not be needed; the window
  // is then left out. Below, only earliest is tested before both ends are read, so earliest and
  // latest must be set together.
  if (a.withoutPress) return "no press needed";
  if (!a.earliest) return "CANNOT BE PASSED";
  return Format("frames %s%d-%d%s (x %.1f-%.1f)", a.openBefore ? "<=" : "", *a.earliest, *a.latest,
                a.openAfter ? "+" : "", a.earliestX, a.latestX);
}

// Rounded to whole milliseconds: 5 frames are 83.3 ms and read "83", 30 frames read "500". A "+"
// means at least one end of the scan was reached, so the number is a lower bound. "-" stands both
// for no press needed and for no frame that passes.
std::string MsText(const Answer& a) {
  if (a.withoutPress || !a.earliest) return "-";
  return Format("%d%s", static_cast<int>(std::lround(a.Ms())), a.openBefore || a.openAfter ? "+" : "");
}

}  // namespace

// Prints one row an obstacle, in the order met. An answer shared by several obstacles shows its
// window only in the first of their rows, and the later rows point back to it by number. The
// column widths in the heading and in the three row formats have to be changed together.
void PrintAnalysis(const LevelAnalysis& analysis, double limitMs, std::ostream& out) {
  out << Format("%s: %zu obstacles on the replay's path, %zu answers, %d presses tried\n", analysis.world.c_str(),
                analysis.obstacles.size(), analysis.answers.size(), analysis.framesTried);
  out << Format("  %-3s %-24s %-11s %-13s %-20s %-38s %6s %7s\n", "#", "obstacle", "kind", "x", "answer (frames)",
                "window of the first press", "frames", "ms");
  // Indexed by answer: the row that showed its window. 0 can mean "not shown yet" because row is
  // raised before use, so the first row is 1.
  std::vector<int> firstRow(analysis.answers.size(), 0);
  int row = 0;
  for (const Obstacle& o : analysis.obstacles) {
    ++row;
    const std::string where = Format("%.1f-%.1f", o.x0, o.x1);
    // This has to come before the casts to size_t below, which would turn -1 into a huge index.
    if (o.answer < 0) {
      out << Format("  %-3d %-24s %-11s %-13s %-20s %s\n", row, o.name.c_str(), ObstacleKindName(o.kind), where.c_str(),
                    "-", "passed with no press");
      continue;
    }
    const Answer& a = analysis.answers[static_cast<size_t>(o.answer)];
    // A reference, so that setting first further down marks the answer as shown for the rows still
    // to come.
    int& first = firstRow[static_cast<size_t>(o.answer)];
    if (first) {
      out << Format("  %-3d %-24s %-11s %-13s %-20s (the answer of #%d)\n", row, o.name.c_str(), ObstacleKindName(o.kind),
                    where.c_str(), PressesText(a).c_str(), first);
      continue;
    }
    first = row;
    // The string made by to_string lives until the end of this whole statement, so its c_str() is
    // still valid while Format runs.
    out << Format("  %-3d %-24s %-11s %-13s %-20s %-38s %6s %7s\n", row, o.name.c_str(), ObstacleKindName(o.kind),
                  where.c_str(), PressesText(a).c_str(), WindowText(a).c_str(),
                  a.earliest && !a.withoutPress ? std::to_string(a.Frames()).c_str() : "-", MsText(a).c_str());
  }
  const int tightest = analysis.Tightest();
  if (tightest < 0) {
    out << "tightest: no obstacle needs a press\n";
  } else {
    const Answer& a = analysis.answers[static_cast<size_t>(tightest)];
    std::string what;
    // The first match is the obstacle whose row carries the window, since the table walks the same
    // list in the same order.
    for (const Obstacle& o : analysis.obstacles)
      if (o.answer == tightest) {
        what = Format("%s at x %.1f", o.name.c_str(), o.x0);
        break;
      }
    out << Format("tightest: %s (%s): %s, %d frames, %s ms (limit %.0f ms)\n", what.c_str(), PressesText(a).c_str(),
                  WindowText(a).c_str(), a.Frames(), MsText(a).c_str(), limitMs);
  }
}

// Gives at most one fault an answer, named after the first obstacle it answers, so two obstacles
// cleared by one jump are not reported twice. Obstacles passed with no press are never faults. The
// comparison is strict: with a limit of 100 ms, 6 frames (100 ms) pass and 5 frames (83 ms) do
// not.
std::vector<std::string> AnalysisFaults(const LevelAnalysis& analysis, double limitMs) {
  std::vector<std::string> faults;
  std::vector<bool> told(analysis.answers.size(), false);
  for (const Obstacle& o : analysis.obstacles) {
    if (o.answer < 0 || told[static_cast<size_t>(o.answer)]) continue;
    const Answer& a = analysis.answers[static_cast<size_t>(o.answer)];
    if (a.withoutPress) continue;
    told[static_cast<size_t>(o.answer)] = true;
    const std::string what = Format("%s: %s at x %.1f (%s)", analysis.world.c_str(), o.name.c_str(), o.x0, PressesText(a).c_str());
    // Tested before the limit, since an empty window has 0 frames and would otherwise be reported
    // as merely too short.
    if (!a.earliest)
      faults.push_back(what + ": no press in frames " + std::to_string(a.scanFrom) + "-" + std::to_string(a.scanTo) +
                       " gets the hero past, not even the replay's own");
    else if (a.Ms() < limitMs)
      faults.push_back(what + Format(": a window of %d frames (%.0f ms), under the limit of %.0f ms", a.Frames(), a.Ms(), limitMs));
  }
  return faults;
}

// Draws into an offscreen image and saves it. Failing to make the renderer, load the font or save
// the PNG comes back as a failed Status. The bars follow the same rules as the table and the
// faults: one an answer, and red when under the limit.
Status WriteAnalysisChart(const LevelAnalysis& analysis, double limitMs, const fs::path& assetsRoot, const fs::path& file) {
  constexpr int kWidth = 1600, kHeight = 600;
  constexpr float kLeft = 90, kRight = 30, kTop = 70, kBottom = 70;
  auto made = Renderer::CreateOffscreen(kWidth, kHeight);
  if (!made.ok()) return Status::Fail(made.error());
  auto font = Font::LoadDejaVu(false, assetsRoot.string());
  if (!font.ok()) return Status::Fail(font.error());
  Renderer& r = *made.value();
  const Font& f = *font.value();
  const Color ink{0.86f, 0.88f, 0.93f, 1}, faint{0.30f, 0.33f, 0.42f, 1}, warn{0.95f, 0.35f, 0.30f, 1};
  const float plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  // The scale: up to the widest window shown, at least a second.
  double topMs = 1000;
  for (const Answer& a : analysis.answers)
    if (a.earliest && !a.withoutPress) topMs = std::max(topMs, a.Ms());
  // Rounded up to a multiple of 250 so that the top grid line falls on the edge of the plot: a
  // widest window of 70 frames (1167 ms) gives a scale of 1250.
  topMs = std::ceil(topMs / 250) * 250;
  // At least 1, so that xOf never divides by zero or by a negative length when the goal is not to
  // the right of the start.
  const float length = std::max(1.0f, analysis.goalX - analysis.startX);
  // The plot is 1480 pixels wide, so a point halfway to the goal lands at 90 + 740 = 830. Anything
  // before the start or beyond the goal is held at the edge of the plot.
  auto xOf = [&](float worldX) { return kLeft + std::clamp((worldX - analysis.startX) / length, 0.0f, 1.0f) * plotW; };
  // Screen y grows downwards: 0 ms is the bottom edge at 530 and topMs the top edge at 70. On a
  // scale of 1000, a limit of 100 ms lies at 530 - 46 = 484. A limit above the scale is held at
  // the top edge.
  auto yOf = [&](double ms) { return kTop + plotH - static_cast<float>(std::min(ms, topMs) / topMs) * plotH; };

  r.BeginFrame({0.07f, 0.08f, 0.12f, 1});
  const int tightest = analysis.Tightest();
  std::string title = analysis.world + ": the window of each obstacle's press along the level (ms of real time)";
  if (tightest >= 0)
    title += Format("; tightest %.0f ms", analysis.answers[static_cast<size_t>(tightest)].Ms());
  r.DrawText(f, title, {kLeft, 18}, 24, ink);
  for (double ms = 0; ms <= topMs + 1; ms += 250) {
    const float y = yOf(ms);
    r.FillRect({kLeft, y, plotW, 1}, faint);
    r.DrawText(f, Format("%.0f", ms), {12, y - 9}, 16, ink);
  }
  for (int pct = 0; pct <= 100; pct += 10) {
    const float x = kLeft + plotW * static_cast<float>(pct) / 100;
    r.FillRect({x, kTop + plotH, 1, 8}, faint);
    r.DrawText(f, Format("%d%%", pct), {x - 14, kTop + plotH + 12}, 16, ink);
  }
  r.DrawText(f, "distance from the start to the goal", {kLeft + plotW / 2 - 130, kHeight - 30}, 16, ink);
  // The limit, dashed.
  for (float x = kLeft; x < kLeft + plotW; x += 16) r.FillRect({x, yOf(limitMs) - 1, 9, 2}, warn);
  r.DrawText(f, Format("limit %.0f ms", limitMs), {kLeft + 6, yOf(limitMs) - 22}, 16, warn);

  // One bar an answer, at the first obstacle it answers, as wide as the obstacles it answers.
  const auto colourOf = [](ObstacleKind kind) -> Color {
    switch (kind) {
      case ObstacleKind::Pit: return {0.35f, 0.62f, 0.95f, 1};
      case ObstacleKind::Thorns: return {0.62f, 0.86f, 0.40f, 1};
      case ObstacleKind::Enemy: return {0.98f, 0.66f, 0.26f, 1};
      case ObstacleKind::Gear: return {0.72f, 0.72f, 0.76f, 1};
      case ObstacleKind::BossAttack: return {0.78f, 0.48f, 0.95f, 1};
    }
    // Reached only by a kind with no case above, which would be drawn white. A new kind needs a
    // case here and a place in the list of the key below.
    return Color::White();
  };
  // Indexed by answer, like told in AnalysisFaults: later obstacles of a drawn answer are skipped,
  // since the first one's bar already reaches over them.
  std::vector<bool> drawn(analysis.answers.size(), false);
  for (const Obstacle& o : analysis.obstacles) {
    // An obstacle passed with no press (under a power's cover, say): a tick on the axis.
    if (o.answer < 0 || analysis.answers[static_cast<size_t>(o.answer)].withoutPress) {
      r.FillRect({xOf(o.x0), kTop + plotH - 10, 3, 10}, {0.55f, 0.58f, 0.66f, 1});
      continue;
    }
    if (drawn[static_cast<size_t>(o.answer)]) continue;
    drawn[static_cast<size_t>(o.answer)] = true;
    const Answer& a = analysis.answers[static_cast<size_t>(o.answer)];
    float x0 = xOf(o.x0), x1 = xOf(o.x1);
    // Only the right end is stretched; the left end stays at the first obstacle met.
    for (const Obstacle& other : analysis.obstacles)
      if (other.answer == o.answer) x1 = std::max(x1, xOf(other.x1));
    // On a long level a narrow obstacle shrinks to about a pixel, so a bar is kept at least 4
    // wide.
    const float w = std::max(4.0f, x1 - x0);
    // A window of no frames would give a bar of no height, so an obstacle that cannot be passed
    // gets a red bar over the full plot instead.
    if (!a.earliest) {
      r.FillRect({x0, kTop, w, plotH}, warn);
      continue;
    }
    const float y = yOf(a.Ms());
    // The same strict test as in AnalysisFaults, so a red bar and a reported fault go together.
    r.FillRect({x0, y, w, kTop + plotH - y}, a.Ms() < limitMs ? warn : colourOf(o.kind));
    if (a.openBefore || a.openAfter) r.FillRect({x0, y - 3, w, 2}, ink);  // open: longer than the scan
    if (static_cast<int>(o.answer) == tightest) {
      r.FillRect({x0 - 2, y - 2, w + 4, 2}, ink);
      r.DrawText(f, Format("%.0f ms", a.Ms()), {x0 - 10, y - 24}, 16, ink);
    }
  }
  // The key.
  float kx = kLeft + 10;
  for (ObstacleKind kind : {ObstacleKind::Pit, ObstacleKind::Thorns, ObstacleKind::Enemy, ObstacleKind::Gear, ObstacleKind::BossAttack}) {
    r.FillRect({kx, 50, 14, 14}, colourOf(kind));
    const Vec2 size = r.DrawText(f, ObstacleKindName(kind), {kx + 20, 47}, 16, ink);
    // Moves on by the width the text took: 20 for the swatch and its gap, and 20 more before the
    // next entry.
    kx += 40 + size.x;
  }
  r.EndFrame();
  std::error_code ec;
  // A bare file name has no parent path and needs no folder. The error code keeps this call from
  // throwing; the save below decides the result.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (std::string e = r.SavePng(file.string()); !e.empty()) return Status::Fail(file.string() + ": " + e);
  return Status::Ok();
}

// Collects the replay files, loads them all, analyses them and only then prints, so an unreadable
// replay stops the command before any analysis has been run. files, replays and analyses share one
// index. The first analysis or chart that fails ends the command with 1, after the worlds before
// it have been printed.
int RunAnalyze(const fs::path& assetsRoot, const AnalyzeCommand& command, std::ostream& out, std::ostream& err) {
  std::vector<fs::path> files;
  const fs::path dir = assetsRoot / "replays";
  std::error_code ec;
  if (command.all) {
    // With no such folder the list stays empty and the message below reports it.
    if (fs::is_directory(dir, ec))
      for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // A name such as "x.state.json" also has the extension .json, so the ".state." files have
        // to be excluded by name.
        if (e.is_regular_file() && e.path().extension() == ".json" && name.find(".state.") == std::string::npos)
          files.push_back(e.path());
      }
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
      err << "orvalen: analyze: no replays in " << dir.string() << "\n";
      return 1;
    }
  } else {
    for (const std::string& world : command.worlds) {
      const fs::path file = dir / (world + ".json");
      if (!fs::is_regular_file(file, ec)) {
        err << "orvalen: analyze: no replay for \"" << world << "\" (" << file.string() << ")\n";
        return 2;
      }
      files.push_back(file);
    }
  }
  std::vector<Replay> replays;
  for (const fs::path& file : files) {
    auto replay = LoadReplay(file);
    if (!replay.ok()) {
      err << "orvalen: analyze: " << replay.error() << "\n";
      return 1;
    }
    replays.push_back(std::move(replay).value());
  }
  const auto analyses = AnalyzeReplays(assetsRoot, replays, command.jobs);
  std::vector<std::string> faults;
  std::vector<std::string> summary;
  for (size_t i = 0; i < files.size(); ++i) {
    const auto& analysis = analyses[i];
    if (!analysis.ok()) {
      err << "orvalen: analyze: " << files[i].filename().string() << ": " << analysis.error() << "\n";
      return 1;
    }
    const LevelAnalysis& a = analysis.value();
    PrintAnalysis(a, command.limitMs, out);
    out << "\n";
    // Faults are gathered over all the worlds, so one failing world does not keep the others from
    // being printed.
    for (auto& line : AnalysisFaults(a, command.limitMs)) faults.push_back(std::move(line));
    if (command.chart) {
      // With --all each world needs a file name of its own, or each chart would overwrite the
      // last.
      const fs::path chart = command.all ? fs::path(*command.chart) / (a.world + "-windows.png") : fs::path(*command.chart);
      if (Status s = WriteAnalysisChart(a, command.limitMs, assetsRoot, chart); !s.ok()) {
        err << "orvalen: analyze: the chart: " << s.error() << "\n";
        return 1;
      }
      out << "wrote " << chart.string() << "\n";
    }
    const int t = a.Tightest();
    if (t < 0) {
      summary.push_back(Format("  %-10s %-26s %s", a.world.c_str(), "-", "no obstacle needs a press"));
      continue;
    }
    const Answer& w = a.answers[static_cast<size_t>(t)];
    std::string what;
    for (const Obstacle& o : a.obstacles)
      if (o.answer == t) {
        // The kind is added only when it tells more than the name: "pit at x 112.0", but "Spikes
        // (thorns) at x 40.0".
        what = o.name == ObstacleKindName(o.kind) ? Format("%s at x %.1f", o.name.c_str(), o.x0)
                                                  : Format("%s (%s) at x %.1f", o.name.c_str(), ObstacleKindName(o.kind), o.x0);
        break;
      }
    summary.push_back(Format("  %-10s %-40s %-18s %-18s %6s ms", a.world.c_str(), what.c_str(), PressesText(w).c_str(),
                             w.earliest ? Format("frames %d-%d", *w.earliest, *w.latest).c_str() : "none", MsText(w).c_str()));
  }
  out << "tightest windows (limit " << Format("%.0f", command.limitMs) << " ms):\n";
  for (const auto& line : summary) out << line << "\n";
  // A window under the limit changes the exit status only here, after all the tables and the
  // summary are out.
  if (!faults.empty()) {
    out << faults.size() << (faults.size() == 1 ? " obstacle fails" : " obstacles fail") << ":\n";
    for (const auto& line : faults) out << "  " << line << "\n";
    return 1;
  }
  out << "every obstacle has a window of at least " << Format("%.0f", command.limitMs) << " ms\n";
  return 0;
}

}  // namespace orv
