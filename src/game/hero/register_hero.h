// Registers the hero's types.
#pragma once

namespace orv {
class TypeRegistry;
void RegisterHero(TypeRegistry& registry);
}  // namespace orv
