// The visible parts of a user interface: a coloured (optionally sprite-filled) image and a text label.
// The render module draws them; they hold only what is to be drawn.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace orv {

class Image : public Component {
 public:
  Color color = Color::White();
  std::string sprite;       // sprite asset path; empty for a plain rectangle
  float cornerRadius = 0;   // canvas units, for rounded panels and buttons
  bool raycastTarget = true;
};

class Text : public Component {
 public:
  std::string text;
  Color color = Color::White();
  int fontSize = 40;        // canvas units
  std::string alignment = "center";  // "left", "center" or "right"
  bool bold = false;
  // Breaks the text into lines at spaces so it stays within the box's width (the lines centred as a
  // block in its height); off, the text is one line however long.
  bool wrap = false;
  // Canvas units kept clear inside the box at its left and right (a label on a rounded pill).
  float padding = 0;
  bool raycastTarget = false;

  // The label shows `value` (game code sets texts through this).
  void SetText(std::string value) { text = std::move(value); }
};

}  // namespace orv
