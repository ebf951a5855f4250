#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/AutoAim.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "battle/Trajectory.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/MinibossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/ScriptCommands.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ISuspendable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCommands.h"
#include "platform/ui/UiRaycaster.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "ui/UIController.h"

namespace {
// The answers the bot gives the screens over the battle or the menu, topmost first: a row
// is tapped when its button is shown, on top and takes taps (and, with a text, when that
// text holds the words). Offers are declined: the gem and stamina windows closed, the revive
// left to count down; a result is tapped on, a reward collected, a resume taken. A screen
// that lands names its answer here.
struct Answer {
  const char* button;
  const char* text = nullptr;
  const char* words = nullptr;
};
constexpr Answer kAnswers[] = {
    {"BuyGemUIController/Window/BtnClose"},
    {"UseGemUIController/Window/BtnClose"},
    {"BuyStaminaUIController/Window/BtnClose"},
    {"GameOverUIController/BtnTapTo"},
    {"NoticeUIController/Window/ConfirmCancel/BtnConfirm", "NoticeUIController/Window/TxtContent",
     "Resume previous progress"},
    {"NoticeUIController/Window/ConfirmCancel/BtnCancel"},
    {"NoticeUIController/Window/ConfirmOnly/BtnConfirmOnly"},
    {"TutorialUIController/Card/BtnClose"},
    // The spotlight tutorials (the mana skills' at checkpoint 6): tap through each step.
    {"TutorialController/BtnNext"},
    {"RewardUIController/Window/BtnClose"},
    // Between stages: the slot machine's first pick (a cell of the first reel in its window)
    // and then on; the wheel's free spin and then on.
    {"SlotMachineUIController/Window/HBtnNext/BtnNext"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/0"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/1"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/2"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/3"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/4"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/5"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/6"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/7"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/8"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/9"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/10"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/11"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/12"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/13"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/14"},
    {"SlotMachineUIController/Window/Reels/Reel0/Window/ItemHolder/15"},
    {"GachaponController/GachaGO/BtnNextLevel"},
    {"GachaponController/GachaGO/Buttons/BtnRollFree"},
    {"BuySkillUIController/Window/BtnClose"},
    // The menu's own openings: today's reward taken, every offer declined.
    {"DailyRewardUIController/Window/BtnClaim"},
    {"DailyRewardUIController/Window/BtnClose"},
    {"StarterPackUIController/Window/BtnClose"},
    {"BlackMarketUIController/Window/BtnClose"},
    {"LuckySpinUIController/Window/BtnClose"},
    {"PiggyBankUIController/Window/BtnClose"},
    {"DailyQuestUIController/Window/BtnClose"},
    {"RateUIController/Window/BtnLater"},
    // Only ever opened by the bot itself, to leave a battle it cannot win.
    {"PauseUIController/Window/Buttons/BtnHome"},
};
constexpr const char* kPauseButton = "UIController/InGameUI/btnPause";
// Where a drag may start: the aim surface, clear of the battle display's buttons.
constexpr float kPressPoints[][2] = {{0.35f, 0.55f}, {0.45f, 0.6f}, {0.3f, 0.4f}, {0.5f, 0.45f}};
constexpr float kViewRight = 11.5f;  // units: an enemy further right is not on the screen yet
constexpr int kMostAimFrames = 240;
constexpr float kLeadSmoothing = 0.3f;

bool Contains(const std::string& text, const char* words) { return text.find(words) != std::string::npos; }

// Where a person aims at a big enemy: the centre of its first shown part of the first tag
// that has one (the tags in order of preference), leaving out the part named `skip`.
std::optional<Vec2> PartToAim(const Component* enemy, std::initializer_list<const char*> tags,
                              const std::string& skip = {}) {
  const std::vector<Collider2D*> parts = enemy->gameObject()->GetComponentsInChildren<Collider2D>(false);
  for (const char* tag : tags)
    for (const Collider2D* part : parts)
      if (part->enabled() && part->tag() == tag && (skip.empty() || part->gameObject()->name != skip))
        return part->bounds().center;
  return std::nullopt;
}

// The miniboss's head takes a hit in full, its body half.
std::optional<Vec2> MinibossAim(const MinibossController& miniboss) {
  return PartToAim(&miniboss, {"MBossHead", "MBoss", "MBossLeg"});
}

// The boss's shield stops every shot but those on its weak points, which wear it down; once
// it is down, his body (any hit counts the same).
std::optional<Vec2> BossAim(const BossController& boss) {
  if (boss.isProtectedByShield) return PartToAim(&boss, {"BossShield"}, boss.shieldLostName);
  return PartToAim(&boss, {"BossHead", "Boss", "BossLeg"});
}

}  // namespace

bool AutoPlayer::TakesTap(const std::string& path, Vec2* where) { return WidgetTakesTap(UiCommands::FindByPath(path), where); }

bool AutoPlayer::WidgetTakesTap(const GameObject* go, Vec2* where) {
  Vec2 at;
  if (go == nullptr || !go->activeInHierarchy() || !UiCommands::ScreenCenter(go, at)) return false;
  for (const auto& c : go->components())
    if (const auto* s = dynamic_cast<const ISuspendable*>(c.get()); s != nullptr && s->IsSuspended()) return false;
  const auto hit = UiRaycaster::Raycast(at);
  if (!hit || !hit->interactable || !hit->gameObject->transform()->IsChildOf(go->transform())) return false;
  if (where != nullptr) *where = at;
  return true;
}

void AutoPlayer::Queue(int type, Vec2 at) {
  Input::Queue({static_cast<PointerEvent::Type>(type), at});
  pointer_ = at;
}

void AutoPlayer::Update() {
  if (Time::unscaledTime() < pauseUntil_) return;
  // A gesture under way is finished first; the screens wait for the release.
  if (gesture_ == Gesture::Idle && TapAnswer()) return;
  const GameplayController* battle = GameplayController::Existing();
  if (battle != nullptr && battle->isIngame) {
    if (battleSince_ < 0) battleSince_ = Time::unscaledTime();
    if (gesture_ == Gesture::Idle && Time::unscaledTime() - battleSince_ > kGiveUpSeconds && TapWidget(kPauseButton))
      return;
    PlayBattle();
  } else {
    battleSince_ = -1;
    gesture_ = Gesture::Idle;
    PlayMenu();
  }
}

bool AutoPlayer::TapAnswer() {
  // The table's buttons and texts, found over one walk of the scenes a frame.
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all;
    for (const Answer& answer : kAnswers) {
      all.emplace_back(answer.button);
      all.emplace_back(answer.text != nullptr ? answer.text : "");
    }
    return all;
  }();
  // A walk of a battle's scenes costs about a millisecond; a person takes longer than the
  // walk's interval to see a screen come up anyway.
  const double now = Time::unscaledTime();
  bool walk = answersWalkedAt_ < 0 || now - answersWalkedAt_ >= kAnswerWalkSeconds || answerWidgets_.size() != paths.size();
  for (size_t i = 0; !walk && i < answerWidgets_.size(); ++i) walk = !(answerWidgets_[i].id() == ObjectId{}) && answerWidgets_[i].Get() == nullptr;
  if (walk) {
    const std::vector<GameObject*> found = UiCommands::FindByPaths(paths);
    answerWidgets_.assign(found.begin(), found.end());
    answersWalkedAt_ = now;
  }
  std::vector<GameObject*> found(answerWidgets_.size());
  for (size_t i = 0; i < found.size(); ++i) found[i] = answerWidgets_[i].Get();
  for (size_t i = 0; i < std::size(kAnswers); ++i) {
    const Answer& answer = kAnswers[i];
    if (answer.text != nullptr) {
      const GameObject* label = found[2 * i + 1];
      const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
      if (text == nullptr || !Contains(text->text(), answer.words)) continue;
    }
    if (TapWidget(answer.button, found[2 * i])) return true;
  }
  return false;
}

bool AutoPlayer::TapWidget(const char* path) { return TapWidget(path, UiCommands::FindByPath(path)); }

bool AutoPlayer::TapWidget(const char* path, const GameObject* widget) {
  if (!WidgetTakesTap(widget)) return false;
  // The script's own tap: down now, up a frame later.
  const ScriptCommands::Handler* click = ScriptCommands::Find("click");
  if (click == nullptr) return false;
  if (!(*click)({path}).error.empty()) return false;
  ++taps;
  pauseUntil_ = Time::unscaledTime() + kTapPause;
  return true;
}

void AutoPlayer::PlayMenu() {
  const UIController* hub = UIController::Existing();
  if (hub == nullptr || hub->IsEnteringBattle() || Time::unscaledTime() < nextPlayTap_) return;
  const GameObject* menu = hub->MainMenuUI.Get();
  if (menu == nullptr || !menu->activeInHierarchy()) return;
  // Out of stamina, a person waits for it to come back rather than open the window again.
  if (DataManager* store = DataManager::Existing();
      store != nullptr && store->IsLoaded() && store->Stamina() < UIController::kStaminaPerBattle)
    return;
  if (TapWidget(kPlayButton)) nextPlayTap_ = Time::unscaledTime() + kMenuRetry;
}

std::optional<Vec2> AutoPlayer::TargetPoint() {
  const PlayerController* hero = PlayerController::Existing();
  const SpawnPointController* spawner = SpawnPointController::Existing();
  if (hero == nullptr || spawner == nullptr) return std::nullopt;
  const float heroX = hero->transform()->position().x;
  float best = 1e9f;
  std::optional<Vec2> point;
  ObjectId id{};
  const auto consider = [&](const Component* enemy, Vec2 at) {
    const float distance = at.x - heroX;
    if (at.x > kViewRight || distance <= 0.f || distance >= best) return;
    best = distance;
    point = at;
    id = enemy->id();
  };
  for (const auto& ref : spawner->CurrentEnemy) {
    const EnemyController* soldier = ref.Get();
    if (soldier == nullptr || soldier->dead) continue;
    const Transform* body = soldier->transform()->Find("chest");
    const Collider2D* head = soldier->HeadCollider.Get();
    const Vec2 bodyAt = body != nullptr ? body->position() : soldier->transform()->position();
    const bool aimHead = head != nullptr && head->gameObject()->activeInHierarchy();
    consider(soldier, aimHead ? head->bounds().center : bodyAt);
  }
  if (const MinibossController* miniboss = spawner->CurrentMiniBoss.Get(); miniboss != nullptr && !miniboss->Dead)
    if (const std::optional<Vec2> at = MinibossAim(*miniboss)) consider(miniboss, *at);
  if (const BossController* boss = spawner->CurrentBoss.Get(); boss != nullptr && !boss->dead)
    if (const std::optional<Vec2> at = BossAim(*boss)) consider(boss, *at);
  if (!point) return std::nullopt;
  // Its walk, smoothed over frames, moves it on while the weapon flies.
  if (!(id == target_) || !haveTargetLast_) {
    target_ = id;
    targetVelocity_ = {};
  } else if (Time::deltaTime() > 0.f) {
    const Vec2 step = (*point - targetLast_) * (1.f / Time::deltaTime());
    targetVelocity_ = targetVelocity_ * (1.f - kLeadSmoothing) + step * kLeadSmoothing;
  }
  targetLast_ = *point;
  haveTargetLast_ = true;
  return point;
}

Vec2 AutoPlayer::DragEnd(Vec2 aim) const {
  const Camera* camera = Camera::main();
  if (camera == nullptr) return dragStart_;
  const Vec2 from = camera->ScreenToWorldPoint(dragStart_);
  return dragStart_ + (camera->WorldToScreenPoint(from + aim) - camera->WorldToScreenPoint(from));
}

bool AutoPlayer::FindPressPoint() {
  const Shooter* shooter = Shooter::Existing();
  if (shooter == nullptr) return false;
  for (const auto& p : kPressPoints) {
    const Vec2 at{p[0] * static_cast<float>(Screen::width()), p[1] * static_cast<float>(Screen::height())};
    const auto hit = UiRaycaster::Raycast(at);
    if (hit && hit->gameObject == shooter->gameObject()) {
      press_ = at;
      return true;
    }
  }
  return false;
}

void AutoPlayer::PlayBattle() {
  Shooter* shooter = Shooter::Existing();
  const PlayerController* hero = PlayerController::Existing();
  if (shooter == nullptr || hero == nullptr) return;
  const Trajectory* arc = shooter->Trajectory.Get();
  const bool canAim = !hero->dead && Time::timeScale() > 0.f && arc != nullptr;
  switch (gesture_) {
    case Gesture::Idle: {
      if (!canAim || shooter->isShooting) return;
      if (!TargetPoint() || !FindPressPoint()) return;
      Queue(static_cast<int>(PointerEvent::Type::Down), press_);
      gesture_ = Gesture::Pressed;
      gestureFrames_ = 0;
      return;
    }
    case Gesture::Pressed: {
      // Past the drag threshold: the drag begins here, and the aim is measured from here.
      dragStart_ = press_ + Vec2{EventSystem::DragThresholdPixels() * 2.f, 0.f};
      Queue(static_cast<int>(PointerEvent::Type::Move), dragStart_);
      gesture_ = Gesture::Aiming;
      return;
    }
    case Gesture::Aiming: {
      ++gestureFrames_;
      const Vec2 origin = arc->transform()->position();
      const float gravity = Physics2D::gravity().y;
      const float charge = static_cast<float>(Shooter::kChargeSteps - shooter->aimTime);
      // The lead: the rest of the charge, then a flight at full pull.
      std::optional<Vec2> target = TargetPoint();
      if (target) {
        const float flight = std::fabs(target->x - origin.x) / (Shooter::kMaxPower * arc->shootingPowerX);
        const float lead = std::max(0.f, charge) * GamePlayResource::Instance()->aimTimePer + flight;
        target = *target + targetVelocity_ * lead;
      }
      const std::optional<Vec2> aim = target ? AutoAim::Solve(origin, *target, arc->shootingPowerX, gravity)
                                             : std::nullopt;
      const Vec2 pull = aim ? *aim : Vec2{Shooter::kMaxPower * 0.7071f, Shooter::kMaxPower * 0.7071f};
      Queue(static_cast<int>(PointerEvent::Type::Move), DragEnd(pull));
      const bool charged = shooter->aimTime >= Shooter::kChargeSteps;
      if (!canAim || !shooter->startShooting || (charged && gestureFrames_ > 2) || gestureFrames_ > kMostAimFrames) {
        gesture_ = Gesture::Released;
      }
      return;
    }
    case Gesture::Released: {
      Queue(static_cast<int>(PointerEvent::Type::Up), pointer_);
      if (shooter->startShooting) ++shots;
      gesture_ = Gesture::Idle;
      return;
    }
  }
}
