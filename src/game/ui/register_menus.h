// RegisterMenus: the start scene, main menu, world selection and settings components.
#pragma once

namespace orv {

class TypeRegistry;

void RegisterMenus(TypeRegistry& registry);

}  // namespace orv
