// OpenScreens: the overlays a service has open (the games service's lists, the rewarded video), kept by
// the service's system so that asking before every frame whether one shows costs nothing when none
// does (a walk of every object of a level, every frame, took a level run most of its frame). A screen
// adds itself when it wakes; destroyed screens drop out, inactive ones are not listed.
#pragma once

#include <vector>

#include "platform/scene/game_object.h"

namespace orv {

template <class T>
class OpenScreens {
 public:
  void Add(T& screen) { screens_.emplace_back(&screen); }
  // The screens still there and active, in the order they opened.
  std::vector<T*> List() {
    std::erase_if(screens_, [](const Ref<T>& s) { return !s; });
    std::vector<T*> out;
    for (const Ref<T>& s : screens_)
      if (s->gameObject().activeInHierarchy()) out.push_back(s.get());
    return out;
  }

 private:
  std::vector<Ref<T>> screens_;
};

}  // namespace orv
