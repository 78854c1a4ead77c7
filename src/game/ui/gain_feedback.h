// What a purchase or a reward just gave, shown where the player looks: beside a counter label, a short
// "+8" that rises and fades while the counter swells for a moment. Drawn only: it reads the label's
// number and never touches the record, so saves and results are the same with or without it.
// On the counter's row; the scene gives the counter and the "+N" label (a child, empty at first).
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Text;
class TypeRegistry;

class GainFeedback : public Component {
 public:
  Ref<Text> counter;        // the figure watched ("13")
  Ref<Text> gainText;       // shows "+8" while a gain is shown; its RectTransform rises
  float seconds = 1.2f;     // real seconds a gain shows (the shop may lie over a stopped game)
  float rise = 50;          // canvas units the "+N" climbs meanwhile
  float swell = 1.3f;       // the counter's size at the start of a gain, against its own

  void Update() override;
  // The gain shown now ("+8"), empty when none; for scenarios and tests.
  int shownGain() const { return showing_ ? shown_ : 0; }

 private:
  void Show(int gain);
  void Finish();

  bool armed_ = false;    // the first figure seen is where the counter starts, not a gain
  int last_ = 0;
  bool showing_ = false;
  int shown_ = 0;
  float age_ = 0;
  int baseSize_ = 0;
  Vec2 basePosition_;
  Color baseColor_;
};

void RegisterGainFeedback(TypeRegistry& registry);

}  // namespace orv
