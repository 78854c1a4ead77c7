/*
 * Opens a font file through SDL_ttf and uses it to measure text, break it into lines and find
 * characters it cannot show. Load proves the file usable by opening size 16. Measure, LayOut and
 * MissingGlyph then get their handles from AtSize, which keeps every opened size in sizes_ until
 * the destructor closes them.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <filesystem>

#include "platform/render/sdl_internal.h"
#include "platform/render/text_wrap.h"

namespace orv {


Result<std::unique_ptr<Font>> Font::Load(const std::string& path) {
  using R = Result<std::unique_ptr<Font>>;
  if (!std::filesystem::exists(path)) return R::Fail(path + ": font file not found");
  if (TTF_Init() != 0) return R::Fail(path + ": cannot start SDL_ttf (" + TTF_GetError() + ")");
  // From here the font owns one TTF_Init, so the failure return below also runs the destructor and
  // its TTF_Quit.
  std::unique_ptr<Font> font(new Font(path));
  if (!font->AtSize(16)) return R::Fail(path + ": not a usable font (" + TTF_GetError() + ")");
  return R::Ok(std::move(font));
}

std::string Font::DejaVuPath(bool bold, const std::string& assetsRoot) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  if (!assetsRoot.empty()) {
    const std::filesystem::path shipped = std::filesystem::path(assetsRoot) / "fonts" / file;
    // The error_code form keeps a file system error from throwing; the system path is used
    // instead.
    std::error_code ec;
    if (std::filesystem::is_regular_file(shipped, ec)) return shipped.string();
  }
  return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

Result<std::unique_ptr<Font>> Font::LoadDejaVu(bool bold, const std::string& assetsRoot) {
  return Load(DejaVuPath(bold, assetsRoot));
}

Font::~Font() {
  // Handles must be closed before TTF_Quit, while the library is still running.
  for (auto& [size, handle] : sizes_) TTF_CloseFont(static_cast<TTF_Font*>(handle));
  TTF_Quit();  // balances the TTF_Init of Load
}

void* Font::AtSize(int sizePx) const {
  if (sizePx < 1) sizePx = 1;
  auto it = sizes_.find(sizePx);
  if (it != sizes_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), sizePx);
  // A failed open is not stored, so the next call for that size tries again.
  if (f) sizes_[sizePx] = f;
  return f;
}

Vec2 Font::Measure(std::string_view text, int sizePx) const {
  TTF_Font* f = static_cast<TTF_Font*>(AtSize(sizePx));
  if (!f) return {};
  std::string s(text);
  int w = 0, h = 0;
  // Empty text has no width but keeps the line height.
  if (s.empty()) return {0, static_cast<float>(TTF_FontHeight(f))};
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

float TextLayout::Width() const {
  float w = 0;
  for (float x : widths) w = std::max(w, x);
  return w;
}

TextLayout Font::LayOut(std::string_view text, int sizePx, float maxWidth, bool wrap) const {
  TextLayout out;
  const auto width = [&](std::string_view line) { return Measure(line, sizePx).x; };
  // Without wrap the text stays one entry, even if it holds line breaks.
  out.lines = wrap ? WrapText(text, maxWidth, width) : std::vector<std::string>{std::string(text)};
  for (const std::string& line : out.lines) out.widths.push_back(width(line));
  // Several lines share one height, measured on a fixed sample instead of the whole text.
  out.lineHeight = Measure(out.lines.size() > 1 ? "Ag" : text, sizePx).y;
  return out;
}

char32_t Font::MissingGlyph(std::string_view text) const {
  TTF_Font* f = static_cast<TTF_Font*>(AtSize(16));
  if (!f) return 0;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the number of bytes that follow; a stray continuation byte
    // gives -1. For C3 A9, extra is 1, the mask 0x1F leaves 3, and (3 << 6) | 0x29 is U+00E9.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) return 0xFFFD;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cont >> 6) != 0x2) return 0xFFFD;
      c = (c << 6) | (cont & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    if (c == U'\n' || c == U'\r') continue;
    if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) return c;
  }
  return 0;
}

}  // namespace orv
