// Notices: the short message that shows over whatever screen is open for 2.5 seconds and removes
// itself ("Video is not ready yet..."), and the one procedure every owner shows it with. It needs
// nothing of the game, and lives with the level, the lowest room that shows one, so that the level
// manager, the menus and the shop all reach it (docs/layers.md).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace orv {

class Canvas;
class Engine;
class Text;

inline constexpr const char* kNoticeTemplate = "Prefabs/UI/Notice";
inline constexpr float kNoticeLife = 2.5f;  // game seconds; real ones while game time stands still
inline constexpr const char* kAdsNotReadyMessage = "Video is not ready yet. Please try again";
inline constexpr const char* kOfflineMessage = "You're offline, Please check your network connection.";

// On the root of the notice template.
class Notice : public Component {
 public:
  Ref<Text> noticeText;  // set in the template

  void SetNoticeText(const std::string& message);
  // Removes the notice once it has shown for `seconds` of game time. While game time stands still (a
  // paused level under the shop) real seconds count instead, so a notice never stays for good.
  void ExpireAfter(float seconds) { life_ = seconds; }
  void Update() override;

 private:
  float life_ = 0;  // none: it stays
  float age_ = 0;
};

// The canvas of the first named object found among the active objects (in the order given), else the
// first canvas any loaded scene holds; null when there is none at all.
Canvas* ChooseNoticeCanvas(Engine& engine, std::initializer_list<std::string_view> preferred);

// The canvas a notice goes on, so that it shows above whatever asked for it: ChooseNoticeCanvas, unless
// a canvas that shows something (an active image or text) draws above that one; then the topmost such
// canvas. Where the preference list already gives the top canvas (the shop, the game-over overlay)
// nothing changes.
Canvas* ChooseVisibleNoticeCanvas(Engine& engine, std::initializer_list<std::string_view> preferred);

// Builds the template at `resourcePath` and hangs it under `canvas`, keeping the template's own local
// position, rotation and scale (the reward pop-ups and the notice). Null when the template fails (logged).
GameObject* InstantiateUnderCanvas(Engine& engine, const std::string& resourcePath, Canvas& canvas);

// Shows `message` in a new notice under ChooseVisibleNoticeCanvas and keeps it in `slot`, unless the slot
// still holds a live notice (then nothing happens: one notice per owner). Returns the new notice, or
// null when nothing was shown (one still up, no canvas, or the template failed; the last two logged).
GameObject* ShowNotice(Engine& engine, Ref<GameObject>& slot, const std::string& message,
                       std::initializer_list<std::string_view> preferredCanvases);

}  // namespace orv
