#pragma once
// One pooled reward icon: a coin, gold, gem, experience, equipment card, piece, mana skill
// or stamina point moving toward a counter. Set up right after it was spawned and placed,
// it either falls to the landing line and lies there as a pickup until the battle driver
// sends it on at a clear, or flies at once: a short burst, a pause, then a run that speeds
// up toward where its target was when the run began. On arrival it calls its caller back
// once and goes back to the pool; it is never destroyed.
#include <functional>
#include <optional>
#include <string>

#include "battle/RewardIconScreens.h"
#include "data/enums/Category.h"
#include "data/enums/CoinGemType.h"
#include "data/enums/ManaSkillType.h"
#include "equipment/ItemInventory.h"
#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"
#include "platform/core/Vec2.h"
#include "state/SceneSeam.h"

class Animator;
class Canvas;
class GameObject;
class Text;
class Transform;

class FylingCoinGem : public Component {
 public:
  static constexpr double kBadgeSeconds = 2.0;  // real time
  static constexpr float kBurstSeconds = 0.2f;
  static constexpr float kBurstFactor = 1.2f;
  static constexpr float kMaxStep = 4.f;  // world units a frame
  static constexpr float kSnap = 0.05f;
  static constexpr float kFallSpeed = 0.2f;
  static constexpr int kOrderOverScreens = 19;  // over the menu's screens and the slot machine
  static constexpr int kOrderInBattle = 3;      // over the battle display

  // The looks, one per kind, in the order of CoinGemType but EXP (a text).
  Ref<GameObject> Coin, Gold, Gem, Equip, Material, X2, Skill, Stamina;
  Ref<Text> EXP;
  Ref<Text> TxtX2;
  Ref<Transform> Des;
  std::function<void()> Callback;
  Ref<Animator> CoinSke, EquipSke, MaterialSke, SkillSke;
  // The card widgets inside the Equip, Material and Skill looks (RewardIconCard).
  Ref<Component> ItemInventoryPrefab, MaterialInventoryPrefab, SkillInventoryPrefab;
  Ref<Canvas> canvasSelf;

  // Prepares an icon its caller has just spawned and placed: `des` is the target, `callback`
  // runs once on arrival, `speedT` scales the first step of the run. With `excuseNow` it
  // flies at once; otherwise it falls to the landing line and lies there.
  void SetUpData(bool x2, float speedT, CoinGemType type, Ref<Transform> des, std::function<void()> callback,
                 bool excuseNow, int qty, const std::optional<ItemInventory>& item, Category category,
                 ManaSkillType skillType, const std::string& xx);
  // Sends the icon to its target. An icon that cannot fly (no target, not active) calls back
  // at once and goes back to the pool; one already flying goes on as it was.
  virtual void DoCoinEffect();

  CoinGemType type() const { return type_; }
  bool IsFlying() const { return flying_; }
  bool IsFalling() const { return falling_; }
  float speed() const { return Speed; }

  // The run's step rule: below the cap the step grows by frame time / d, at the cap it stays.
  static float NextStep(float step, float frameTime, float distance);
  // One frame of the run toward `to` by at most `step`, snapped onto it within kSnap on both axes.
  static Vec2 StepToward(Vec2 from, Vec2 to, float step);

  void VisitRefs(RefVisitor& v) override {
    v(Coin), v(Gold), v(Gem), v(Equip), v(Material), v(X2), v(Skill), v(Stamina), v(EXP), v(TxtX2), v(Des);
    v(CoinSke), v(EquipSke), v(MaterialSke), v(SkillSke);
    v(ItemInventoryPrefab), v(MaterialInventoryPrefab), v(SkillInventoryPrefab), v(canvasSelf);
  }

 protected:
  // Subscribes to the animated looks' completions ("drop" goes on to "idle").
  void Awake() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& /*map*/) override;
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  Routine IFlight();
  Routine IFall();
  // Each frame toward `to` from the step `step` until exactly there.
  Routine IRunTo(Vec2 to, float distance, float step);
  void Arrive();
  void ShowLook(CoinGemType type);
  void WatchDrop(Animator* look);

  float Speed = 0.f;
  CoinGemType type_ = CoinGemType::Coin;
  bool flying_ = false;
  bool falling_ = false;
  RoutineHandle move_;
  DelayedCallHandle hideBadge_;
  SceneSeam<RewardIconScreens> screens_;
};
