// What the web page, and the browser test driving it, can ask of the running game. In the web build
// these are exported to JavaScript (as Module._orvalen_query and Module._orvalen_enter_background);
// on the desktop nothing calls them.
//
//   orvalen_query("PlayButton")  ->  {"object": <the object's dump, as scenarios see it>,
//                                     "rect": [x, y, width, height]}   (screen pixels, for a UI element)
//                                or  {"error": "no active object named ..."}
// The selector is a scenario's: a name, tag:<Tag> or type:<Component>.
#pragma once

namespace orv {

class DesktopWindow;
class Engine;

// The game the hooks answer for; null when it is gone.
void SetWebHookTarget(Engine* engine, DesktopWindow* window);

}  // namespace orv

extern "C" {
const char* orvalen_query(const char* selector);  // valid until the next call
void orvalen_enter_background();                  // pauses as when the page is hidden
}
