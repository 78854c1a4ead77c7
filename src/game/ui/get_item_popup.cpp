/*
 * Closes a reward pop-up by destroying the game object that carries it.
 */
#include "game/ui/get_item_popup.h"

#include "platform/scene/engine.h"

namespace orv {

void GetItemPopup::ClosePopUp() { engine().Destroy(&gameObject()); }

}  // namespace orv
