#pragma once
// One prize on the reward wheel: the prize's icon and its amount ("+10%" for attack, attack
// speed and the shot chances, "x25" for coins, gems and pieces, nothing for the heal and the
// refills). Its layout is the wheel's "Item" template, copied under each slot position.
#include "data/enums/Category.h"
#include "data/enums/GachaItemType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"

class GameObject;
class Image;
class Text;

class GachaItem : public Component {
 public:
  Ref<Text> text;
  ::GachaItemType GachaItemType = GachaItemType::atk;
  Ref<GameObject> ChangeEffect;
  Ref<::Image> Img;
  int prob = 0;

  int Qty() const { return qty_; }
  void Qty(int value);
  // The prize's look: its icon by type, its amount text.
  void Show(::GachaItemType type, int amount);
  void SetMaterialSprite(Category category);
  // The amount text of a prize.
  static std::string AmountText(::GachaItemType type, int amount);

  void VisitRefs(RefVisitor& v) override {
    v(text);
    v(ChangeEffect);
    v(Img);
  }

 protected:
  void OnEnable() override;

 private:
  int qty_ = 0;
};
