/*
 * Fills a reward card's picture and label from the item, category or mana skill it is given.
 * Sprites come from the lists and the loader of GamePlayResource, or by file name for a skill, and
 * pass through SetSprite, which leaves the old picture in place when none was found.
 */
#include "ui/battle/RewardIconCardView.h"

#include <memory>
#include <string>
#include <vector>

#include "equipment/ItemInventory.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"

namespace {
// An index outside the list gives null instead of a read past its end, so a short list costs a
// picture and not a crash.
std::shared_ptr<Sprite> At(const std::vector<std::shared_ptr<Sprite>>& sprites, int index) {
  return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
}

// The enum's value indexes kNames, so the two orders must match: value 2 loads
// skill_lightning.svg.
std::shared_ptr<Sprite> SkillSprite(ManaSkillType type) {
  static const char* const kNames[kManaSkillTypeCount] = {"freeze", "fire", "lightning", "bounce", "double", "multi"};
  const int i = static_cast<int>(type);
  if (i < 0 || i >= kManaSkillTypeCount) return nullptr;
  return Sprite::LoadAsset(std::string("sprites/icons/skill_") + kNames[i] + ".svg");
}

void SetSprite(const Ref<Image>& image, std::shared_ptr<Sprite> sprite) {
  if (Image* i = image.Get(); i != nullptr && sprite) i->SetSprite(std::move(sprite));
}
}  // namespace

void RewardIconCardView::ShowItem(const ItemInventory& item) {
  const GamePlayResource* hub = GamePlayResource::Instance();
  SetSprite(Frame, At(hub->ItemRankSprite, static_cast<int>(item.Rarity)));
  if (hub->IconEquipmentSpriteLoader) SetSprite(Icon, hub->IconEquipmentSpriteLoader->GetSprite(item.ID));
  if (Text* t = Txt.Get()) t->SetText("Lv." + std::to_string(item.Level));
}

void RewardIconCardView::ShowPiece(Category category) {
  SetSprite(Icon, At(GamePlayResource::Instance()->ItemMaterialSprite, static_cast<int>(category)));
}

void RewardIconCardView::ShowSkill(ManaSkillType type, int count) {
  SetSprite(Icon, SkillSprite(type));
  if (Text* t = Txt.Get()) t->SetText(std::to_string(count));
}
