#include "app/app_info.h"

namespace orv {

const char* AppVersion() { return "0.1"; }

}  // namespace orv
