/*
 * Answers the page's calls through two plain C functions, which work on the engine and window last
 * given to SetWebHookTarget. Without a target the query answers with an error and the background
 * call does nothing.
 */
#include "app/web_hooks.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/object_dump.h"
#include "app/object_selector.h"
#include "platform/app/desktop_window.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define ORVALEN_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define ORVALEN_EXPORT
#endif

namespace orv {
namespace {
Engine* gEngine = nullptr;
DesktopWindow* gWindow = nullptr;
// Owns the text behind the pointer orvalen_query returns, which must outlive the call.
std::string gAnswer;
}  // namespace

void SetWebHookTarget(Engine* engine, DesktopWindow* window) {
  gEngine = engine;
  gWindow = window;
}

}  // namespace orv

extern "C" ORVALEN_EXPORT const char* orvalen_query(const char* selector) {
  using namespace orv;
  nlohmann::ordered_json answer;
  if (!gEngine) {
    answer["error"] = "the game is not running";
  } else if (auto found = SelectObject(*gEngine, selector ? selector : ""); !found.ok()) {
    answer["error"] = found.error();
  } else {
    GameObject& object = *found.value();
    answer["object"] = DumpObject(*gEngine, object);
    const Screen& screen = gEngine->screen();
    Rect r;
    Canvas* canvas = nullptr;
    if (auto* rt = object.GetComponent<RectTransform>();
        rt && rt->CanvasRect(r, &canvas, screen.width, screen.height) && canvas) {
      const float scale = canvas->ScaleFactor(screen.width, screen.height);
      // Canvas units count up from the bottom and the answer's pixels down from the top, so y
      // comes from the box's upper edge: at screen height 1080 and scale 1.5, y 100 and height 40
      // give 1080 - 140 * 1.5 = 870.
      answer["rect"] = {r.x * scale, static_cast<float>(screen.height) - (r.y + r.height) * scale, r.width * scale,
                        r.height * scale};
    }
  }
  gAnswer = answer.dump();
  return gAnswer.c_str();
}

extern "C" ORVALEN_EXPORT void orvalen_enter_background() {
  if (orv::gWindow) orv::gWindow->EnterBackground();
}
