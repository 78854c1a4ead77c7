// A TrueType font (DejaVu Sans by default) opened through SDL_ttf at whatever pixel sizes are asked
// for. Owned by whoever loads it (the UI's font set); renderers only borrow it while drawing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace orv {

// A label's text as it is drawn: its lines, each line's width and the height of one line, in pixels.
struct TextLayout {
  std::vector<std::string> lines;
  std::vector<float> widths;
  float lineHeight = 0;
  float Width() const;
  float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class Font {
 public:
  // Checks that the file opens as a font; sizes are opened on first use.
  static Result<std::unique_ptr<Font>> Load(const std::string& path);
  // DejaVu Sans (or its bold face): the copy the game ships in `<assets>/fonts` (the browser has no
  // system fonts to read), else the system's; an error naming the place looked in when missing.
  static Result<std::unique_ptr<Font>> LoadDejaVu(bool bold = false, const std::string& assetsRoot = "");
  static std::string DejaVuPath(bool bold, const std::string& assetsRoot = "");

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return path_; }
  // Width and height in pixels of one line of UTF-8 text at `sizePx`; zero when it cannot be measured.
  Vec2 Measure(std::string_view text, int sizePx) const;
  // The first character of UTF-8 `text` that the font has no glyph for (it would show as a box), or 0.
  // Line breaks do not count; text that is not valid UTF-8 answers U+FFFD.
  char32_t MissingGlyph(std::string_view text) const;
  // How a label draws `text` at `sizePx`: one line, or with `wrap` broken at spaces to fit `maxWidth`
  // (a word wider than that keeps a line of its own). The renderer and the text-fit check share it.
  TextLayout LayOut(std::string_view text, int sizePx, float maxWidth, bool wrap) const;

 private:
  explicit Font(std::string path) : path_(std::move(path)) {}
  friend struct FontAccess;
  // Opened sizes; the handles are TTF_Font*, kept opaque so this header stays free of SDL.
  void* AtSize(int sizePx) const;

  std::string path_;
  mutable std::map<int, void*> sizes_;
};

}  // namespace orv
