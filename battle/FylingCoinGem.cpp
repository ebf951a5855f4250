/*
 * Moves a pooled reward icon with routines. SetUpData cancels what the last showing left, dresses
 * the icon and starts either IFall or, through DoCoinEffect, IFlight; both travel by IRunTo. move_
 * holds the routine in progress, and flying_ and falling_ tell which one it is. A fall ends with
 * the icon lying still and its callback kept for a later DoCoinEffect, while a flight ends in
 * Arrive, which runs the callback and despawns the object.
 */
#include "battle/FylingCoinGem.h"

#include <cmath>
#include <utility>

#include "battle/GameplayController.h"
#include "battle/RewardIconCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "tools/SmartPool.h"

namespace {
RewardIconCard* CardOf(const Ref<Component>& widget) { return dynamic_cast<RewardIconCard*>(widget.Get()); }

void Show(const Ref<GameObject>& look, bool shown) {
  if (GameObject* go = look.Get()) go->SetActive(shown);
}
}  // namespace

float FylingCoinGem::NextStep(float step, float frameTime, float distance) {
  if (step >= kMaxStep) return kMaxStep;
  // Over a distance of 5, a frame of 0.02 s adds 0.004 to the step. A distance of zero jumps to
  // the cap instead of dividing by it.
  const float grown = step + (distance > 0.f ? frameTime / distance : kMaxStep);
  return grown < kMaxStep ? grown : kMaxStep;
}

Vec2 FylingCoinGem::StepToward(Vec2 from, Vec2 to, float step) {
  const Vec2 delta = to - from;
  const float left = delta.Magnitude();
  // From (0, 0) to (3, 4) with a step of 1, 5 units are left and the icon moves to (0.6, 0.8). The
  // test for zero keeps a negative step from dividing by it.
  Vec2 at = left <= step || left == 0.f ? to : from + delta * (step / left);
  if (std::fabs(at.x - to.x) < kSnap && std::fabs(at.y - to.y) < kSnap) at = to;
  return at;
}

void FylingCoinGem::SetUpData(bool x2, float speedT, CoinGemType type, Ref<Transform> des,
                              std::function<void()> callback, bool excuseNow, int qty,
                              const std::optional<ItemInventory>& item, Category category, ManaSkillType skillType,
                              const std::string& xx) {
  // What a previous showing left running ends here.
  StopRoutine(move_);
  move_ = {};
  flying_ = falling_ = false;
  // A badge timer from the last showing would otherwise hide the new showing's badge too early.
  DelayedCalls::Kill(hideBadge_);

  Des = std::move(des);
  Callback = std::move(callback);
  Speed = speedT;
  type_ = type;
  Show(X2, x2);
  if (x2) {
    if (Text* badge = TxtX2.Get()) badge->SetText(xx);
    hideBadge_ = DelayedCalls::After(this, kBadgeSeconds, [this] { Show(X2, false); });
  }

  const GameplayController* battle = GameplayController::Existing();
  RewardIconScreens* screens = screens_.Get();
  // Having no controller counts as being outside a battle, and the slot machine counts as a screen
  // even during one.
  const bool overScreens = battle == nullptr || !battle->isIngame || (screens != nullptr && screens->IsSlotMachineShown());
  if (Canvas* canvas = canvasSelf.Get()) canvas->sortingOrder = overScreens ? kOrderOverScreens : kOrderInBattle;

  ShowLook(type);
  if (Text* exp = EXP.Get()) exp->SetText("EXP +" + std::to_string(qty));

  if (excuseNow) {
    // Without a target, or on an inactive object, this calls back and despawns before SetUpData
    // returns, so callers cannot count on the icon still being out.
    DoCoinEffect();
  } else if (gameObject()->activeInHierarchy()) {
    falling_ = true;
    move_ = StartRoutine(IFall());
  }

  switch (type) {
    case CoinGemType::Equip:
      if (RewardIconCard* card = CardOf(ItemInventoryPrefab); card != nullptr && item) card->ShowItem(*item);
      break;
    case CoinGemType::Material:
      if (RewardIconCard* card = CardOf(MaterialInventoryPrefab)) card->ShowPiece(category);
      break;
    case CoinGemType::Skill:
      if (RewardIconCard* card = CardOf(SkillInventoryPrefab)) card->ShowSkill(skillType, qty);
      break;
    default: break;
  }
}

void FylingCoinGem::ShowLook(CoinGemType type) {
  Show(Coin, type == CoinGemType::Coin);
  Show(Gold, type == CoinGemType::Gold);
  Show(Gem, type == CoinGemType::Gem);
  if (Text* exp = EXP.Get()) exp->gameObject()->SetActive(type == CoinGemType::EXP);
  Show(Equip, type == CoinGemType::Equip);
  Show(Material, type == CoinGemType::Material);
  Show(Skill, type == CoinGemType::Skill);
  Show(Stamina, type == CoinGemType::Stamina);
}

void FylingCoinGem::DoCoinEffect() {
  // A second call during a flight must not restart it, or the burst would begin again.
  if (flying_) return;
  StopRoutine(move_);
  move_ = {};
  falling_ = false;
  if (Des.Get() != nullptr && gameObject()->activeInHierarchy()) {
    flying_ = true;
    move_ = StartRoutine(IFlight());
    // An empty handle means the flight did not start; the icon then arrives at once, so its
    // callback is not lost.
    if (move_) return;
    flying_ = false;
  }
  Arrive();
}

void FylingCoinGem::Arrive() {
  flying_ = falling_ = false;
  // Called once: the icon may be reused by the callback's own flights.
  std::function<void()> arrived = std::exchange(Callback, nullptr);
  if (arrived) arrived();
  SmartPool::Instance()->Despawn(gameObject());
}

Routine FylingCoinGem::IFlight() {
  co_await NextFrame();
  const Vec2 drift{Random::Range(-1.7f, 1.7f), Random::Range(-0.2f, 0.2f)};
  transform()->SetLocalZ(0);
  // With a drift of 1.7 the burst carries the icon about 1.7 * 0.2 * 1.2 = 0.41 units sideways,
  // slightly more when the last frame runs over.
  for (float t = 0; t < kBurstSeconds;) {
    const float dt = Time::deltaTime();
    t += dt;
    transform()->SetPosition(transform()->position() + drift * (dt * kBurstFactor));
    co_await NextFrame();
  }
  co_await WaitSeconds(Random::Range(0.2f, 0.8f));

  // Where the target is now: it is not followed afterwards.
  Transform* target = Des.Get();
  if (target == nullptr || !target->gameObject()->activeInHierarchy()) {
    // Gone, or hidden (a counter off the screen): it cannot be seen landing, so it lands now.
    Arrive();
    co_return;
  }
  const Vec2 to = target->position();
  transform()->SetParent(target->parent(), true);
  const float d = Vec2::Distance(transform()->position(), to);
  // The first step is a share of the distance: 10 units at a Speed of 0.05 start at about 0.5
  // units a frame.
  co_await IRunTo(to, d, d * Speed);
  Arrive();
}

Routine FylingCoinGem::IFall() {
  // The position is read a frame later, so a placement made after SetUpData in the same frame
  // still counts.
  co_await NextFrame();
  Vec2 from = transform()->position();
  from.x += Random::Range(-0.5f, 0.5f);
  transform()->SetPosition(from);
  transform()->SetLocalZ(0);
  RewardIconScreens* screens = screens_.Get();
  Transform* line = screens != nullptr ? screens->PickupLandingLine() : nullptr;
  // Without a landing line the icon stays where it is and still waits as a pickup.
  if (line == nullptr) {
    falling_ = false;
    co_return;
  }
  const Vec2 to{from.x, line->position().y};
  // Among what it flies to, unless that is hidden for now (a pickup must be seen lying).
  if (Transform* target = Des.Get(); target != nullptr && target->parent() != nullptr &&
                                     target->parent()->gameObject()->activeInHierarchy())
    transform()->SetParent(target->parent(), true);
  const float d = Vec2::Distance(transform()->position(), to);
  // A fall of 5 units starts at about 1 unit a frame and lands in about five frames.
  co_await IRunTo(to, d, d * kFallSpeed);
  falling_ = false;
}

Routine FylingCoinGem::IRunTo(Vec2 to, float distance, float step) {
  // The position written last, so a float round trip through the parents never keeps the
  // icon short of an exact arrival.
  Vec2 at = transform()->position();
  // The exact comparison can end the loop because StepToward finally returns `to` itself. An icon
  // that is already there takes no step.
  while (!(at == to)) {
    step = NextStep(step, Time::deltaTime(), distance);
    at = StepToward(transform()->position(), to, step);
    transform()->SetPosition(at);
    co_await NextFrame();
  }
}

void FylingCoinGem::Awake() {
  for (Animator* look : {CoinSke.Get(), EquipSke.Get(), MaterialSke.Get(), SkillSke.Get()}) WatchDrop(look);
}

void FylingCoinGem::WatchDrop(Animator* look) {
  if (look == nullptr) return;
  // The handler keeps a Ref and asks it again on completion, since the look may be gone by then.
  const Ref<Animator> ref(look);
  look->onStateComplete = [ref](const std::string& state) {
    if (state != "drop") return;
    if (Animator* a = ref.Get()) a->Play("idle");
  };
}

// Disabling does not run the callback, so an icon taken away in mid-flight credits nothing here.
void FylingCoinGem::OnDisable() {
  // Back in the pool (or taken by a retry): nothing of this showing carries over.
  flying_ = falling_ = false;
  move_ = {};
  DelayedCalls::Kill(hideBadge_);
}

void FylingCoinGem::OnCloned(const CloneMap& /*map*/) {
  // A clone must not keep handles to the original's routine or badge timer, or stopping its own
  // would reach the original's.
  move_ = {};
  hideBadge_ = {};
  flying_ = falling_ = false;
  screens_ = {};
}
