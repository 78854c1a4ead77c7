// MagicBook: a spell book whose fires stay hidden until scene data calls Active.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class MagicBook : public Component {
 public:
  Ref<GameObject> fires;

  void Start() override;
  void Active();
};

}  // namespace orv
