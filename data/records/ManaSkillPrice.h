#pragma once
// The price rules of the six mana skills, one per ManaSkillType; each absent until given.
#include <memory>

#include "data/enums/ManaSkillType.h"
#include "data/records/ManaSkillPriceItem.h"

struct ManaSkillPrice {
  std::shared_ptr<ManaSkillPriceItem> freeze;
  std::shared_ptr<ManaSkillPriceItem> fire;
  std::shared_ptr<ManaSkillPriceItem> lightning;
  std::shared_ptr<ManaSkillPriceItem> bounce;
  std::shared_ptr<ManaSkillPriceItem> double_;
  std::shared_ptr<ManaSkillPriceItem> multi;

  // The rule of one kind; null when the text lacks it or the kind is out of range.
  const ManaSkillPriceItem* ForType(ManaSkillType type) const {
    switch (type) {
      case ManaSkillType::Freeze: return freeze.get();
      case ManaSkillType::Fire: return fire.get();
      case ManaSkillType::Lightning: return lightning.get();
      case ManaSkillType::Bounce: return bounce.get();
      case ManaSkillType::Double: return double_.get();
      case ManaSkillType::Multi: return multi.get();
    }
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("freeze", freeze);
    v("fire", fire);
    v("lightning", lightning);
    v("bounce", bounce);
    v("double_", double_);
    v("multi", multi);
  }
};
