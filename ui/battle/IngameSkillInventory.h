#pragma once
// One of the battle display's three mana-skill slots (UIController::IngameSkillInventories):
// it holds one mana skill (its skill button in the in-battle mode) or is empty and offers the
// in-battle skill shop while buys are left. A held skill fired: the frame plays "start",
// then the skill is on for 8 s of scaled time (the hero's shots take its effect, the other
// held skills are masked, no buy button shows, the queue loses it), then "end" and the slot
// is empty. The frame's animations are its layout animator's states ("setup", the pose it
// starts from; "start", "on", "end", "collect"), its bone the child "control_move".
#include <optional>

#include "data/enums/ManaSkillType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"

class Animator;
class GameObject;
class RectTransform;
class SkillInventoryPrefab;
class Text;
class UIButton;

class IngameSkillInventory : public Component {
 public:
  static constexpr float kDefaultTime = 8.f;

  Ref<Animator> SlotAnim;
  Ref<::SkillInventoryPrefab> SkillInventoryPrefab;
  Ref<Text> TxtTimeLeft;
  Ref<GameObject> Mask;
  Ref<UIButton> BtnBuy;
  Ref<RectTransform> BoneMove;  // "control_move"
  Vec2 oldpos;
  float time = kDefaultTime;
  bool IsShow = false;

  // Puts a slot on the slot part's root `root` (layout "ingame_skill_slot"), its widgets found
  // below it.
  static IngameSkillInventory* Attach(GameObject& root);

  // (Re)fills the slot: held with `type` when `isShow`, else empty; `showeffect` plays
  // "collect", `usenow` fires the skill at once.
  void SetupData(ManaSkillType type, bool isShow, bool showeffect, bool usenow);
  // The held skill fired: "start" from the set-up pose, then the skill switches on.
  void StartUsing();
  // The empty slot's buy button: the in-battle skill shop.
  void OnBuy();

  // The first slot, in display order, that holds no skill; null when all three do.
  static IngameSkillInventory* FirstEmpty();

  // Between the end of "start" and the end of "end".
  bool IsOn() const { return on_; }
  ManaSkillType HeldType() const;

  void VisitRefs(RefVisitor& v) override {
    v(SlotAnim);
    v(SkillInventoryPrefab);
    v(TxtTimeLeft);
    v(Mask);
    v(BtnBuy);
    v(BoneMove);
  }

 protected:
  void Start() override;

 private:
  void OnAnimComplete(const std::string& state);
  void SwitchOn();
  void SwitchOff();
  void PlayPose();
  Routine ICountdown();
  void ShowBuy(bool shown);
  void ShowMask(bool shown);
  static int BuysLeft();

  RoutineHandle countdown_;
  bool on_ = false;
  bool started_ = false;
};
