// RegisterStore: the out-of-shields and out-of-hearts dialogs, the rewarded-video adapter and the shop.
#pragma once

namespace orv {

class TypeRegistry;

void RegisterStore(TypeRegistry& registry);

}  // namespace orv
