/*
 * Switches one referenced object off at start and on at Active; without a reference both do
 * nothing.
 */
#include "game/enemies/magic_book.h"

#include "platform/scene/game_object.h"

namespace orv {

void MagicBook::Start() {
  if (GameObject* f = fires.get()) f->SetActive(false);
}

void MagicBook::Active() {
  if (GameObject* f = fires.get()) f->SetActive(true);
}

}  // namespace orv
