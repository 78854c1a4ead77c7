#include "game/ui/register_menus.h"

#include "platform/scene/type_registry.h"

namespace orv {

void RegisterMenus(TypeRegistry&) {}

}  // namespace orv
