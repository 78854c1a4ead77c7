/*
 * Measures each non-empty text under the given roots at every screen size in kTextFitSizes and
 * reports those that overflow their box or use a character the font lacks. Check walks the object
 * trees, CheckText lays out each text in pixels, and FontFor loads each weight once and shares it
 * between calls. Problems are added to the caller's list.
 */
#include "app/text_fit_check.h"

#include <cmath>
#include <cstdio>

#include "platform/render/font.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace orv {

namespace {

constexpr float kSlack = 0.5f;  // pixels: rounding of the layout, never a visible overflow

// Climbs from the object to its root, putting each parent's name in front.
std::string Path(const GameObject& o) {
  std::string path = o.name();
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// Line breaks are shown as \n so that an error stays on one line.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

// Rounds to the nearest pixel. Only an overflow above kSlack is printed, so it never reads as "0
// px".
std::string Px(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

TextFitCheck::TextFitCheck(Engine& engine) : engine_(engine) {}
TextFitCheck::~TextFitCheck() = default;

void TextFitCheck::Check(const std::string& where, const std::vector<GameObject*>& roots,
                         std::vector<std::string>& errors) {
  for (const GameObject* root : roots)
    if (root) Walk(*root, where, errors);
}

void TextFitCheck::Walk(const GameObject& o, const std::string& where, std::vector<std::string>& errors) {
  if (const auto* text = o.GetComponent<Text>(); text && !text->text.empty()) CheckText(o, where, errors);
  for (const Transform* child : o.transform().children()) Walk(child->gameObject(), where, errors);
}

const Font* TextFitCheck::FontFor(bool bold, const std::string& where, std::vector<std::string>& errors) {
  const int i = bold ? 1 : 0;
  // Marked before loading, so a font that fails is reported once; later texts of that weight get
  // null and are skipped.
  if (!tried_[i]) {
    tried_[i] = true;
    auto f = Font::LoadDejaVu(bold, engine_.assets().root().string());
    if (f.ok()) fonts_[i] = std::move(f.value());
    else errors.push_back(where + ": the texts cannot be measured: " + f.error());
  }
  return fonts_[i].get();
}

void TextFitCheck::CheckText(const GameObject& o, const std::string& where, std::vector<std::string>& errors) {
  const Text& text = *o.GetComponent<Text>();
  const Font* font = FontFor(text.bold, where, errors);
  if (!font) return;
  const std::string at = where + ": " + Path(o) + " " + Quote(text.text);
  // Zero means no glyph is missing. Otherwise the fit is still checked below.
  if (char32_t c = font->MissingGlyph(text.text)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    errors.push_back(at + ": the font has no glyph for " + code);
  }
  for (const ScreenSize screen : kTextFitSizes) {
    float scale = 1;
    const Rect box = LayOutOnScreen(o, screen.width, screen.height, nullptr, scale);
    // Padding is taken from both sides but capped at half the width, so `w` can't go negative:
    // width 100, scale 2 and padding 10 leave 200 - 40 = 160, and padding 80 leaves 0. The height
    // is not padded.
    const float inset = std::min(std::max(0.0f, text.padding * scale), box.width * scale / 2);
    const float w = box.width * scale - 2 * inset, h = box.height * scale;
    // The font size is a whole number of pixels, at least 1: 15 at scale 0.5 is 7.5 and becomes 8.
    const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)));
    const TextLayout laid = font->LayOut(text.text, size, w, text.wrap);
    const float over = laid.Width() - w, under = laid.Height() - h;
    if (over <= kSlack && under <= kSlack) continue;
    std::string how;
    if (over > kSlack) how += Px(over) + " px too wide";
    if (under > kSlack) how += std::string(how.empty() ? "" : ", ") + Px(under) + " px too tall";
    errors.push_back(at + " does not fit its box at " + std::to_string(screen.width) + "x" +
                     std::to_string(screen.height) + ": " + Px(laid.Width()) + "x" + Px(laid.Height()) + " px in " +
                     Px(w) + "x" + Px(h) + ", " + how);
  }
}

}  // namespace orv
