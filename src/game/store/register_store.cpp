#include "game/store/register_store.h"

#include "platform/scene/type_registry.h"

namespace orv {

void RegisterStore(TypeRegistry&) {}

}  // namespace orv
