// Entry point of `orvalen`: the windowed game, the headless runner and the tools (see app/app.h).
#include <csignal>
#include <iostream>

#include "app/app.h"

namespace {
void OnSignal(int) { orv::gStopRequested = true; }
}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::signal(SIGHUP, OnSignal);
  std::vector<std::string> args(argv + 1, argv + argc);
  return orv::RunApp(args, std::cout, std::cerr);
}
