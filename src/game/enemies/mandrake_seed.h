// MandrakeSeed: on each seed the shy mandrake drops. Its thorns (a Spike area, switched on by the
// seed's sprouting animation) hurt as a spike does; once the hero is long past, the seed withers, so
// the seeds of a chase do not pile up behind it.
#pragma once

#include "platform/scene/component.h"

namespace orv {

class MandrakeSeed : public Component {
 public:
  float lifeTime = 6;  // game seconds from the drop

  void Start() override;
};

}  // namespace orv
