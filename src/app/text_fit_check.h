// The text-fit part of `orvalen validate`: every label of a scene or template, active or not, laid out
// at the screen sizes the game is shown at and measured with the font it is drawn in. A text wider or
// taller than its box (a word that would run out of its button, lines below a panel's edge), or with a
// character the font cannot draw, is reported with its object's path, the size and by how much.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orv {

class Engine;
class Font;
class GameObject;

struct ScreenSize {
  int width = 1920;
  int height = 1080;
};

// A 16:9 desktop screen and a wide phone's (20:9).
inline constexpr ScreenSize kTextFitSizes[] = {{1920, 1080}, {2400, 1080}};

// One check for a whole validate run: the fonts are opened once, on the first text.
class TextFitCheck {
 public:
  explicit TextFitCheck(Engine& engine);
  ~TextFitCheck();
  TextFitCheck(const TextFitCheck&) = delete;
  TextFitCheck& operator=(const TextFitCheck&) = delete;

  // `where` names the file in the lines; `roots` are built, detached objects. A root that is not under
  // a canvas (a template) is laid out on a full-screen canvas, as the game attaches it. Appends one
  // line per text and size that does not fit, and one per text with a character the font lacks.
  void Check(const std::string& where, const std::vector<GameObject*>& roots, std::vector<std::string>& errors);

 private:
  const Font* FontFor(bool bold, const std::string& where, std::vector<std::string>& errors);
  void CheckText(const GameObject& o, const std::string& where, std::vector<std::string>& errors);
  void Walk(const GameObject& o, const std::string& where, std::vector<std::string>& errors);

  Engine& engine_;
  std::unique_ptr<Font> fonts_[2];
  bool tried_[2] = {false, false};
};

}  // namespace orv
