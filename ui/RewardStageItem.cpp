/*
 * Shows or hides a step's tick and swaps its plate, resized to the chosen sprite.
 */
#include "ui/RewardStageItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void RewardStageItem::SetupData(bool tick, bool /*isCheckpoint*/, bool on) {
  if (GameObject* mark = Tick.Get()) mark->SetActive(tick);
  if (Image* bg = BG.Get()) {
    bg->SetSprite(on ? BGOn : BGOff);
    bg->SetNativeSize();
  }
}
