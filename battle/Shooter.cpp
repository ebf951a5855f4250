/*
 * Turns a drag into a shot. Each pointer step becomes a world point, then a clamped aim vector,
 * which the trajectory scales into the launch velocity kept in posUp for the release to hand to
 * the hero. startShooting marks a drag that began unblocked; the release sets isShooting, and
 * since nothing here clears it, the next drag waits until other code does. After the hero's death
 * the same class runs the delayed hand-off to the losing result or the revive offer.
 */
#include "battle/Shooter.h"

#include <algorithm>
#include <cmath>

#include "battle/GameOverScreen.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/ReviveOffer.h"
#include "battle/Trajectory.h"
#include "battle/enemies/BossController.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Camera.h"
#include "services/GamePlayResource.h"
#include "state/SceneSeam.h"

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
}

void Shooter::Start() {
  if (SkeletonAnimation* skeleton = skeletonGraphic.Get()) bone = skeleton->FindBone("hip");
}

// A null hero counts as blocked, so the drag handlers use the hero without testing it again once
// this has returned false.
bool Shooter::AimingBlocked() const {
  const ::PlayerController* hero = PlayerController.Get();
  const GameplayController* battle = GameplayController::Existing();
  // The aim surface covers the screen in the menu too; only a running battle aims.
  return isShooting || hero == nullptr || hero->dead || battle == nullptr || !battle->isIngame;
}

Vec2 Shooter::WorldPoint(const PointerInfo& pointer) const {
  const Camera* camera = Camera::main();
  return camera != nullptr ? camera->ScreenToWorldPoint(pointer.position) : pointer.position;
}

void Shooter::OnBeginDrag(const PointerInfo& pointer) {
  if (AimingBlocked()) return;
  startShooting = true;
  isHigher = false;
  posDown = WorldPoint(pointer);
  if (::Trajectory* trajectory = Trajectory.Get()) trajectory->Show(true);
  ::PlayerController* hero = PlayerController.Get();
  if (SkeletonAnimation* skeleton = skeletonGraphic.Get(); skeleton != nullptr && skeleton->state() != nullptr)
    skeleton->state()->ClearTracks();
  if (GameObject* effect = hero->AimEffect.Get()) effect->SetActive(false);
  aimTime = 0.f;
  // A charge left from an earlier drag would go on raising the same aimTime, so the dots would
  // redden at double speed.
  if (aimRoutine) StopRoutine(aimRoutine);
  aimRoutine = StartRoutine(IAim());
}

Routine Shooter::IAim() {
  ::Trajectory* trajectory = Trajectory.Get();
  if (trajectory != nullptr) trajectory->ResetColor();
  const float step = GamePlayResource::Instance()->aimTimePer;
  // Dot i turns red after i steps and the effect lights after the tenth: with a step of 0.1 s,
  // dots at 0 to 0.9 s and the effect at 1 s.
  while (aimTime < kChargeSteps) {
    if (trajectory != nullptr) trajectory->SetDotColor(static_cast<int>(aimTime), true);
    co_await WaitSeconds(step);
    aimTime += 1.f;
  }
  if (::PlayerController* hero = PlayerController.Get())
    if (GameObject* effect = hero->AimEffect.Get()) effect->SetActive(true);
}

void Shooter::OnDrag(const PointerInfo& pointer) {
  if (AimingBlocked() || !startShooting) {
    HideDots();
    return;
  }
  DragStep(WorldPoint(pointer));
}

// Down (5, 2) and moving (2, -2) are a pull back of (3, 4), length 5, so the aim is (1.8, 2.4):
// same direction, power cut to 3.
Vec2 Shooter::AimVector(Vec2 down, Vec2 moving) {
  // The shot always goes right: a pull back from the start aims like a slingshot, a drag
  // forward aims along the drag.
  const Vec2 d = moving.x > down.x ? moving - down : down - moving;
  const float length = d.Magnitude();
  // A zero vector has no direction to normalize.
  if (length <= 0.f) return {kMinPower, 0.f};
  return d.Normalized() * std::clamp(length, kMinPower, kMaxPower);
}

void Shooter::DragStep(Vec2 worldPoint) {
  posMoving = worldPoint;
  Vec2 aim = AimVector(posDown, posMoving);
  float angle = std::atan2(aim.y, aim.x) * kDegreesPerRadian;
  // The first aim past the limit is held whole, power included, until the drag comes back inside.
  // Steps at 68, 74 and 80 degrees leave the bone and the dots at 74 on the third.
  if ((angle > kAngleLimit || angle < -kAngleLimit) && !isHigher) {
    isHigher = true;
    tempNewPos = aim;
  } else if (angle < kAngleLimit && angle > -kAngleLimit) {
    isHigher = false;
  }
  if (isHigher) {
    aim = tempNewPos;
    angle = std::atan2(aim.y, aim.x) * kDegreesPerRadian;
  }
  if (bone != nullptr) bone->rotation = angle + 90.f;
  if (::Trajectory* trajectory = Trajectory.Get()) posUp = trajectory->Draw(aim, kDots);
}

void Shooter::OnEndDrag(const PointerInfo& pointer) {
  if (AimingBlocked() || !startShooting) return;
  // The release point gets its own step, so posUp matches where the finger left and not the last
  // drag event.
  DragStep(WorldPoint(pointer));
  HideDots();
  startShooting = false;
  // Locked before Shoot runs, so a lock the hero clears inside that call is not set again here.
  isShooting = true;
  ::PlayerController* hero = PlayerController.Get();
  if (GameObject* effect = hero->AimEffect.Get()) effect->SetActive(false);
  if (aimRoutine) StopRoutine(aimRoutine);
  aimRoutine = {};
  hero->Shoot(posUp);
}

void Shooter::HideDots() {
  if (::Trajectory* trajectory = Trajectory.Get()) trajectory->Show(false);
}

void Shooter::ShowRetryPanel() {
  SpawnPointController::Instance()->StopAll();
  // Only one hand-off may be pending; a second call starts the wait over.
  CancelRetryPanel();
  retryPanel_ = StartRoutine(IShowRetryPanel());
}

void Shooter::CancelRetryPanel() {
  if (retryPanel_) StopRoutine(retryPanel_);
  retryPanel_ = {};
}

Routine Shooter::IShowRetryPanel() {
  co_await WaitSeconds(kRetryPanelSeconds);
  // Cleared once the wait is over, so the hand-off no longer counts as pending while a screen
  // opens.
  retryPanel_ = {};
  GameplayController* battle = GameplayController::Instance();
  if (battle->showRevive) {
    if (GameOverScreen* result = battle->result.Get()) result->SetupEvent(true);
  } else {
    if (ReviveOffer* offer = battle->revive.Get()) offer->SetupData();
    // Set even when there is no offer screen, so the next death in this battle goes to the result.
    battle->showRevive = true;
  }
}

void Shooter::OnRetryButton() {
  if (BossController* boss = SpawnPointController::Instance()->CurrentBoss.Get()) boss->StopAll();
  // Like every other way back, the record is saved before the scene goes.
  GameplayController::Instance()->LoadMainMenu();
}
