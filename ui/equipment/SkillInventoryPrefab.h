#pragma once
// The skill button: one mana skill's icon, with its count where the mode shows one. Four
// modes: an owned skill on the equipment screen (a tap equips it), an equipped slot there (a
// tap takes it off), the skill held by an in-battle slot (a tap fires it) and a reward
// display (no tap). Its layout is the part "skill_button".
#include <functional>
#include <memory>
#include <vector>

#include "data/enums/ManaSkillType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"

class GameObject;
class Image;
class IngameSkillInventory;
class Text;
class UIButton;

enum class SkillButtonType : int { Inventory = 0, Equipped = 1, InGame = 2, Reward = 3 };

class SkillInventoryPrefab : public Component {
 public:
  ::SkillButtonType SkillButtonType = SkillButtonType::Inventory;
  ::ManaSkillType ManaSkillType = ManaSkillType::Freeze;
  Ref<Image> ImgIcon;
  Ref<Text> TxtQty;
  Ref<UIButton> BtnUse;
  std::vector<std::shared_ptr<Sprite>> SprIcons;  // by ManaSkillType
  Ref<::IngameSkillInventory> IngameSkillInventory;
  // What the host panel does after an equip or an unequip changed the queue (the equipment
  // screen's skill panel refreshes itself, InventoryController::OnCheckManaSkill).
  std::function<void()> OnQueueChanged;

  // Finds the button's widgets under `root` (the part's root) and puts a skill button on it.
  static SkillInventoryPrefab* Attach(GameObject& root);
  // The icons by kind ("sprites/icons/skill_freeze.svg" ...).
  static std::vector<std::shared_ptr<Sprite>> LoadIcons();

  // Applies the mode; it also runs by itself two frames after the first frame.
  void SetupData();
  void SetQty(int qty);
  // "x" + the count owned, red when there are none.
  void UpdateQty();
  void UseInGame();
  void EquipSkill();
  void UnequipSkill();

  void VisitRefs(RefVisitor& v) override {
    v(ImgIcon);
    v(TxtQty);
    v(BtnUse);
    v(IngameSkillInventory);
  }

 protected:
  void Start() override;

 private:
  Routine ISetupLater();
  int Owned() const;
};
