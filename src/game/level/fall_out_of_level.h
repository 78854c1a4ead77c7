// A backstop under the course, on the level manager's object: a hero that falls below `fallLimit`
// anywhere (a pit's own area ends the run first) ends the run here: a log line, then the level's
// game-over overlay. Once per run.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class FallOutOfLevel : public Component {
 public:
  float fallLimit = -12;
  void Update() override;

 private:
  bool hasFallen_ = false;
};

}  // namespace orv
