// Private to platform_render: the bridge from our opaque types to their SDL handles.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/font.h"

namespace orv {

struct FontAccess {
  static TTF_Font* AtSize(const Font& f, int sizePx) { return static_cast<TTF_Font*>(f.AtSize(sizePx)); }
};

}  // namespace orv
