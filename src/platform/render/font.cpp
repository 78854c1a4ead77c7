#include "platform/render/font.h"

#include <filesystem>

#include "platform/render/sdl_internal.h"

namespace orv {


Result<std::unique_ptr<Font>> Font::Load(const std::string& path) {
  using R = Result<std::unique_ptr<Font>>;
  if (!std::filesystem::exists(path)) return R::Fail(path + ": font file not found");
  if (TTF_Init() != 0) return R::Fail(path + ": cannot start SDL_ttf (" + TTF_GetError() + ")");
  std::unique_ptr<Font> font(new Font(path));
  if (!font->AtSize(16)) return R::Fail(path + ": not a usable font (" + TTF_GetError() + ")");
  return R::Ok(std::move(font));
}

std::string Font::DejaVuPath(bool bold, const std::string& assetsRoot) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  if (!assetsRoot.empty()) {
    const std::filesystem::path shipped = std::filesystem::path(assetsRoot) / "fonts" / file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
  }
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

Result<std::unique_ptr<Font>> Font::LoadDejaVu(bool bold, const std::string& assetsRoot) {
  return Load(DejaVuPath(bold, assetsRoot));
}

Font::~Font() {
  for (auto& [size, handle] : sizes_) TTF_CloseFont(static_cast<TTF_Font*>(handle));
  TTF_Quit();  // balances the TTF_Init of Load
}

void* Font::AtSize(int sizePx) const {
  if (sizePx < 1) sizePx = 1;
  auto it = sizes_.find(sizePx);
  if (it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), sizePx);
  if (f) sizes_[sizePx] = f;
  return f;
}

Vec2 Font::Measure(std::string_view text, int sizePx) const {
  TTF_Font* f = static_cast<TTF_Font*>(AtSize(sizePx));
  if (!f) return {};
  std::string s(text);
  int w = 0, h = 0;
  if (s.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace orv
