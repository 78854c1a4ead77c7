// The game in a window, from the start scene: the SDL front end (window, renderer, input, audio
// device) drives the same Engine as the headless runner, with measured frame times.
#pragma once

#include <ostream>

#include "app/command_line.h"

namespace orv {

// Answers the exit status. In the web build it never returns (RunWindowLoop), and its locals stay
// alive for as long as the page runs.
int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err) noexcept;

}  // namespace orv
