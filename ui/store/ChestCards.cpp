/*
 * Fills the widgets of the chest view from plain values: an item card from an inventory record, a
 * piece counter from a category and a count. Sprites come from the shared resource hub by enum
 * value, and a widget that was not bound is skipped.
 */
#include "data/Constants.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "ui/store/ChestItemCard.h"
#include "ui/store/ChestPieceCounter.h"

namespace {

// An index outside the list gives a null sprite, so a rarity or category with no picture in the
// hub cannot read past the end.
template <class List>
std::shared_ptr<Sprite> Entry(const List& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void ChestItemCard::SetupData(const ItemInventory& info, bool level) {
  gameObject()->SetActive(true);
  item = info;
  GamePlayResource* hub = GamePlayResource::Instance();
  if (Image* frame = Frame.Get()) frame->SetSprite(Entry(hub->ItemRankSprite, static_cast<int>(info.Rarity)));
  if (Image* icon = Icon.Get()) {
    icon->SetSprite(hub->IconEquipmentSpriteLoader ? hub->IconEquipmentSpriteLoader->GetSprite(info.ID) : nullptr);
  }
  if (Text* txt = TxtLevel.Get()) {
    txt->SetText("Lv." + std::to_string(info.Level));
    txt->gameObject()->SetActive(level);
  }
  if (Text* txt = TxtName.Get()) txt->SetText(info.Name);
}

void ChestPieceCounter::SetupData(::Category category) {
  Category = category;
  if (Image* icon = Icon.Get()) icon->SetSprite(Entry(GamePlayResource::Instance()->ItemMaterialSprite, static_cast<int>(category)));
}

// The count is coloured as well as written: 0 or less is red, 1 or more is white, so a counter
// that is refilled turns back by itself.
void ChestPieceCounter::SetQty(int qty) {
  if (Text* txt = TxtQty.Get()) {
    txt->SetText(Constants::FormatTimes(qty));
    txt->color = qty <= 0 ? Color{1, 0, 0, 1} : Color::White();
  }
}
