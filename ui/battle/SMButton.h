#pragma once
// One cell of a slot-machine reel: a bonus of the reel's category (its icon, its amount from
// the SMMul dataset, its name), moving down the reel each physics step and wrapping round
// until the winning cell stops its reel; a tap on the stopped winner takes the bonus.
#include <memory>
#include <string>
#include <vector>

#include "battle/RunBonuses.h"
#include "data/enums/SMItemCategory.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/render/Sprite.h"
#include "ui/UIButton.h"

class Image;
class SlotMachine;
class Text;

class SMButton : public UIButton {
 public:
  static constexpr float kStopWindow = 40.f;  // the winner stops within this of the centre
  static constexpr float kSlowestSpeed = 2.f;

  int topPosY = 0;
  int minPosY = 0;
  float speed = 0.f;
  float slowdown = 0.f;
  float timestop = 0.f;
  bool isChoosenItem = false;
  Ref<SlotMachine> Parent;
  Ref<::Image> Img;
  Ref<Text> TxtQty;
  SMItemCategory Category = SMItemCategory::Skill;
  int RewardIndex = 0;
  float Qty = 0.f;
  bool rolling = false;
  std::string Name;
  std::vector<std::shared_ptr<Sprite>> CategorySkillSprites, CategoryStaminaSprites, CategoryRefillSprites,
      CategoryPowerSprites, CategoryIncreaseRewardSprites, CategoryRewardSprites;  // by RewardIndex
  std::shared_ptr<Sprite> IconRandom;

  // The cell's bonus: icon, name, amount and its text.
  void SetupData(SMItemCategory category, int index);
  // The amount of a bonus from the dataset (Reward amounts by the frontier and the chapter).
  static float QtyOf(SMItemCategory category, int index);
  static std::string NameOf(SMItemCategory category, int index);
  static std::string AmountTextOf(SMItemCategory category, int index, float qty);

  // A tap on the stopped winner.
  void OnChoose();
  // The bonus routine of this cell's pick; run by the hero so a closing screen never cuts it.
  static Routine IHandleChoose(SMItemCategory category, int index, float qty, RunBonuses::Awards awards);
  // Waiting for a re-spin: the "?" icon and no amount.
  void ShowRandom();

  void VisitRefs(RefVisitor& v) override {
    UIButton::VisitRefs(v);
    v(Parent);
    v(Img);
    v(TxtQty);
  }

 protected:
  void Start() override;
  void FixedUpdate() override;
  bool ReceivesFrameCallbacks() const override { return true; }

 private:
  const std::vector<std::shared_ptr<Sprite>>& SpritesOf(SMItemCategory category) const;
};
