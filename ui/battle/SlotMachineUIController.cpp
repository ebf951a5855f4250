/*
 * Runs the slot-machine screen from its opening to the next battle stage. OnEnable resets the
 * visit and IOpen starts the reels through GenerateItem; a tapped winner comes back through
 * OnChoose to IChoose, which has the hero pay the bonus. The first pick leads to one re-spin
 * offer, free or for gems or a video, and a pick after the re-spin closes the screen. Taps, timers
 * and routines share closing_, which keeps them from starting anything while the screen goes away.
 * OnClosed then starts the stage.
 */
#include "ui/battle/SlotMachineUIController.h"

#include <algorithm>
#include <string>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "tools/QBMaths.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/battle/SMButton.h"
#include "ui/battle/SlotMachine.h"
#include "ui/equipment/SkillShopPayments.h"

namespace {
constexpr int kReels = 3;
// Each reel runs at full speed a little longer than the one before it, so they stop left
// to right.
constexpr float kReelTimestop[kReels] = {0.6f, 1.0f, 1.4f};
// Speed lost per second after the full-speed time: a reel at 20 would be down to 2 after 18 / 60 =
// 0.3 seconds, unless its winner stops it sooner.
constexpr float kReelSlowdown = 60.f;

std::shared_ptr<Sprite> Icon(const std::string& name) { return Sprite::LoadAsset("sprites/icons/" + name + ".svg"); }

std::vector<std::shared_ptr<Sprite>> Icons(std::initializer_list<const char*> names) {
  std::vector<std::shared_ptr<Sprite>> icons;
  for (const char* name : names) icons.push_back(Icon(name));
  return icons;
}

// The cell template's icons by category, in each enumeration's order.
void LoadCellIcons(SMButton& cell) {
  cell.CategorySkillSprites =
      Icons({"skill_freeze", "skill_bounce", "skill_fire", "skill_double", "skill_lightning", "skill_multi"});
  cell.CategoryStaminaSprites = Icons({"bonus_heal", "bonus_max_hp", "bonus_damage_reduction"});
  cell.CategoryRefillSprites = Icons({"refill_helmet", "refill_shield", "refill_armor"});
  cell.CategoryPowerSprites = Icons({"bonus_attack_speed", "bonus_attack"});
  cell.CategoryIncreaseRewardSprites = Icons({"bonus_gold_drop", "bonus_piece_drop"});
  cell.CategoryRewardSprites = Icons({"coin_pile", "gem_pile", "piece_helmet"});
  cell.IconRandom = Icon("random");
}

bool IsWhale() { return DataManager::Instance()->UserPropertyType == UserPropertyType::Whale; }
}  // namespace

void SlotMachineUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Widget("Window/Counters", counters_);
  bind.Widget("Window/Counters/Gold/TxtGold", TxtGold);
  bind.Widget("Window/Counters/Gem/TxtGem", TxtGem);
  bind.Widget("Window/Offer/TextDes", TextDes);
  const std::pair<const char*, Ref<UIButton>*> buttons[] = {
      {"Window/Offer/HBtnSpinFree/BtnSpinFree", &BtnSpinFree},
      {"Window/Offer/HBtnSpinGem/BtnSpinGem", &BtnSpinGem},
      {"Window/Offer/HBtnSpinVideo/BtnSpinVideo", &BtnSpinVideo},
      {"Window/Offer/HBtnSpinGem2/BtnSpinGem2", &BtnSpinGem2},
      {"Window/HBtnNext/BtnNext", &BtnNext}};
  bind.Button(buttons[0].first, &SlotMachineUIController::OnSpinFree);
  bind.Button(buttons[1].first, &SlotMachineUIController::OnSpinGem);
  bind.Button(buttons[2].first, &SlotMachineUIController::OnSpinVideo);
  // Both gem buttons lead to the same handler: the first is shown alone, this one beside the video
  // button.
  bind.Button(buttons[3].first, &SlotMachineUIController::OnSpinGem);
  bind.Button(buttons[4].first, &SlotMachineUIController::OnNext);
  for (const auto& [path, member] : buttons) bind.Widget(path, *member);
  bind.Widget("Window/Offer/HBtnSpinGem/BtnSpinGem/TxtGemCost", TxtGemCost);
  bind.Widget("Window/Offer/HBtnSpinGem2/BtnSpinGem2/TxtGemCost", TxtGemCost2);

  // Cleared first, so that binding again does not add the reels twice.
  SlotMachines.clear();
  for (int i = 0; i < kReels; ++i) {
    const std::string at = "Window/Reels/Reel" + std::to_string(i);
    Ref<GameObject> root;
    Ref<RectTransform> holder;
    Ref<GameObject> cell;
    Ref<Text> name;
    bind.Widget(at, root);
    bind.Widget(at + "/Window/ItemHolder", holder);
    bind.Widget(at + "/Window/ItemHolder/Cell", cell);
    bind.Widget(at + "/TxtName", name);
    GameObject* go = root.Get();
    GameObject* templ = cell.Get();
    // A reel whose root or cell is missing is left out, so the list can be shorter than kReels;
    // GenerateItem allows for that.
    if (go == nullptr || templ == nullptr) continue;
    auto* reel = go->AddComponent<SlotMachine>();
    reel->Anim = go->GetComponent<Animator>();
    reel->ItemHolder = holder;
    reel->TxtName = name;
    reel->timestop = kReelTimestop[i];
    reel->slowdown = kReelSlowdown;
    // The way back for a pick: a tapped cell finds its reel, and the reel finds this screen.
    reel->Parent = this;
    auto* item = templ->AddComponent<SMButton>();
    if (Transform* icon = templ->transform()->Find("Icon")) item->Img = icon->gameObject()->GetComponent<::Image>();
    if (Transform* qty = templ->transform()->Find("TxtQty")) item->TxtQty = qty->gameObject()->GetComponent<Text>();
    // Filled on the template, since InitItems makes the cells by copying it.
    LoadCellIcons(*item);
    templ->SetActive(false);
    reel->SlotMachineItem = item;
    SlotMachines.push_back(reel);
  }
}

// ---------------------------------------------------------------- opening

void SlotMachineUIController::OnEnable() {
  DataManager* store = DataManager::Instance();
  if (!IsWhale()) store->ShowInterstitial();
  if (UIController* hub = UIController::Existing())
    if (GameObject* zone = hub->ManaSkillZone.Get()) zone->SetActive(false);
  usedGem = false;
  // A leftover closing_ would make IChoose and the spin buttons return at once, so it is lowered
  // at each opening.
  closing_ = false;
  offerShown_ = false;
  // Awards of an earlier visit must not be taken off this visit's counters.
  goldInFlight_ = gemInFlight_ = 0;
  if (GameObject* counters = counters_.Get()) counters->SetActive(false);
  ChooseClickCount = 0;
  ChooseCount = 0;
  StartRoutine(IOpen());
}

Routine SlotMachineUIController::IOpen() {
  // The delayed call keeps a Ref and asks it again when it fires, as the screen may be gone by
  // then.
  const Ref<SlotMachineUIController> self(this);
  DelayedCalls::After(
      this, kCountersSeconds,
      [self] {
        SlotMachineUIController* screen = self.Get();
        if (screen == nullptr) return;
        screen->RefreshCounters();
        if (GameObject* counters = screen->counters_.Get()) counters->SetActive(true);
      },
      TimeMode::Scaled);
  if (GameObject* des = TextDes.Get()) des->SetActive(false);
  const std::string price = std::to_string(RespinPrice());
  if (Text* cost = TxtGemCost.Get()) cost->SetText(price);
  if (Text* cost = TxtGemCost2.Get()) cost->SetText(price);
  // The buttons start hidden but open to taps, because Respin and SuspendButtons leave their
  // clicks switched off at the end of a visit.
  for (const Ref<UIButton>* button : {&BtnSpinFree, &BtnSpinGem, &BtnSpinVideo, &BtnSpinGem2, &BtnNext}) {
    ShowButton(*button, false);
    if (UIButton* b = button->Get()) b->SuspendClick(false);
  }
  co_await NextFrame();
  GenerateItem();
}

// IOpen prints this price and OnSpinGem charges it; both take it from here so that the label and
// the charge agree.
int SlotMachineUIController::RespinPrice() {
  const UserPropertyType segment = DataManager::Instance()->UserPropertyType;
  return segment == UserPropertyType::Fish || segment == UserPropertyType::ForeverFish ? kCheapRespin : kDearRespin;
}

// ---------------------------------------------------------------- drawing the reels

std::vector<SMItemCategory> SlotMachineUIController::DrawCategories() {
  std::vector<SMItemCategory> candidates = {SMItemCategory::Skill, SMItemCategory::Stamina,
                                            SMItemCategory::Refill, SMItemCategory::Power,
                                            SMItemCategory::IncreaseReward, SMItemCategory::Reward};
  const auto remove = [](std::vector<SMItemCategory>& list, SMItemCategory c) {
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  };
  const auto has = [](const std::vector<SMItemCategory>& list, SMItemCategory c) {
    return std::find(list.begin(), list.end(), c) != list.end();
  };
  const PlayerController* hero = PlayerController::Existing();
  // The six skill chances are added up: 0.5 + 0.25 + 0.25 makes 1 and takes Skill out of the draw.
  // With no hero the sum is 0 and Skill stays in.
  const float chances = hero == nullptr ? 0.f
                                        : hero->ChanceFreeze() + hero->ChanceFire() + hero->ChanceLightning() +
                                              hero->ChanceBounce() + hero->ChanceDouble() + hero->ChanceMulti();
  if (chances >= 1.f) remove(candidates, SMItemCategory::Skill);

  std::vector<SMItemCategory> drawn;
  const bool lowHp = hero != nullptr && static_cast<float>(hero->hp) < static_cast<float>(hero->maxhp) / 2.f;
  // Below half the hit points (49 of 100, but not 50) a roll may give the last reel to Stamina for
  // certain. It leaves the candidates first, so the other two reels cannot draw it as well. When
  // the roll fails, the plain draw below can still bring it.
  if (lowHp && Random::value() <= kStaminaThirdReelChance) {
    remove(candidates, SMItemCategory::Stamina);
    drawn = QBMaths::GetRandomNoDuplicate(candidates, 2);
    drawn.push_back(SMItemCategory::Stamina);
  } else {
    drawn = QBMaths::GetRandomNoDuplicate(candidates, kReels);
  }

  // With the three gauges full a refill has nothing to fill, so it gives its place to a category
  // not yet drawn. From Refill, Power and Reward, the newcomer is one of Skill, Stamina and
  // IncreaseReward, and it goes to the last reel.
  const bool gaugesFull = hero != nullptr && GaugeFull(hero->armorDef(), hero->maxarmorDef) &&
                          GaugeFull(hero->helmetDef(), hero->maxhelmetDef) &&
                          GaugeFull(hero->shieldDef(), hero->maxshieldDef);
  if (gaugesFull && has(drawn, SMItemCategory::Refill)) {
    remove(drawn, SMItemCategory::Refill);
    std::vector<SMItemCategory> others;
    for (SMItemCategory c : {SMItemCategory::Skill, SMItemCategory::Stamina, SMItemCategory::Power,
                             SMItemCategory::IncreaseReward, SMItemCategory::Reward})
      if (!has(drawn, c)) others.push_back(c);
    const std::vector<SMItemCategory> one = QBMaths::GetRandomNoDuplicate(others, 1);
    if (!one.empty()) drawn.push_back(one.front());
  }
  return drawn;
}

void SlotMachineUIController::GenerateItem() {
  const std::vector<SMItemCategory> categories = DrawCategories();
  // Reels and categories are paired by position, as far as the shorter list goes.
  for (size_t i = 0; i < SlotMachines.size() && i < categories.size(); ++i) {
    SlotMachine* reel = SlotMachines[i].Get();
    if (reel == nullptr) continue;
    if (Text* name = reel->TxtName.Get()) name->SetText("");
    reel->InitItems(categories[i], static_cast<float>(Speed));
  }
}

// ---------------------------------------------------------------- taking a bonus

RunBonuses::Awards SlotMachineUIController::AwardsFrom(Vec2 from) {
  // Makes the gold flight and the gem flight, in that order. Each reports its start and its
  // landings to this screen through a Ref, so icons that land after the screen is gone change no
  // counter.
  const Ref<SlotMachineUIController> self(this);
  const auto flight = [self, from](bool gems) {
    RunBonuses::Flight f = UIController::BonusFlight(gems, false, from);
    f.started = [self, gems](int amount) {
      if (SlotMachineUIController* screen = self.Get()) screen->AwardStarted(gems, amount);
    };
    f.landed = [self, gems](int share) {
      if (SlotMachineUIController* screen = self.Get()) screen->AwardLanded(gems, share);
    };
    return f;
  };
  return {flight(false), flight(true)};
}

void SlotMachineUIController::OnChoose(SMButton& cell) { StartRoutine(IChoose(Ref<SMButton>(&cell))); }

Routine SlotMachineUIController::IChoose(Ref<SMButton> cell) {
  SMButton* picked = cell.Get();
  // A cell that is gone, or a screen already closing, pays nothing.
  if (picked == nullptr || closing_) co_return;
  picked->SuspendClick(true);
  ChooseClickCount += 1;
  // Several reels can show a winner at once, and the first tap takes the pick: a second raises the
  // count to 2 and ends here, until ShowRespinOffer sets it back to 0.
  if (ChooseClickCount > 1) co_return;

  const SMItemCategory category = picked->Category;
  const int index = picked->RewardIndex;
  Vec2 from = picked->transform()->position();
  // The hero runs the bonus, so a heal or a refill still climbing outlives the screen.
  if (PlayerController* hero = PlayerController::Existing())
    hero->StartRoutine(SMButton::IHandleChoose(category, index, picked->Qty, AwardsFrom(from)));

  // The first pick of the visit. The cells of all the reels go dead while the click animation
  // plays, and the offer follows after kOfferSeconds; the pick after a re-spin skips this block
  // and closes the screen.
  if (ChooseCount == 0) {
    if (SlotMachine* reel = picked->Parent.Get())
      if (Animator* anim = reel->Anim.Get()) anim->Play("SmClick");
    for (const Ref<SlotMachine>& r : SlotMachines)
      if (SlotMachine* reel = r.Get())
        for (const Ref<SMButton>& item : reel->Items)
          if (SMButton* c = item.Get()) c->SuspendClick(true);
    co_await WaitSeconds(kOfferSeconds);
    // The screen may have begun to close during the wait, and then no offer should come up.
    if (closing_) co_return;
    ShowRespinOffer();
    for (const Ref<SlotMachine>& r : SlotMachines)
      if (SlotMachine* reel = r.Get())
        if (Animator* anim = reel->Anim.Get()) anim->Play("SmReset");
    ChooseCount = 1;
    co_return;
  }
  // Gold and gems have icons flying to the counters, so the screen stays a little longer for them;
  // other bonuses close it at once.
  if (category == SMItemCategory::Reward &&
      (index == static_cast<int>(SMCategoryReward::Gold) || index == static_cast<int>(SMCategoryReward::Gem)))
    co_await WaitSeconds(kRewardCloseSeconds);
  Close();
}

// ---------------------------------------------------------------- the re-spin offer

void SlotMachineUIController::ShowRespinOffer() {
  // Opens the picking again for the next spin; without this IChoose would turn its winner away as
  // a second tap.
  ChooseClickCount = 0;
  offerShown_ = true;
  const DataManager* store = DataManager::Instance();
  const GameplayController* battle = GameplayController::Existing();
  const int current = battle != nullptr ? battle->currentCheckpoint : 0;
  // Either value past the limit ends the free re-spin, so a player who has come far still pays
  // when back at an early checkpoint.
  const bool paid = store->CheckPoint > kFreeRespinCheckpoints || current > kFreeRespinCheckpoints;
  // Gems are the one way to pay unless a video is ready. Even then a Whale, or a Dolphin whose
  // skipSMCount is above 0, sees the gem button alone; other players choose between video and
  // gems.
  bool gemsOnly = true;
  const AdsManager* ads = AdsManager::Existing();
  if (ads != nullptr && ads->IsReady()) {
    const UserPropertyType segment = store->UserPropertyType;
    gemsOnly = segment == UserPropertyType::Whale ||
               (segment == UserPropertyType::Dolphin && DataManager::Instance()->skipSMCount() > 0);
  }
  if (!paid) {
    ShowButton(BtnSpinFree, true);
  } else if (gemsOnly) {
    ShowButton(BtnSpinGem, true);
  } else {
    ShowButton(BtnSpinVideo, true);
    ShowButton(BtnSpinGem2, true);
  }
  if (GameObject* des = TextDes.Get()) des->SetActive(true);
  for (const Ref<SlotMachine>& r : SlotMachines) {
    SlotMachine* reel = r.Get();
    if (reel == nullptr) continue;
    for (const Ref<SMButton>& item : reel->Items)
      if (SMButton* c = item.Get()) c->ShowRandom();
    if (Text* name = reel->TxtName.Get()) name->SetText("");
  }
  const Ref<SlotMachineUIController> self(this);
  // The handle is kept so that a re-spin or a close can cancel the call. If it fires all the same,
  // closing_ is tested again before Next is shown.
  TShowBtnNext = DelayedCalls::After(this, kNextSeconds, [self] {
    if (SlotMachineUIController* screen = self.Get(); screen != nullptr && !screen->closing_)
      screen->ShowButton(screen->BtnNext, true);
  });
}

void SlotMachineUIController::OnSpinFree() {
  if (closing_) return;
  Respin();
}

void SlotMachineUIController::OnSpinVideo() {
  if (closing_) return;
  // Nothing spins yet: the re-spin comes through PayAdReward once the video has paid out.
  if (AdsManager* ads = AdsManager::Existing()) ads->ShowRewardVideo(AdRewardType::SlotMachineRespin);
}

// The reward's contents are not read, as the pay-out itself stands for one re-spin.
void SlotMachineUIController::PayAdReward(const Reward&) { OnCompleteWatch(); }

void SlotMachineUIController::OnCompleteWatch() {
  DataManager* store = DataManager::Instance();
  // A count above 0 has two effects: ShowRespinOffer keeps a Dolphin to gems even with a video
  // ready, and OnClosed begins to raise it.
  store->skipSMCount(store->skipSMCount() + 1);
  Services::Get().Events().LogEvent("UsingSlotMachine", "type", "WatchAd");
  // A video that ends after the screen began to close pays the count, not a re-spin it
  // would not show.
  if (!closing_ && IsOpen()) Respin();
}

void SlotMachineUIController::OnSpinGem() {
  if (closing_) return;
  DataManager* store = DataManager::Instance();
  const int price = RespinPrice();
  // The price is compared with store->Gem alone, while the counter also includes the gems won in
  // this run. Too few gems opens the packs, charges nothing and leaves the offer standing.
  if (store->Gem < price) {
    SkillShopPayments::OpenGemPacks(kGemPacksWanted);
    return;
  }
  usedGem = true;
  store->Gem_(store->Gem - price);
  store->CheckQuestAndIncrease("USE_GEM_TO_GACHA_2", 1);
  Services::Get().Events().LogEvent("UsingSlotMachine", "type", "UsingGem");
  Respin();
}

void SlotMachineUIController::Respin() {
  // One re-spin per offer: a second tap before the reels are drawn again pays nothing.
  for (const Ref<UIButton>* button : {&BtnSpinFree, &BtnSpinGem, &BtnSpinVideo, &BtnSpinGem2})
    if (UIButton* b = button->Get()) b->SuspendClick(true);
  StartRoutine(IRespin());
}

Routine SlotMachineUIController::IRespin() {
  // Cancelled before the frame's wait, or Next could appear over the spinning reels.
  DelayedCalls::Kill(TShowBtnNext);
  TShowBtnNext = {};
  co_await NextFrame();
  // A close may have begun in that frame; the reels are then left as they are.
  if (closing_) co_return;
  // The spin buttons keep the suspended clicks Respin gave them. That does no harm, for a visit
  // has one offer and IOpen frees them for the next.
  for (const Ref<UIButton>* button : {&BtnNext, &BtnSpinFree, &BtnSpinGem, &BtnSpinVideo, &BtnSpinGem2})
    ShowButton(*button, false);
  if (GameObject* des = TextDes.Get()) des->SetActive(false);
  offerShown_ = false;
  GenerateItem();
}

// ---------------------------------------------------------------- closing

void SlotMachineUIController::OnNext() { Close(); }

void SlotMachineUIController::SuspendButtons() {
  for (const Ref<UIButton>* button : {&BtnNext, &BtnSpinFree, &BtnSpinGem, &BtnSpinVideo, &BtnSpinGem2})
    if (UIButton* b = button->Get()) b->SuspendClick(true);
}

void SlotMachineUIController::Close() {
  // The first close wins: the next stage starts once and nothing more is paid.
  if (closing_ || !IsOpen()) return;
  // Raised before the rest, so that a waiting routine or a late video pay-out finds the screen
  // closing.
  closing_ = true;
  SuspendButtons();
  DelayedCalls::Kill(TShowBtnNext);
  TShowBtnNext = {};
  OnClose();
}

void SlotMachineUIController::OnClosed() {
  GameScreen::OnClosed();
  DataManager* store = DataManager::Instance();
  // Stays 0 until a re-spin video has been watched. From 0, a first video makes it 1 and the close
  // of that same visit 2; later visits add one more as they close.
  if (store->skipSMCount() > 0) store->skipSMCount(store->skipSMCount() + 1);
  // Up to CheckPoint 5 the zone stays hidden, as OnEnable left it.
  if (store->CheckPoint > 5)
    if (UIController* hub = UIController::Existing())
      if (GameObject* zone = hub->ManaSkillZone.Get()) zone->SetActive(true);
  // Comes last, so the stage starts after the count and the zone have been settled.
  if (GameplayController* battle = GameplayController::Existing()) battle->OnStartStage();
}

// ---------------------------------------------------------------- buttons and counters

void SlotMachineUIController::ShowButton(const Ref<UIButton>& button, bool shown) {
  UIButton* b = button.Get();
  if (b == nullptr) return;
  // The button sits in a holder of its own in the layout, and the holder is what is switched; a
  // button without a parent is switched itself.
  Transform* parent = b->transform()->parent();
  (parent != nullptr ? parent->gameObject() : b->gameObject())->SetActive(shown);
}

void SlotMachineUIController::RefreshCounters() {
  DataManager* store = DataManager::Instance();
  // The part still flying is taken off, so the number climbs as the icons land: 300 gold with 50
  // in flight shows 250. The floor at 0 keeps a large flight from showing a negative number.
  if (Text* gold = TxtGold.Get()) gold->SetText(Constants::FormatNum(std::max(0, store->InGameGold() - goldInFlight_)));
  // Widened to 64 bits before the sum, so a large Gem plus the run's gems does not overflow an
  // int.
  if (Text* gem = TxtGem.Get())
    gem->SetText(Constants::FormatNum(static_cast<int64_t>(store->Gem) + store->InGameGem() - gemInFlight_));
}

// Called as a flight sets off. Raising the count by the full amount holds the award back from the
// counter until AwardLanded releases it share by share.
void SlotMachineUIController::AwardStarted(bool gems, int amount) {
  (gems ? gemInFlight_ : goldInFlight_) += amount;
  RefreshCounters();
}

void SlotMachineUIController::AwardLanded(bool gems, int share) {
  int& inFlight = gems ? gemInFlight_ : goldInFlight_;
  // Held at 0 because icons of an earlier visit may land after OnEnable has cleared the count.
  inFlight = std::max(0, inFlight - share);
  RefreshCounters();
  // The main screen's gold text gets the same reduced number, so the two displays agree.
  if (!gems)
    if (UIController* hub = UIController::Existing())
      hub->SetTxtGold(Constants::FormatNum(std::max(0, DataManager::Instance()->InGameGold() - goldInFlight_)));
}

// The text handed in is not used; the counter is worked out afresh so that amounts in flight stay
// off it. The gem text below follows the same rule.
void SlotMachineUIController::ShowGoldText(const std::string&) { RefreshCounters(); }

void SlotMachineUIController::ShowGemText(const std::string&) { RefreshCounters(); }
