#pragma once
// The pause screen of a battle: the run's coins and gems, the shot chances and bonuses the
// hero has now, and three ways on: resume, restart the checkpoint in place, or go home.
// The hub stops the game (time scale 0) before it opens; resume and retry give the time
// back. Each opening counts toward the pause interstitial.
#include <string>

#include "platform/core/Ref.h"
#include "state/PauseScreenProbe.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class PlayerController;
class Text;
class Transform;
class UIButton;

class PauseUIController : public GameScreen, public PauseScreenProbe {
 public:
  static constexpr const char* kLayout = "pause";
  static constexpr float kBaseHp = 500.f;

  Ref<::Animator> Anim;
  Ref<UIButton> BtnHome, BtnRetry, BtnResume;
  Ref<Text> TxtGold, TxtGem;
  Ref<Transform> Loots;
  Ref<GameObject> SkillFreeze, SkillFire, SkillLightning, SkillBounce, SkillDouble, SkillMulti;
  Ref<GameObject> Attack, Atsp, MaxHp, Reduce, GoldDrop, Materialdrop;
  Ref<Text> TxtSkillFreeze, TxtSkillFire, TxtSkillLightning, TxtSkillBounce, TxtSkillDouble, TxtSkillMulti;
  Ref<Text> TxtAttack, TxtAtsp, TxtMaxHp, TxtReduce, TxtGoldDrop, TxtMaterialDrop;
  // Says so when no row shows.
  Ref<GameObject> NoBonus;

  // The statistics' texts (whole parts by truncation): a chance or the damage reduction
  // as "35%", the attack as "+20", the attack speed as "+0.3" (tenths), the hit points
  // against 500 as "150%", the gold and piece bonuses as "+ 30%".
  static std::string PercentText(float share);
  static std::string AttackText(float more);
  static std::string AtspText(float more);
  static std::string DropText(float share);

  void OnOpen() override;
  // Resume: the time back at once, the banner once the screen has gone.
  void OnClose() override;
  void OnRetry();
  void OnHome();
  bool OpenWhenLoaded() const override { return false; }

  bool IsPauseShown() const override { return IsOpen(); }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;

 private:
  void ShowStatistics(const PlayerController& hero);

  bool retrying_ = false;
};
