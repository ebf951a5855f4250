/*
 * Ties a carousel card to its chapter: the number comes from the object's name, a tap passes it to
 * the checkpoint map, and the lock depends on how it compares with the chapter reached.
 */
#include "ui/ChapterItem.h"

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/sys/TextFormat.h"
#include "ui/CampaignUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

void ChapterItem::Start() {
  const Ref<ChapterItem> self(this);
  if (UIButton* button = Btn.Get())
    button->SetUpEvent([self] {
      if (ChapterItem* item = self.Get()) item->OnBtnClick();
    });
  // Zero is a valid name here, the first chapter; "-1" or "1000" is refused and Chapter keeps its
  // value.
  int64_t number = 0;
  if (TextFormat::ParseInt(gameObject()->name, number) && number >= 0 && number < 1000)
    Chapter = static_cast<int>(number);
  else
    Log::Warning("Chapter card '" + gameObject()->name + "' is not named after its chapter; it stays chapter " +
                 std::to_string(Chapter));
}

void ChapterItem::OnBtnClick() {
  UIController* hub = UIController::Existing();
  if (hub == nullptr) return;
  if (CampaignUIController* map = hub->CampaignUIController.Get()) map->OnOpen(Chapter);
}

// Call it after Start has set Chapter. With chapter 0 reached, card 1 is locked and card 0 is not.
void ChapterItem::ShowLock(int reachedChapter) {
  if (GameObject* lock = Lock.Get()) lock->SetActive(Chapter > reachedChapter);
}
