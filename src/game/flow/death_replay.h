// DeathReplay, beside GameOverManager in the game-over overlay: the WATCH button plays the last
// seconds before the death again in slow motion, over the level itself, from what RunGhost kept as
// the attempt ran (the camera's and the hero's places, frame by frame). A shade of the hero runs
// them with his contact box drawn, the box of what killed him stands where it was at the hit, and a
// banner names it ("Killed by thorns"). Back (the key or the banner's BACK button) ends it early;
// at its end the overlay comes back exactly as it was and the camera where it stood. It reads and
// draws only: the record, the checkpoint and the time scale are never touched.
#pragma once

#include <vector>

#include "game/flow/run_ghost.h"
#include "platform/scene/component.h"
#include "platform/scene/prefab.h"

namespace orv {

class Text;
class TypeRegistry;

class DeathReplay : public Component {
 public:
  Ref<GameObject> overlay;       // the overlay's canvas, hidden while the replay plays
  Ref<GameObject> replayCanvas;  // the banner with the killer's name and the BACK button
  Ref<Text> killerText;
  Ref<GameObject> watchButton;   // hidden when there is nothing to replay
  Asset<Prefab> heroShade;       // drawn where the hero was
  float slowMotion = 0.35f;      // replay seconds per real second
  float holdAtEnd = 0.8f;        // real seconds the moment of the death stays before the overlay returns

  // State, for tools and scenarios.
  bool isPlaying = false;
  float replayTime = 0;     // run seconds of the tape shown now
  std::string killerName;   // as the banner names it
  int timesWatched = 0;

  void Start() override;
  void Update() override;

  void Watch();
  void Stop();
  // What the banner says for a killer's name: "Killed by thorns", or "Killed" with no name.
  static std::string Banner(const std::string& killer);

 private:
  GameObject* MakeBox(Vec2 size, Color colour);
  void PlaceFrame(const TapeFrame& frame);
  DeathTape tape_;
  bool overlayWasActive_ = true;
  Vec3 cameraBefore_{};
  float heldFor_ = 0;
  Ref<GameObject> shade_, heroBox_, killerBox_;
};

void RegisterDeathReplay(TypeRegistry& registry);

}  // namespace orv
