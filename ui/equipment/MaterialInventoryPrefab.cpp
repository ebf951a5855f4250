/*
 * Shows how many pieces of one kind the player has, as an icon and a coloured count. On supplies
 * the counter with its widgets bound, SetupData picks the kind, and LoadQty reads the count of
 * that kind and passes it to SetQty, so SetupData has to come before LoadQty.
 */
#include "platform/core/RefVisitor.h"
#include "ui/equipment/MaterialInventoryPrefab.h"
#include "platform/core/RefVisitor.h"

#include "platform/core/RefVisitor.h"
#include "data/Constants.h"
#include "platform/core/RefVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "ui/equipment/CardParts.h"

MaterialInventoryPrefab* MaterialInventoryPrefab::On(GameObject& counter) {
  if (auto* found = counter.GetComponent<MaterialInventoryPrefab>()) return found;
  auto* made = counter.AddComponent<MaterialInventoryPrefab>();
  made->Icon = CardParts::ChildComponent<::Image>(&counter, "Icon");
  made->TxtQty = CardParts::ChildComponent<Text>(&counter, "TxtQty");
  return made;
}

void MaterialInventoryPrefab::SetupData(::Category category) {
  // The kind is stored before the early return, so LoadQty counts the right pieces even when there
  // is no icon to set.
  Category = category;
  ::Image* icon = Icon.Get();
  const GamePlayResource* hub = GamePlayResource::Existing();
  if (icon == nullptr || hub == nullptr) return;
  const auto index = static_cast<size_t>(category);
  if (index < hub->ItemMaterialSprite.size()) icon->SetSprite(hub->ItemMaterialSprite[index]);
}

void MaterialInventoryPrefab::SetQty(int qty) {
  Text* text = TxtQty.Get();
  if (text == nullptr) return;
  text->SetText(CardParts::CountText(Constants::FormatNum(qty)));
  text->color = qty <= 0 ? CardParts::kShort : Color::White();
}

void MaterialInventoryPrefab::LoadQty() {
  // Without a store the count is shown as 0, in red.
  const DataManager* store = DataManager::Existing();
  SetQty(store != nullptr ? store->MaterialCount(Category) : 0);
}

void MaterialInventoryPrefab::VisitRefs(RefVisitor& v) {
  v(Icon);
  v(TxtQty);
}
