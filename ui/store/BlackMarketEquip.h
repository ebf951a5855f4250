#pragma once
// One equipment offer of the daily market: the item's name in its rarity's colour, its icon,
// its stats and its price in gems. Buying hands the item out through the reward popup; the
// offer stays and can be bought again.
#include <string>

#include "data/enums/Category.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class Image;
class Text;
class UIButton;
struct ItemInventoryBase;

class BlackMarketEquip : public Component {
 public:
  Ref<Text> TxtName, TxtPrice, TxtStats;
  Ref<Image> ImgIcon;
  Ref<UIButton> BtnBuy;
  std::string ID;
  int Price = 0;
  const ItemInventoryBase* ibase = nullptr;
  ::Category category = ::Category::Helmet;

  void SetupData(const std::string& id);
  void OnBuy();

  void VisitRefs(RefVisitor& v) override { v(TxtName), v(TxtPrice), v(TxtStats), v(ImgIcon), v(BtnBuy); }

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
