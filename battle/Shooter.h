#pragma once
// Aiming: the player drags anywhere on the battle screen, holds to charge and releases to
// shoot. The drag becomes a launch direction and power, turns the hero's upper body (bone
// "hip"), charges in ten steps while the preview dots turn red, and the release asks the
// hero to shoot. isShooting is the aim lock that enemies, screens and the hero set and
// clear. The hero's death hands over here (ShowRetryPanel).
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Vec2.h"
#include "platform/ui/IBeginDragReceiver.h"
#include "platform/ui/IDragReceiver.h"
#include "platform/ui/IEndDragReceiver.h"

class Bone;
class PlayerController;
class RectTransform;
class SkeletonAnimation;
class Trajectory;

class Shooter : public Singleton<Shooter>, public IBeginDragReceiver, public IDragReceiver, public IEndDragReceiver {
 public:
  static constexpr double kRetryPanelSeconds = 3.0;  // scaled: from the death to the offer
  static constexpr float kAngleLimit = 70.f;         // degrees above and below straight right
  static constexpr float kMinPower = 1.f;            // world units of drag
  static constexpr float kMaxPower = 3.f;
  static constexpr int kChargeSteps = 10;
  static constexpr int kDots = 10;

  Vec2 posDown;     // world point where the drag began
  Vec2 posMoving;   // world point under the pointer now
  Vec2 posUp;       // the launch velocity of the last drag step
  Ref<RectTransform> canvasRT;
  Ref<SkeletonAnimation> skeletonGraphic;
  Ref<::Trajectory> Trajectory;
  Ref<::PlayerController> PlayerController;
  Bone* bone = nullptr;  // "hip" of skeletonGraphic
  RoutineHandle aimRoutine;
  bool startShooting = false;
  float aimTime = 0.f;  // charge steps, 0 to 10
  Vec2 tempNewPos;      // the aim frozen at the angle limit
  bool isHigher = false;
  bool isShooting = false;  // aiming is blocked

  void Awake() override { Singleton<Shooter>::Awake(); }
  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    v(canvasRT);
    v(skeletonGraphic);
    v(Trajectory);
    v(PlayerController);
  }

  void OnBeginDrag(const PointerInfo& pointer) override;
  void OnDrag(const PointerInfo& pointer) override;
  void OnEndDrag(const PointerInfo& pointer) override;

  // One drag step at a world point: the aim vector, the bone's turn, the dots and posUp.
  void DragStep(Vec2 worldPoint);
  // The aim vector of a drag from `down` to `moving` before the angle limit: pointing right,
  // its length clamped to [1, 3]; a drag of no length aims straight right at power 1.
  static Vec2 AimVector(Vec2 down, Vec2 moving);
  // Hides the preview dots (the hero's freeze and revive do it too).
  void HideDots();

  // Stops the spawner and, 3 s later, shows the losing result when the revive offer was
  // already made in this visit, else opens the offer.
  void ShowRetryPanel();
  // A retry abandons the attempt: its pending hand-off must not open anything.
  void CancelRetryPanel();
  bool IsRetryPanelPending() const { return static_cast<bool>(retryPanel_); }
  // The retry button: the boss stops, the record is saved and the scene reloads.
  void OnRetryButton();

 private:
  bool AimingBlocked() const;
  Vec2 WorldPoint(const PointerInfo& pointer) const;
  Routine IAim();
  Routine IShowRetryPanel();
  RoutineHandle retryPanel_;
};
