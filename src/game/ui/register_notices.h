// Registers the notice, the reward pop-up and the tutorial texts with the scene loader.
#pragma once

namespace orv {
class TypeRegistry;
void RegisterNotices(TypeRegistry& registry);
}  // namespace orv
