/*
 * Fills the pause screen from the stored run totals and the hero's current values, and carries out
 * the player's choice. OnOpen blocks aiming, readies the buttons and has ShowStatistics fill the
 * rows. OnClose and OnRetry both restart time and end in GameScreen::OnClose; OnClosed then reads
 * retrying_ to tell which of them it was. OnHome leaves through a scene reload instead and does
 * not close the screen.
 */
#include "ui/battle/PauseUIController.h"

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"

namespace {
void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void Suspend(const Ref<UIButton>& button, bool suspended) {
  if (UIButton* b = button.Get()) b->SuspendClick(suspended);
}

// A row shows only for a positive value; `any` notes that one did.
void Row(const Ref<GameObject>& row, const Ref<Text>& text, bool shown, const std::string& value, bool& any) {
  if (GameObject* go = row.Get()) go->SetActive(shown);
  // A hidden row keeps its old text, which is written afresh before the row shows again.
  if (shown) SetText(text, value);
  any = any || shown;
}

// The block works through the shooter's isShooting flag: opening sets it, and resuming or the end
// of a retry clears it.
void SetAiming(bool blocked) {
  if (Shooter* shooter = Shooter::Existing()) shooter->isShooting = blocked;
}
}  // namespace

void PauseUIController::Bind(ScreenBinder& bind) {
  bind.Button("Window/Buttons/BtnHome", &PauseUIController::OnHome);
  bind.Button("Window/Buttons/BtnRetry", &PauseUIController::OnRetry);
  bind.Button("Window/Buttons/BtnResume", &PauseUIController::OnClose);
  bind.Widget("", Anim);
  bind.Widget("Window/Buttons/BtnHome", BtnHome);
  bind.Widget("Window/Buttons/BtnRetry", BtnRetry);
  bind.Widget("Window/Buttons/BtnResume", BtnResume);
  bind.Widget("Window/Gains/Gold/TxtGold", TxtGold);
  bind.Widget("Window/Gains/Gem/TxtGem", TxtGem);
  bind.Widget("Window/TxtNoBonus", NoBonus);
  // Pairs a layout name with the row and text it fills: "Attack" binds Window/Stats/Attack and
  // Window/Stats/Attack/TxtValue. The names must match the layout exactly, and a new entry also
  // needs its Row call in ShowStatistics.
  const struct {
    const char* name;
    Ref<GameObject>* row;
    Ref<Text>* text;
  } rows[] = {{"SkillFreeze", &SkillFreeze, &TxtSkillFreeze},
              {"SkillFire", &SkillFire, &TxtSkillFire},
              {"SkillLightning", &SkillLightning, &TxtSkillLightning},
              {"SkillBounce", &SkillBounce, &TxtSkillBounce},
              {"SkillDouble", &SkillDouble, &TxtSkillDouble},
              {"SkillMulti", &SkillMulti, &TxtSkillMulti},
              {"Attack", &Attack, &TxtAttack},
              {"Atsp", &Atsp, &TxtAtsp},
              {"MaxHp", &MaxHp, &TxtMaxHp},
              {"Reduce", &Reduce, &TxtReduce},
              {"GoldDrop", &GoldDrop, &TxtGoldDrop},
              {"Materialdrop", &Materialdrop, &TxtMaterialDrop}};
  for (const auto& r : rows) {
    const std::string path = std::string("Window/Stats/") + r.name;
    bind.Widget(path, *r.row);
    bind.Widget(path + "/TxtValue", *r.text);
  }
}

// Truncates, so 0.125 gives "12%" and a positive share below 0.01 gives "0%", although its row is
// shown.
std::string PauseUIController::PercentText(float share) { return std::to_string(static_cast<int>(share * 100.f)) + "%"; }

// Texts are appended rather than "+" + number: GCC 12 reports a false overlap in that operator+.
std::string PauseUIController::AttackText(float more) {
  std::string text = "+";
  text += std::to_string(static_cast<int>(more));
  return text;
}

// Works in whole tenths, cut off and not rounded: 0.25 becomes 2 tenths and "+0.2", 1.5 becomes
// "+1.5".
std::string PauseUIController::AtspText(float more) {
  const int tenths = static_cast<int>(more * 10.f);
  std::string text = "+";
  text += std::to_string(tenths / 10);
  // A whole value has no decimal part: 1.0 is 10 tenths and reads "+1".
  if (tenths % 10 != 0) {
    text += '.';
    text += std::to_string(tenths % 10);
  }
  return text;
}

std::string PauseUIController::DropText(float share) { return "+ " + PercentText(share); }

void PauseUIController::OnOpen() {
  // Cleared here as well, so an earlier retry cannot be mistaken for the way this visit ends.
  retrying_ = false;
  GameScreen::OnOpen();
  DataManager* store = DataManager::Instance();
  // May ask for an interstitial; its close leaves the game stopped while this is open.
  store->PauseCount(store->PauseCount() + 1);
  SetText(TxtGold, Constants::FormatNum(store->InGameGold()));
  SetText(TxtGem, Constants::FormatNum(store->InGameGem()));
  SetAiming(true);
  // The button that ended an earlier visit was left suspended, so all three are released on
  // opening.
  Suspend(BtnHome, false);
  Suspend(BtnRetry, false);
  Suspend(BtnResume, false);
  if (const PlayerController* hero = PlayerController::Existing()) ShowStatistics(*hero);
  if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
}

void PauseUIController::ShowStatistics(const PlayerController& hero) {
  bool any = false;
  Row(SkillFreeze, TxtSkillFreeze, hero.ChanceFreeze() > 0.f, PercentText(hero.ChanceFreeze()), any);
  Row(SkillFire, TxtSkillFire, hero.ChanceFire() > 0.f, PercentText(hero.ChanceFire()), any);
  Row(SkillLightning, TxtSkillLightning, hero.ChanceLightning() > 0.f, PercentText(hero.ChanceLightning()), any);
  Row(SkillBounce, TxtSkillBounce, hero.ChanceBounce() > 0.f, PercentText(hero.ChanceBounce()), any);
  Row(SkillDouble, TxtSkillDouble, hero.ChanceDouble() > 0.f, PercentText(hero.ChanceDouble()), any);
  Row(SkillMulti, TxtSkillMulti, hero.ChanceMulti() > 0.f, PercentText(hero.ChanceMulti()), any);
  // Shows what the hero has beyond the equipped base: a Damage of 120 over a base of 100 reads
  // "+20", and an equal value hides the row.
  const float attack = static_cast<float>(hero.Damage) - hero.BaseDamageEquipped;
  Row(Attack, TxtAttack, attack > 0.f, AttackText(attack), any);
  const float atsp = hero.firerate - hero.BaseFirerateEquipped;
  Row(Atsp, TxtAtsp, atsp > 0.f, AtspText(atsp), any);
  Row(Reduce, TxtReduce, hero.decreasedmg > 0.f, PercentText(hero.decreasedmg), any);
  // Unlike the attack rows this shows the whole value against kBaseHp, not the gain: 750 hit
  // points give 1.5 and "150%", while 500 or fewer hide the row.
  const float hp = static_cast<float>(hero.maxhp) / kBaseHp;
  Row(MaxHp, TxtMaxHp, hp > 1.f, PercentText(hp), any);
  Row(GoldDrop, TxtGoldDrop, hero.increaseGold > 0.f, DropText(hero.increaseGold), any);
  Row(Materialdrop, TxtMaterialDrop, hero.increaseMaterial > 0.f, DropText(hero.increaseMaterial), any);
  if (GameObject* none = NoBonus.Get()) none->SetActive(!any);
}

void PauseUIController::OnClose() {
  // A second click while the screen is closing does nothing.
  if (!IsOpen()) return;
  Suspend(BtnResume, true);
  SetAiming(false);
  Time::SetTimeScale(1);
  GameScreen::OnClose();
}

void PauseUIController::OnRetry() {
  if (!IsOpen()) return;
  Suspend(BtnRetry, true);
  // Must be set before the close below, because OnClosed reads it to choose its path.
  retrying_ = true;
  if (GameplayController* battle = GameplayController::Existing()) battle->Retry();
  Time::SetTimeScale(1);
  // The base close is called directly, not this class's OnClose, so aiming stays blocked until the
  // screen has gone.
  GameScreen::OnClose();
}

void PauseUIController::OnClosed() {
  GameScreen::OnClosed();
  // After a retry the aiming block is lifted here and the banner call is passed over; after a
  // resume OnClose has already lifted the block.
  if (retrying_) {
    retrying_ = false;
    SetAiming(false);
    return;
  }
  DataManager::Instance()->ShowBanner();
}

void PauseUIController::OnHome() {
  if (!IsOpen()) return;
  Suspend(BtnHome, true);
  GameplayController* battle = GameplayController::Existing();
  // Without a battle there is neither a stage to record nor a scene to reload from here.
  if (battle == nullptr) return;
  DataManager* store = DataManager::Instance();
  // The stage record is the frontier's progress: a replayed earlier checkpoint leaves it.
  if (battle->currentCheckpoint == store->CheckPoint && store->MaxStage() < battle->currentStage)
    store->MaxStage(battle->currentStage);
  battle->ReloadScene();
}
