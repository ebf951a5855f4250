/*
 * Turns a slot-machine pick, a wheel prize or a gacha pair into changes on the hero and in the
 * store. The three entry routines choose by type and share the steps above them: text at the hero,
 * chance raises, heal ramps, gauge refills, and coin or gem flights. Heals and animated refills
 * run over several frames, so the hero and the displays are looked up again after waits and may be
 * gone by then. Coins and gems are booked before their icons fly, so a flight only reports amounts
 * the store already holds.
 */
#include "battle/RunBonuses.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "battle/BattleDisplay.h"
#include "battle/BonusDisplay.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "data/enums/Category.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "state/SceneSeam.h"
#include "tools/FlightShares.h"

namespace {
using Gauge = HeroGearDisplay::Gauge;

constexpr int kFirstIcons = 6;
constexpr int kIconsPastLast = 10;  // 6 to 9 icons
// Added to the fill speed after each frame, so the gauge fills faster and faster. From empty at
// 0.02 s a frame it is full on the thirteenth frame: the speeds 1, 1.5, 2 and so on up to 7 sum to
// 52, and 52 x 0.02 = 1.04.
constexpr float kGaugeStepGrowth = 0.5f;

PlayerController* Hero() { return PlayerController::Existing(); }
DataManager* Store() { return DataManager::Instance(); }

BonusDisplay* Bonuses() {
  static SceneSeam<BonusDisplay> seam;
  return seam.Get();
}

// Null when there is no battle or its display is unset, so callers test the result before drawing.
BattleDisplay* Display() {
  GameplayController* battle = GameplayController::Existing();
  return battle != nullptr ? battle->display.Get() : nullptr;
}

void RefreshHPBar() {
  if (BattleDisplay* view = Display()) view->SetHPProgress();
}

void Sound(const char* name) {
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound(name);
}

void Quest(const char* id) { Store()->CheckQuestAndIncrease(id, 1); }

const char* EffectName(ProjectileEffectType effect) {
  switch (effect) {
    case ProjectileEffectType::Freeze: return "Freeze";
    case ProjectileEffectType::Fire: return "Fire";
    case ProjectileEffectType::Lightning: return "Lightning";
    case ProjectileEffectType::Bounce: return "Bounce";
    case ProjectileEffectType::Double: return "Double";
    case ProjectileEffectType::Multi: return "Multi";
    case ProjectileEffectType::None: break;
  }
  return "";
}

// None yields an empty id, but RaiseChance returns on None before it asks for a quest.
const char* ChanceQuest(ProjectileEffectType effect) {
  switch (effect) {
    case ProjectileEffectType::Freeze: return "GACHA_GET_FREEZE_2";
    case ProjectileEffectType::Fire: return "GACHA_GET_FIRE_2";
    case ProjectileEffectType::Lightning: return "GACHA_GET_LIGHTNING_2";
    case ProjectileEffectType::Bounce: return "GACHA_GET_BOUNCE_2";
    case ProjectileEffectType::Double: return "GACHA_GET_DOUBLE_2";
    case ProjectileEffectType::Multi: return "GACHA_GET_MULTI_2";
    case ProjectileEffectType::None: break;
  }
  return "";
}

// Takes an int because the pieces are booked and tallied by category number. A value outside the
// four categories reads as Helmet.
const char* CategoryName(int category) {
  switch (static_cast<Category>(category)) {
    case Category::Helmet: return "Helmet";
    case Category::Shield: return "Shield";
    case Category::Armor: return "Armor";
    case Category::Weapon: return "Weapon";
  }
  return "Helmet";
}

const char* RefillText(Gauge gauge) {
  switch (gauge) {
    case Gauge::Helmet: return "Refill Helmet";
    case Gauge::Shield: return "Refill Shield";
    case Gauge::Armor: return "Refill Armor";
  }
  return "";
}

int WholePart(float value) { return Constants::ToInt(value); }

// The pieces of the category booked into the store and into the run's tally.
void AwardPieces(int category, int amount, const std::string& amountText) {
  RunBonuses::ShowText("x" + amountText + " " + CategoryName(category) + " Piece");
  Store()->AddMaterialToInventory(category, amount);
  if (GameplayController* battle = GameplayController::Existing()) {
    // The number is used as an index into the run's tally, so it is checked against the size
    // first. A category out of range is still passed to the store but leaves the tally alone.
    if (category >= 0 && category < static_cast<int>(battle->MaterialsGained.size()))
      battle->MaterialsGained[static_cast<size_t>(category)] =
          SaturatingMath::Add(battle->MaterialsGained[static_cast<size_t>(category)], amount);
  }
}

// Fire rate and damage raised by a share of their own value (the wheel's atk and atsp).
void RaiseAttackByShare(int n) {
  PlayerController* hero = Hero();
  RunBonuses::ShowText("Attack +" + std::to_string(n) + "%");
  // The share is taken of the current damage, so repeated prizes compound: 200 with n = 10 becomes
  // 220, then 242.
  hero->Damage = SaturatingMath::Add(hero->Damage, WholePart(static_cast<float>(hero->Damage) * static_cast<float>(n) / 100.f));
}

void RaiseAttackSpeedByShare(int n) {
  PlayerController* hero = Hero();
  RunBonuses::ShowText("Attack Speed+" + std::to_string(n) + "%");
  // Stays a float with no cut to a whole number, so even a slow rate gains: 2 with n = 10 becomes
  // 2.2.
  hero->firerate += hero->firerate * static_cast<float>(n) / 100.f;
}

// The wheel's heal: to the base hit points, and set to them.
Routine WheelHeal(bool sound) {
  RunBonuses::ShowText("Heal HP");
  if (sound) Sound("refill");
  co_await RunBonuses::HealRamp(Constants::BASE_HP);
  // Looked up again because the hero may have gone during the ramp.
  if (PlayerController* hero = Hero()) hero->hp = Constants::BASE_HP;
  RefreshHPBar();
}

Gauge RefillGaugeOf(int index) {
  switch (static_cast<SMCategoryRefill>(index)) {
    case SMCategoryRefill::Helmet: return Gauge::Helmet;
    case SMCategoryRefill::Shield: return Gauge::Shield;
    case SMCategoryRefill::Armor: return Gauge::Armor;
  }
  return Gauge::Helmet;
}
}  // namespace

// ---------------------------------------------------------------- shared steps

std::string RunBonuses::AmountText(float q) {
  // The shortest text that reads back as the same float: 10, 0.3, 2.5.
  char buffer[32];
  // Without a precision argument to_chars picks the shortest exact form, and 32 characters hold
  // any float in it. It writes no terminating zero, so the string is built from the range up to
  // result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, q);
  return std::string(buffer, result.ptr);
}

ProjectileEffectType RunBonuses::ChanceEffectOf(SMItemCategory category, int index) {
  // Only Skill picks raise a shot chance. The None returned for other categories makes RaiseChance
  // do nothing.
  if (category != SMItemCategory::Skill) return ProjectileEffectType::None;
  switch (static_cast<SMCategorySkill>(index)) {
    case SMCategorySkill::Freeze: return ProjectileEffectType::Freeze;
    case SMCategorySkill::Bounce: return ProjectileEffectType::Bounce;
    case SMCategorySkill::Fire: return ProjectileEffectType::Fire;
    case SMCategorySkill::Double: return ProjectileEffectType::Double;
    case SMCategorySkill::Lightning: return ProjectileEffectType::Lightning;
    case SMCategorySkill::Multi: return ProjectileEffectType::Multi;
  }
  return ProjectileEffectType::None;
}

ProjectileEffectType RunBonuses::ChanceEffectOf(GachaItemType type) {
  switch (type) {
    case GachaItemType::freeze: return ProjectileEffectType::Freeze;
    case GachaItemType::fire: return ProjectileEffectType::Fire;
    case GachaItemType::lightning: return ProjectileEffectType::Lightning;
    case GachaItemType::bounce: return ProjectileEffectType::Bounce;
    case GachaItemType::double_: return ProjectileEffectType::Double;
    case GachaItemType::multi: return ProjectileEffectType::Multi;
    default: return ProjectileEffectType::None;
  }
}

void RunBonuses::ShowText(const std::string& text) {
  PlayerController* hero = Hero();
  GamePlayResource* hub = GamePlayResource::Existing();
  // Text is a side effect that may be dropped: without a hero or a resource hub the bonus itself
  // still goes on.
  if (hero == nullptr || hub == nullptr) return;
  const Transform* at = hero->EnemyAttackHPPos.Get();
  // The hero's own position stands in when no anchor for the text is set.
  hub->SpawnHpText(text, Color::White(), {1, 1}, at != nullptr ? at->position() : hero->transform()->position());
}

void RunBonuses::RaiseChance(ProjectileEffectType effect, float fraction, const std::string& text) {
  PlayerController* hero = Hero();
  // This check comes before the text, so an effect of None shows nothing, plays no particle and
  // counts towards no quest.
  if (hero == nullptr || effect == ProjectileEffectType::None) return;
  ShowText(text);
  switch (effect) {
    case ProjectileEffectType::Freeze:
      // The same fraction goes into two fields, the hero's chance and a separate Skill total, and
      // each branch has to raise both to keep them in step. The sum is passed on without a cap
      // here.
      hero->ChanceFreeze(hero->ChanceFreeze() + fraction);
      hero->ChanceFreezeSkill += fraction;
      break;
    case ProjectileEffectType::Fire:
      hero->ChanceFire(hero->ChanceFire() + fraction);
      hero->ChanceFireSkill += fraction;
      break;
    case ProjectileEffectType::Lightning:
      hero->ChanceLightning(hero->ChanceLightning() + fraction);
      hero->ChanceLightningSkill += fraction;
      break;
    case ProjectileEffectType::Bounce:
      hero->ChanceBounce(hero->ChanceBounce() + fraction);
      hero->ChanceBounceSkill += fraction;
      break;
    case ProjectileEffectType::Double:
      hero->ChanceDouble(hero->ChanceDouble() + fraction);
      hero->ChanceDoubleSkill += fraction;
      break;
    case ProjectileEffectType::Multi:
      hero->ChanceMulti(hero->ChanceMulti() + fraction);
      hero->ChanceMultiSkill += fraction;
      break;
    case ProjectileEffectType::None: break;
  }
  // Holds just the latest effect raised, while the chances themselves add up from one bonus to the
  // next.
  hero->GachaEffectType = effect;
  if (BonusDisplay* view = Bonuses()) view->PlayChanceParticle(effect);
  Quest(ChanceQuest(effect));
}

// Raises hp by 1, 2, 3 and so on, one step a frame. From 95 to a target of 100 it runs 96, 98,
// 101, and the assignment after the loop brings it back to 100.
Routine RunBonuses::HealRamp(int target) {
  // Kept as a Ref and fetched anew on each turn, because the hero can be destroyed between frames;
  // the loop then ends and the final assignment is skipped.
  const Ref<PlayerController> hero(Hero());
  int step = 1;
  while (PlayerController* h = hero.Get()) {
    if (h->hp >= target) break;
    h->hp = SaturatingMath::Add(h->hp, step);
    ++step;
    RefreshHPBar();
    co_await NextFrame();
  }
  if (PlayerController* h = hero.Get()) h->hp = target;
  RefreshHPBar();
}

// With animate the bar fills first and the defence changes afterwards; without it the refill runs
// through with no frame wait. Either way the worn item is reset if there is one, and a base item
// is lent if not.
Routine RunBonuses::RefillGauge(Gauge gauge, bool animate, bool needsIdentifier) {
  if (animate) {
    BonusDisplay* view = Bonuses();
    // Without a display the gauge counts as full, so the loop is skipped and the refill goes on at
    // once.
    float fill = view != nullptr ? view->GaugeFill(gauge) : 1.f;
    float step = 1.f;
    while (fill < 1.f) {
      fill += Time::deltaTime() * step;
      step += kGaugeStepGrowth;
      // The last step usually passes 1, hence the cap. The display is fetched again each frame
      // because it may vanish during the wait.
      if (BonusDisplay* v = Bonuses()) v->SetBonusGaugeFill(gauge, std::min(fill, 1.f));
      co_await NextFrame();
    }
    if (BonusDisplay* v = Bonuses()) v->SetBonusGaugeFill(gauge, 1.f);
  }
  ShowText(RefillText(gauge));
  // Read only now, after the frame waits, so that no pointer from before them is used.
  PlayerController* hero = Hero();
  if (hero == nullptr) co_return;

  std::optional<ItemInventory>& worn = gauge == Gauge::Helmet   ? hero->CurrentHelmet
                                       : gauge == Gauge::Shield ? hero->CurrentShield
                                                                : hero->CurrentArmor;
  // needsIdentifier makes an item with no ID count as nothing worn, which leads to the lent base
  // item instead of a reset.
  const bool equipped = worn.has_value() && (!needsIdentifier || !worn->ID.empty());
  if (equipped) {
    switch (gauge) {
      case Gauge::Helmet: hero->ResetHelmet(); break;
      case Gauge::Shield: hero->ResetShield(); break;
      case Gauge::Armor: hero->ResetArmor(); break;
    }
  } else {
    // Nothing worn there: the slot's base item is lent for the rest of the battle.
    const char* baseId = gauge == Gauge::Helmet ? "eq1" : gauge == Gauge::Shield ? "eq8" : "eq15";
    const ItemInventoryBase* base = GamePlayResource::Instance()->DataItemInventory.FindBase(baseId);
    // Leaving here keeps the hero's defence, ID string and skin untouched.
    if (base == nullptr) {
      Log::Warning(std::string("Refill: the equipment table has no ") + baseId + "; the gauge stays as it was");
      co_return;
    }
    // Maximum and current defence take the same value, so the lent gauge starts full: a base
    // defence of 30 gives 30 of 30. Only the ID string is set with it; the worn item itself is not
    // filled in here.
    switch (gauge) {
      case Gauge::Helmet:
        hero->maxhelmetDef = base->BaseDefense;
        hero->helmetDef(base->BaseDefense);
        hero->CurrentHelmetStr = base->ID;
        break;
      case Gauge::Shield:
        hero->maxshieldDef = base->BaseDefense;
        hero->shieldDef(base->BaseDefense);
        hero->CurrentShieldStr = base->ID;
        break;
      case Gauge::Armor:
        hero->maxarmorDef = base->BaseDefense;
        hero->armorDef(base->BaseDefense);
        hero->CurrentArmorStr = base->ID;
        break;
    }
  }
  // Comes after the defence and ID changes, so the skin is rebuilt when the new state is already
  // in place. A shield needs its box created as well.
  hero->GenerateSkinInGame(true);
  if (gauge == Gauge::Shield) hero->CreateShieldBox();
}

// Adds the amount to both the lasting Gold and the separate InGameGold before any icon moves, so
// an interrupted flight cannot cost coins. The flight's callbacks must not book the amount a
// second time.
void RunBonuses::AwardCoins(int amount, const Flight& flight) {
  DataManager* store = Store();
  store->Gold = SaturatingMath::Add(store->Gold, amount);
  store->InGameGold(SaturatingMath::Add(store->InGameGold(), amount));
  Fly(amount, flight);
}

// Gems have a single total here, with no in-game count beside it.
void RunBonuses::AwardGems(int amount, const Flight& flight) {
  DataManager* store = Store();
  store->Gem = SaturatingMath::Add(store->Gem, amount);
  Fly(amount, flight);
}

void RunBonuses::Fly(int amount, const Flight& flight) {
  // Shared ownership keeps the split alive until the last icon lands, which can be long after this
  // call has returned.
  auto shares = std::make_shared<FlightShares>(amount, Random::Range(kFirstIcons, kIconsPastLast));
  if (flight.started) flight.started(amount);
  // Copied out because flight is only a reference and may be gone when an icon arrives.
  const auto landed = flight.landed;
  const auto arrival = [shares, landed] {
    const int share = shares->Land();
    if (landed) landed(share);
  };
  // With no fly callback the landings are run on the spot, one per icon, so the receiver still
  // gets its reports.
  if (flight.fly)
    flight.fly(shares->icons(), arrival);
  else
    for (int i = 0; i < shares->icons(); ++i) arrival();
}

// ---------------------------------------------------------------- the slot machine

Routine RunBonuses::SlotMachinePick(SMItemCategory category, int index, float q, Awards awards) {
  // Awards is taken by value, so the callbacks live in the coroutine's own frame across the waits.
  // Without a hero the pick ends here, before anything is logged or awarded.
  PlayerController* hero = Hero();
  if (hero == nullptr) co_return;
  if (GameObject* effect = hero->GachaEffect.Get()) effect->SetActive(true);
  DataManager* store = Store();
  const int leastPieces = store->GetLeastMaterial();
  Services::Get().Events().LogEvent("TypeSlotMachine", "type", std::string(SMValueName(category, index)));
  const std::string amount = AmountText(q);

  switch (category) {
    case SMItemCategory::Skill: {
      // q is a percentage and the chances are fractions: q = 10 adds 0.1 and shows as +10%.
      const ProjectileEffectType effect = ChanceEffectOf(category, index);
      RaiseChance(effect, q / 100.f, std::string("Chance ") + EffectName(effect) + " +" + amount + "%");
      break;
    }
    case SMItemCategory::Stamina:
      switch (static_cast<SMCategoryStamina>(index)) {
        case SMCategoryStamina::RefillHP: {
          ShowText("Heal HP");
          Sound("refill");
          // Heals by a share of the maximum, capped at that maximum. With maxhp 200 and q = 20 the
          // share is 40: hp 150 goes to 190, while hp 180 would reach 220 and stops at 200.
          const int target = std::min(hero->maxhp, WholePart(static_cast<float>(hero->maxhp) * q / 100.f) + hero->hp);
          co_await HealRamp(target);
          break;
        }
        case SMCategoryStamina::RefillMaxHP: {
          ShowText("Max HP");
          Sound("refill");
          // The raise is a share of the base hit points, not of the current maximum, so repeated
          // picks add equal amounts. It is used twice: first to heal within the old maximum, then,
          // after a pause, to lift the maximum itself.
          const int raise = WholePart(static_cast<float>(Constants::BASE_HP) * q / 100.f);
          co_await HealRamp(std::min(hero->maxhp, raise + hero->hp));
          co_await WaitSeconds(kMaxHpPauseSeconds);
          const Ref<PlayerController> held(hero);
          PlayerController* h = held.Get();
          if (h == nullptr) co_return;
          const int goal = SaturatingMath::Add(h->maxhp, raise);
          int step = 1;
          // Climbs with growing steps like HealRamp: from 100 to a goal of 110 it runs 101, 103,
          // 106, 110. Where a step passes the goal, the assignment after the loop corrects it.
          while ((h = held.Get()) != nullptr && h->maxhp < goal) {
            h->maxhp = SaturatingMath::Add(h->maxhp, step);
            ++step;
            RefreshHPBar();
            co_await NextFrame();
          }
          if ((h = held.Get()) != nullptr) h->maxhp = goal;
          RefreshHPBar();
          break;
        }
        case SMCategoryStamina::DecreaseDmg:
          ShowText("Damage Reduce -" + amount + "%");
          // Reductions add up as fractions, so two picks of 10 give 0.2 in total.
          hero->decreasedmg += q / 100.f;
          break;
      }
      break;
    case SMItemCategory::Refill:
      Sound("refill");
      co_await RefillGauge(RefillGaugeOf(index), true, true);
      break;
    case SMItemCategory::Power:
      // Power picks add q itself, unlike the wheel's prizes, which raise by a percentage. Any
      // index other than Firerate is taken as attack.
      if (static_cast<SMCategoryPower>(index) == SMCategoryPower::Firerate) {
        ShowText("Attack Speed +" + amount);
        hero->firerate += q;
        Quest("GACHA_GET_FIRERATE_2");
      } else {
        ShowText("Attack +" + amount);
        hero->Damage = SaturatingMath::Add(hero->Damage, WholePart(q));
        Quest("GACHA_GET_ATK_2");
      }
      break;
    case SMItemCategory::IncreaseReward:
      // Any index other than IncreaseGold raises the material drop. Both fields are fractions, so
      // q = 25 adds 0.25.
      if (static_cast<SMCategoryIncreaseReward>(index) == SMCategoryIncreaseReward::IncreaseGold) {
        ShowText("Gold Drop +" + amount + "%");
        hero->increaseGold += q / 100.f;
      } else {
        ShowText("Material Drop +" + amount + "%");
        hero->increaseMaterial += q / 100.f;
      }
      break;
    case SMItemCategory::Reward:
      switch (static_cast<SMCategoryReward>(index)) {
        case SMCategoryReward::Gold:
          ShowText("Gold +" + amount);
          Quest("GACHA_GET_GOLD_5");
          AwardCoins(WholePart(q), awards.coins);
          break;
        case SMCategoryReward::Gem:
          ShowText("Gem +" + amount);
          Quest("GACHA_GET_GEM_1");
          AwardGems(WholePart(q), awards.gems);
          break;
        // Uses the category read at the start of the pick, the one the store reported as having
        // the fewest pieces.
        case SMCategoryReward::Material: AwardPieces(leastPieces, WholePart(q), amount); break;
      }
      break;
  }
}

// ---------------------------------------------------------------- the reward wheel

Routine RunBonuses::WheelPrize(GachaItemType type, int n, int pieceCategory, Awards awards) {
  // Same hero check and by-value awards as in SlotMachinePick, but amounts are whole numbers and
  // the piece category comes from the caller.
  PlayerController* hero = Hero();
  if (hero == nullptr) co_return;
  if (GameObject* effect = hero->GachaEffect.Get()) effect->SetActive(true);
  const std::string amount = std::to_string(n);
  switch (type) {
    case GachaItemType::freeze:
    case GachaItemType::fire:
    case GachaItemType::lightning:
    case GachaItemType::bounce:
    case GachaItemType::double_:
    case GachaItemType::multi: {
      const ProjectileEffectType effect = ChanceEffectOf(type);
      // n is a percentage here too: 15 adds 0.15 to the chance.
      RaiseChance(effect, static_cast<float>(n) / 100.f, std::string("Chance ") + EffectName(effect) + " +" + amount + "%");
      break;
    }
    // The slot's amount is ignored, since the heal goes to the base hit points whatever n is.
    case GachaItemType::hp: co_await WheelHeal(true); break;
    case GachaItemType::fill_helmet:
    case GachaItemType::fill_shiield:
    case GachaItemType::fill_armor:
      Sound("refill");
      // Animated, and an item with no ID counts as not worn, just as for a slot-machine refill.
      co_await RefillGauge(type == GachaItemType::fill_helmet    ? Gauge::Helmet
                           : type == GachaItemType::fill_shiield ? Gauge::Shield
                                                                 : Gauge::Armor,
                           true, true);
      break;
    case GachaItemType::atsp:
      RaiseAttackSpeedByShare(n);
      Quest("GACHA_GET_FIRERATE_2");
      break;
    case GachaItemType::atk:
      RaiseAttackByShare(n);
      Quest("GACHA_GET_ATK_2");
      break;
    case GachaItemType::gold:
      Quest("GACHA_GET_GOLD_5");
      AwardCoins(n, awards.coins);
      break;
    case GachaItemType::gem:
      Quest("GACHA_GET_GEM_1");
      AwardGems(n, awards.gems);
      break;
    case GachaItemType::material: AwardPieces(pieceCategory, n, amount); break;
  }
}

// The quiet variant: it plays no sound, fills no gauge bar frame by frame and counts no quests.
// Only the heal spreads over frames.
Routine RunBonuses::EarnGachaPair(GachaItemType type, int n) {
  switch (type) {
    case GachaItemType::atk: RaiseAttackByShare(n); break;
    case GachaItemType::atsp: RaiseAttackSpeedByShare(n); break;
    case GachaItemType::hp: co_await WheelHeal(false); break;
    // With needsIdentifier off, any worn item is reset even if it has no ID; the base item is lent
    // only when the slot is empty.
    case GachaItemType::fill_helmet: co_await RefillGauge(Gauge::Helmet, false, false); break;
    case GachaItemType::fill_shiield: co_await RefillGauge(Gauge::Shield, false, false); break;
    case GachaItemType::fill_armor: co_await RefillGauge(Gauge::Armor, false, false); break;
    // Shot chances, coins, gems and pieces do nothing here.
    default: break;
  }
}
