#include "app/windowed.h"

namespace orv {

int RunWindowed(const AppOptions& options, std::ostream& out, std::ostream& err) {
  // Filled in when the window front end (src/platform/app, render, input, audio) lands.
  err << "orvalen: the window front end is not built yet; run with --headless (see orvalen --help)\n";
  return 3;
}

}  // namespace orv
