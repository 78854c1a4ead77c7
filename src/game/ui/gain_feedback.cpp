/*
 * Watches a counter's text and animates each rise. Update parses the number every frame, calls
 * Show on an increase and, while a gain shows, moves and fades the gain label and scales the
 * counter's font. Show captures the resting look only when idle and Finish restores it, so
 * overlapping gains do not take a half-animated look as their base.
 */
#include "game/ui/gain_feedback.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orv {

namespace {
// The whole text must be a number: "13" passes, while "13 x" or an empty label fails and leaves
// last_ as it was.
bool ReadNumber(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}
}  // namespace

void GainFeedback::Update() {
  int value = 0;
  if (counter && ReadNumber(counter->text, value)) {
    if (!armed_) {
      armed_ = true;
    } else if (value > last_) {
      // From 13 to 21 shows +8; a further rise to 24 meanwhile shows 3 + 8 = 11. A fall only moves
      // last_.
      Show(value - last_ + (showing_ ? shown_ : 0));  // two gains in a row add up on one label
    }
    last_ = value;
  }
  if (!showing_) return;
  age_ += time().unscaledDeltaTime;
  // The floor of 0.05 avoids a division by zero when seconds is 0.
  const float t = std::clamp(age_ / std::max(0.05f, seconds), 0.0f, 1.0f);
  if (gainText) {
    if (auto* r = gainText->gameObject().GetComponent<RectTransform>()) {
      // The root makes the climb fast at first: at a quarter of the time half the rise is done.
      r->anchoredPosition = {basePosition_.x, basePosition_.y + rise * std::sqrt(t)};
    }
    Color c = baseColor_;
    // Full alpha up to t = 0.6, then a straight fade: half at 0.8, none at 1.
    c.a = baseColor_.a * (t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f);
    gainText->color = c;
  }
  if (counter && baseSize_ > 0) {
    const float grow = t < 0.3f ? 1.0f - t / 0.3f : 0.0f;  // swells at once, settles within a third
    counter->fontSize = static_cast<int>(std::lround(static_cast<float>(baseSize_) * (1.0f + (swell - 1.0f) * grow)));
  }
  if (t >= 1.0f) Finish();
}

void GainFeedback::Show(int gain) {
  if (!showing_) {
    if (gainText) {
      baseColor_ = gainText->color;
      if (auto* r = gainText->gameObject().GetComponent<RectTransform>()) basePosition_ = r->anchoredPosition;
    }
    baseSize_ = counter ? counter->fontSize : 0;
  }
  showing_ = true;
  shown_ = gain;
  age_ = 0;
  if (gainText) gainText->SetText("+" + std::to_string(gain));
}

void GainFeedback::Finish() {
  showing_ = false;
  if (gainText) {
    gainText->SetText("");
    gainText->color = baseColor_;
    if (auto* r = gainText->gameObject().GetComponent<RectTransform>()) r->anchoredPosition = basePosition_;
  }
  if (counter && baseSize_ > 0) counter->fontSize = baseSize_;
}

void RegisterGainFeedback(TypeRegistry& r) {
  r.Register<GainFeedback>("GainFeedback")
      .Field("counter", &GainFeedback::counter)
      .Field("gainText", &GainFeedback::gainText)
      .Field("seconds", &GainFeedback::seconds)
      .Field("rise", &GainFeedback::rise)
      .Field("swell", &GainFeedback::swell)
      .StateFn("shownGain", [](const GainFeedback& g) { return g.shownGain(); });
}

}  // namespace orv
