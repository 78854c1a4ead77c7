// A TrueType font (DejaVu Sans by default) opened through SDL_ttf at whatever pixel sizes are asked
// for. Owned by whoever loads it (the UI's font set); renderers only borrow it while drawing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/result.h"

namespace orv {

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

 private:
  explicit Font(std::string path) : path_(std::move(path)) {}
  friend struct FontAccess;
  // Opened sizes; the handles are TTF_Font*, kept opaque so this header stays free of SDL.
  void* AtSize(int sizePx) const;

  std::string path_;
  mutable std::map<int, void*> sizes_;
};

}  // namespace orv
