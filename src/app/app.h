// The executable's whole behaviour behind main(): parse the command line, then run the window,
// the headless game, a scenario, validate or autoplay. Tests call it in-process.
//
// Exit status: 0 done (a scenario passed, nothing invalid), 1 the run or a check failed, 2 a usage
// error (unknown option, a file or scene that does not exist, a replay that cannot be read, a scenario
// asked for in a window).
#pragma once

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/replay.h"
#include "platform/core/result.h"

namespace orv {

// `args` are the arguments after the program name.
// noexcept, as RunWindowed is: nothing thrown is caught above it anyway, and in the web build the
// calls from main down to the window's loop must be plain calls (see RunWindowLoop).
int RunApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) noexcept;

// The --replay file, checked against the rest of the line: its own scene and seed only, a scene that
// exists under `assets`. Errors are one line (for "orvalen: ...", exit 2).
Result<Replay> LoadReplayForRun(const AppOptions& options, const std::filesystem::path& assets);

// Set by the signal handler (SIGINT, SIGTERM, SIGHUP) of main() to end the run cleanly: an open-ended headless
// run stops, the window quits as the game's own quit does.
extern std::atomic<bool> gStopRequested;

}  // namespace orv
