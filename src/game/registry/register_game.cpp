/*
 * Calls the subsystem registration functions one after another on the same registry, so a type
 * added inside one of those functions needs no change here.
 */
#include "game/registry/register_game.h"

#include "game/data/register_data.h"
#include "game/enemies/register_enemies.h"
#include "game/flow/register_flow.h"
#include "game/hero/register_hero.h"
#include "game/level/register_level.h"
#include "game/store/register_store.h"
#include "game/ui/register_menus.h"
#include "game/ui/register_notices.h"

namespace orv {

void RegisterGame(TypeRegistry& registry) {
  RegisterData(registry);
  RegisterFlow(registry);
  RegisterLevel(registry);
  RegisterHero(registry);
  RegisterEnemies(registry);
  RegisterNotices(registry);
  RegisterMenus(registry);
  RegisterStore(registry);
}

}  // namespace orv
