/*
 * Ties the player's stored shield count to the in-level button. Start finds the hero and the
 * record and draws the count; a click then either asks for the dialog when the count is below 1 or
 * goes through CreateShield, which spends a shield and redraws.
 */
#include "game/hero/shield_button.h"

#include <string>

#include "game/data/player_data.h"
#include "game/hero/hero_controller.h"
#include "game/hero/out_of_shield_hook.h"
#include "game/level/sound_hook.h"
#include "platform/scene/engine.h"
#include "platform/ui/graphic.h"

namespace orv {

void ShieldButton::Start() {
  if (GameObject* h = FindWithTag("Hero")) hero.Reset(h->GetComponent<HeroController>());
  playerData.Reset(FindComponentOn<PlayerData>("PlayerData"));
  ChangeButtonImage();
}

void ShieldButton::ChangeButtonImage() {
  // Without a record (a level started on its own) there is no count to show.
  PlayerData* record = playerData.get();
  if (!record) return;
  // One flag drives both the tint and the sign: spending the last shield (1 to 0) turns the button
  // grey and shows the sign.
  const bool hasShields = record->barrier >= 1;
  const Color tint = hasShields ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
  if (Text* label = shieldCountText.get()) {
    label->SetText(std::to_string(record->barrier));
    label->color = tint;
  }
  for (auto& pic : pics)
    if (pic) pic->color = tint;
  if (GameObject* sign = addmore.get()) sign->SetActive(!hasShields);
}

void ShieldButton::ClickShield() {
  PlayerData* record = playerData.get();
  if (!record) return;
  if (record->barrier < 1) {
    if (auto* dialog = engine().FindObjectOfType<OutOfShieldHook>()) dialog->ShowOutofShield();
    return;
  }
  CreateShield();
}

void ShieldButton::CreateShield() {
  PlayerData* record = playerData.get();
  HeroController* h = hero.get();
  // Nothing here resets isBarriered, so one button raises one shield; the count is checked by
  // ClickShield, not by this method.
  if (isBarriered || !h || !record) return;
  PlaySound(engine(), "powerup_pickup");
  h->CreateBarrier();
  isBarriered = true;
  record->barrier = SaturatingAdd(record->barrier, -1);
  ChangeButtonImage();
}

}  // namespace orv
