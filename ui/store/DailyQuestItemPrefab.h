#pragma once
// One row of the daily-quest screen: the quest's title, its reward, its progress bar, and
// Go (while it is being done), Claim (once done) or the claimed look.
#include <array>
#include <memory>
#include <optional>

#include "data/records/DailyQuest.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "state/DailyQuestPlayerData.h"

class GameObject;
class Image;
class Sprite;
class Text;
class UIButton;

class DailyQuestItemPrefab : public Component {
 public:
  Ref<Text> TxtName, TxtPriceQty, TxtProcessQty;
  Ref<Image> PrgProgress, IconPrice;
  Ref<UIButton> BtnGo, BtnClaim;
  Ref<GameObject> Claimed, Mask;
  std::array<std::shared_ptr<Sprite>, kDailyQuestPriceTypeCount> SpritePrice;  // by DailyQuestPriceType
  std::optional<DailyQuest> QuestData;
  // The row's quest: an index into the store's list of today's quests (the list may grow
  // while the row lives, so no pointer is kept).
  int QuestIndex = -1;
  int Price = 0;

  void SetupData(int questIndex);
  void UpdateData();
  void DoAction();
  void OnClaim();
  // The row's quest in the store; null when the row has none.
  DailyQuestPlayerData* QuestPlayerData() const;

  void VisitRefs(RefVisitor& v) override {
    v(TxtName), v(TxtPriceQty), v(TxtProcessQty), v(PrgProgress), v(IconPrice);
    v(BtnGo), v(BtnClaim), v(Claimed), v(Mask);
  }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
