// LoadingScreen: the look of a loading screen — the name of the world being loaded and a bar that fills
// with the load's progress. Sits on the object a LoadScene shows as its loading screen; LoadScene tells
// it what is loading when the sequence starts. Owned by its object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/field_codec.h"

namespace orv {

class AsyncOperation;
class RectTransform;
class Text;

class LoadingScreen : public Component {
 public:
  // The title shown for a scene; a scene with no entry shows its own name.
  struct Title {
    std::string scene;
    std::string title;
    static void Describe(FieldSet<Title>& f) { f.Field("scene", &Title::scene).Field("title", &Title::title); }
  };

  std::vector<Title> titles;    // scene-set
  Ref<Text> titleText;          // scene-set
  Ref<RectTransform> barFill;   // scene-set: its right anchor follows the progress (0 to 1)
  float fillPerSecond = 2.5f;   // how fast the bar catches up, in real time
  float shownProgress = 0;      // what the bar shows now
  std::string sceneName;        // what is loading

  // Called by LoadScene as its loading sequence starts.
  void Begin(const std::string& scene, std::shared_ptr<AsyncOperation> load);
  std::string TitleFor(const std::string& scene) const;
  void Update() override;

 private:
  std::shared_ptr<AsyncOperation> load_;
  void ShowFill();
};

}  // namespace orv
