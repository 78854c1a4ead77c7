/*
 * In the browser build, calls the page's orvalenSync hook if it is defined.
 */
#include "platform/storage/persistent_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace orv {

void SchedulePersistentSync() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.orvalenSync) Module.orvalenSync();
  });
#endif
}

}  // namespace orv
