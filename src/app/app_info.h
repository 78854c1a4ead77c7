// The name and version the executable reports (`orvalen --version`).
#pragma once

namespace orv {

const char* AppVersion();

}  // namespace orv
