#pragma once
// One gem pack offered for real money (the store's pack table): its gems, its price from the
// store's product, and its buy button, which opens the purchase sheet. A pack paid for is
// handed out by the shop: during a battle the gems are added and the gem packs window
// closes; in the menu the reward popup shows them. It counts for the BUY_GEM quest.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Text;
class UIButton;

class GemPackItem : public Component {
 public:
  int pack = 1;
  Ref<Text> TxtGems;
  Ref<Text> TxtPrice;
  Ref<UIButton> BtnBuy;

  // "gem_pack_1" ... "gem_pack_6".
  static std::string ProductId(int pack);
  // The gems of a pack; 0 for a number outside 1 to 6.
  static int PackGems(int pack);
  // Hands a paid pack out through the scene's shop (see above).
  static void GrantGemPack(int pack);

  // The texts from the pack and the store's product.
  void Refresh();
  // The buy button: the purchase sheet for this pack's product.
  void OnBuy();
};
