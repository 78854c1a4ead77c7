// Pictures of the worlds as their replays play them, for the docs and the art checks:
//   orvalen contact-sheet <world> <file>          the world at 5, 25, 50, 75 and 95% of its course, in a row
//   orvalen pit-contrast [world...] [--shots DIR]  every pit of each world as it comes up ahead of the hero:
//       how far the pit's mouth stands out from the ground before it, against kMinPitContrast
// Both play the world's replay (assets/replays/<world>.json) in a quiet runner with a scratch data folder
// and draw the chosen frames off-screen at 1920x1080, as a screenshot does.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/bitmap.h"

namespace orv {

// Where the contact sheet catches the run, in whole percent of the course (the HUD's figure).
inline constexpr int kSheetPercents[] = {5, 25, 50, 75, 95};
// A contact sheet's frames are the screen shrunk this many times each way.
inline constexpr int kSheetShrink = 4;

// The least difference in lightness (CIE L*, 0 black to 100 white) between the ground just before a pit
// and the pit's mouth just below the lip, both averaged over their areas, for the pit to read as a hole.
inline constexpr double kMinPitContrast = 12.0;
// The frame measured: the pit's near edge this far ahead of the hero, a good second before the jump.
inline constexpr float kPitAhead = 6.0f;

// The mean lightness (L*) of the pixels of `frame` inside `box` (pixels, top-left origin, clipped to
// the frame): the sRGB colours made linear, averaged as luminance, and that mean turned into L*.
// NaN when no pixel lies inside.
double MeanLightness(const Bitmap& frame, const Rect& box);

// The frames shrunk by `shrink` (each pixel the mean of a shrink x shrink block) and laid side by side
// with a narrow dark margin between them.
Bitmap ContactSheet(const std::vector<Bitmap>& frames, int shrink);

// A gap in the ground that a level's replay passes, as the physics sees it (world units).
struct Pit {
  float start = 0, end = 0;    // x of the near and far edge
  float nearTop = 0, farTop = 0;  // the tops of the ground at each edge
  float groundFrom = 0;        // x where the ground before it begins (the previous pit's far edge)
};

// The areas measured for a pit, in world units: the face of the ground before its near edge and the
// pit's mouth under the lower of its two edges, each a band from 0.15 to 1.2 below the top.
struct PitAreas {
  Rect ground, mouth;
};
PitAreas PitMeasureAreas(const Pit& pit);

class PhysicsWorld;
// The gaps in the ground (the ground layer's colliders) between world x `from` and `to`, found by
// raycasts down every 0.05 units; a ledge floating in a pit splits it in two.
std::vector<Pit> FindPits(const PhysicsWorld& physics, float from, float to);

int RunContactSheet(const std::filesystem::path& assets, const std::string& world, const std::filesystem::path& file,
                    std::ostream& out, std::ostream& err);
// Exit status: 0 every pit of every world named (all six when none) reads, 1 otherwise.
int RunPitContrast(const std::filesystem::path& assets, const std::vector<std::string>& worlds,
                   const std::optional<std::filesystem::path>& shots, std::ostream& out, std::ostream& err);

}  // namespace orv
