/*
 * Dresses one equipment card from an item definition. SetUpData writes the name, tinted by rarity,
 * and the icon, hides the tooltip, then rebuilds the stat lines as copies of a hidden template.
 * The stats come from the item DataManager returns for the definition's ID; when it returns none,
 * the rarity line stands alone.
 */
#include "ui/store/StarterPackEquipItem.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/records/ItemInventoryBase.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"

namespace {

Color NameColour(Rarity rarity) {
  switch (rarity) {
    case Rarity::Uncommon: return *Color::FromHex("41ff00");
    case Rarity::Special: return *Color::FromHex("00a2ff");
    case Rarity::Rare: return *Color::FromHex("cf3cff");
    case Rarity::SuperRare: return *Color::FromHex("ff952d");
    case Rarity::Common: break;
  }
  return Color::White();
}

// Rounds to one decimal and drops trailing zeros: 1.25 becomes 13 tenths and reads "1.3", while 10
// goes from "10.000000" to "10." and then "10", the point stopping the trim before the whole
// part's own zero.
std::string Decimal(float value) {
  const float tenths = std::round(value * 10.f) / 10.f;
  std::string text = std::to_string(tenths);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The rarity line, then each stat the level-1 item has.
std::vector<std::string> StatLines(const ItemInventoryBase& def) {
  std::vector<std::string> lines{std::string(RarityName(def.Rarity))};
  const std::optional<ItemInventory> item = DataManager::Instance()->GetItemInventoryByID(def.ID);
  if (!item) return lines;
  if (const float attack = item->Attack(); attack > 0) lines.push_back("Attack: " + Decimal(attack));
  if (const int defense = item->Defense(); defense > 0) lines.push_back("Defense: " + std::to_string(defense));
  if (const float rate = item->Firerate(); rate > 0) lines.push_back("Attack speed: " + Decimal(rate));
  if (const float critical = item->Critical(); critical > 0) lines.push_back("Critical: " + Decimal(critical));
  return lines;
}

}  // namespace

void StarterPackEquipItem::SetUpData(const ItemInventoryBase& definition) {
  if (Text* name = TxtEquipName.Get()) {
    name->SetText(definition.Name);
    name->color = NameColour(definition.Rarity);
  }
  GamePlayResource* hub = GamePlayResource::Instance();
  if (Image* icon = ImgEquip.Get())
    icon->SetSprite(hub->IconEquipmentSpriteLoader ? hub->IconEquipmentSpriteLoader->GetSprite(definition.ID) : nullptr);
  if (GameObject* tip = Tooltip.Get()) tip->SetActive(false);
  Transform* container = StatsTransform.Get();
  GameObject* lineTemplate = StatsGO.Get();
  if (container == nullptr || lineTemplate == nullptr) return;
  // A card can be set up again, so the former lines go first; the template is spared because the
  // new lines are copied from it. Counting down keeps the indices still to visit valid if a child
  // leaves.
  for (int i = container->childCount() - 1; i >= 0; --i) {
    GameObject* child = container->GetChild(i)->gameObject();
    if (child != lineTemplate) GameObject::Destroy(child);
  }
  for (const std::string& text : StatLines(definition)) {
    GameObject* line = GameObject::Instantiate(lineTemplate, container);
    // A copy starts out hidden like its template.
    line->SetActive(true);
    if (Text* t = line->GetComponent<Text>()) t->SetText(text);
  }
}
