// The executable's whole behaviour behind main(): parse the command line, then run the window,
// the headless game, a scenario, validate or autoplay. Tests call it in-process.
//
// Exit status: 0 done (a scenario passed, nothing invalid), 1 the run or a check failed, 2 a usage
// error (unknown option, a file or scene that does not exist, a replay that cannot be read),
// 3 a part that is not built yet was asked for (the window front end, screenshots).
#pragma once

#include <atomic>
#include <ostream>
#include <string>
#include <vector>

namespace orv {

// `args` are the arguments after the program name.
int RunApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Set by the signal handler of main() to end an open-ended headless run cleanly.
extern std::atomic<bool> gStopRequested;

}  // namespace orv
