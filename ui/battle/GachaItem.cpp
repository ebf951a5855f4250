/*
 * Turns a prize's type and amount into an icon and a line of text. Show is the entry point: it
 * stores the type, loads the icon and passes the amount to the Qty setter, which formats it by the
 * stored type. For a piece prize, SetMaterialSprite can then replace the general icon with that of
 * the category.
 */
#include "ui/battle/GachaItem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"

namespace {
const char* IconOf(GachaItemType type) {
  switch (type) {
    case GachaItemType::atk: return "bonus_attack";
    case GachaItemType::atsp: return "bonus_attack_speed";
    case GachaItemType::gem: return "gem_pile";
    case GachaItemType::gold: return "coin_pile";
    case GachaItemType::hp: return "bonus_heal";
    case GachaItemType::fill_armor: return "refill_armor";
    case GachaItemType::fill_shiield: return "refill_shield";
    case GachaItemType::fill_helmet: return "refill_helmet";
    case GachaItemType::freeze: return "skill_freeze";
    case GachaItemType::fire: return "skill_fire";
    case GachaItemType::lightning: return "skill_lightning";
    case GachaItemType::bounce: return "skill_bounce";
    case GachaItemType::double_: return "skill_double";
    case GachaItemType::multi: return "skill_multi";
    // A stand-by icon for pieces, kept when SetMaterialSprite finds no sprite for the category.
    case GachaItemType::material: return "piece_helmet";
  }
  return "random";
}
}  // namespace

// Gold with 25 gives "x25", attack with 10 gives "+10%", and a heal or refill gives an empty text
// whatever its amount.
std::string GachaItem::AmountText(::GachaItemType type, int amount) {
  switch (type) {
    case GachaItemType::gem:
    case GachaItemType::gold:
    case GachaItemType::material: {
      std::string line = "x";  // appended: see SkillInventoryPrefab::SetQty
      line += std::to_string(amount);
      return line;
    }
    case GachaItemType::hp:
    case GachaItemType::fill_armor:
    case GachaItemType::fill_shiield:
    case GachaItemType::fill_helmet: return "";
    default: {
      std::string line = "+";
      line += std::to_string(amount);
      line += "%";
      return line;
    }
  }
}

// The text depends on the stored GachaItemType, so the type has to be set before the amount, as
// Show does.
void GachaItem::Qty(int value) {
  qty_ = value;
  if (Text* t = text.Get()) t->SetText(AmountText(GachaItemType, qty_));
}

void GachaItem::Show(::GachaItemType type, int amount) {
  GachaItemType = type;
  if (::Image* img = Img.Get()) img->SetSprite(Sprite::LoadAsset(std::string("sprites/icons/") + IconOf(type) + ".svg"));
  Qty(amount);
}

// Call it after Show, which would otherwise put the general icon back. A category out of range or
// an empty sprite leaves the present icon alone.
void GachaItem::SetMaterialSprite(Category category) {
  const auto& sprites = GamePlayResource::Instance()->ItemMaterialSprite;
  const auto index = static_cast<size_t>(category);
  if (::Image* img = Img.Get(); img != nullptr && index < sprites.size() && sprites[index]) img->SetSprite(sprites[index]);
}

// Enabling the item switches the effect off, so whoever wants it shown turns it on after
// activating the item.
void GachaItem::OnEnable() {
  if (GameObject* effect = ChangeEffect.Get()) effect->SetActive(false);
}
