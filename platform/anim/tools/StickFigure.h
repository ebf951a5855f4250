#pragma once
// The studio's stick figure: thick round-capped limbs, a round head, the torso as two
// strokes, equipment parts as sprites on bones, hit boxes on the head, torso and legs.
// Every character is one of these, sized and posed for its kind, facing right.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/tools/SkeletonBuilder.h"

struct FigureStyle {
  std::string ink = "#2f3640";  // limbs, torso and head
  std::string headColor;        // empty: the ink
  std::string outline;          // empty: no outline
  double outlineWidth = 0;
  double limb = 0.16, torso = 0.2, neck = 0.15;
  std::string eye = "#ffffff";  // empty: no eye
};

// Set-up directions in degrees (0 is forward, 90 up), facing right.
struct FigurePose {
  double lean = 0;                    // the torso's tilt from upright (negative: forward)
  double armFront = 215, foreFront = 75;
  double armBack = -50, foreBack = -20;
  double thighFront = -80, shinFront = -95;
  double thighBack = -100, shinBack = -85;
  double weapon = 0;                  // direction the weapon points
  bool weaponInFront = true;          // drawn over the body (else behind torso and head)
};

struct FigureSize {
  double scale = 1;
  double pelvis = 1.2, hip = 0.5, chest = 0.62, neck = 0.12, headRadius = 0.4, shoulder = 0.56;
  double upperArm = 0.5, foreArm = 0.46, hand = 0.1;
  double thigh = 0.62, shin = 0.6, foot = 0.2;
  double weaponLength = 1.0;  // from the grip to the point where shots leave (weapon_tip)
  bool hip2 = false;          // the upper body turns on its own bone "hip2" at the waist
  std::optional<double> hipLocalRotation;  // the hip's stored rotation, when it must read so
};

class StickFigure {
 public:
  StickFigure(SkeletonBuilder& b, FigureSize size, FigurePose pose, FigureStyle style);

  // Bones, slots in draw order, limb strokes and hit boxes in the default skin.
  void BuildRig();

  // Part skins.
  void HeadSkins(const std::string& headColorOverride = "");  // "head/1" and "head/none"
  // A weapon sprite held at the front hand; `offset` moves it along (x) and across (y) its
  // own direction from the grip; `turn` turns the sprite from the weapon's direction.
  void WeaponSkin(const std::string& skin, const std::string& sprite, double scale, V offset = {}, double turn = 0);
  void HatSkin(const std::string& skin, const std::string& sprite, double scale, V offset = {});
  void ArmorSkin(const std::string& skin, const std::string& sprite, double scale);
  void ShieldSkin(const std::string& skin, const std::string& sprite, double scale);

  // Standard animations; `holdFront`/`holdBack` keep that arm still (it holds something).
  AnimBuilder& Idle(const std::string& name, double duration, bool restoreScale = true);
  AnimBuilder& Run(const std::string& name, double duration, bool swingFront, bool swingBack, bool shieldUp);
  AnimBuilder& Hurt(const std::string& name, double duration);
  AnimBuilder& Throw(const std::string& name, double duration, bool hideWeapon);
  AnimBuilder& Slash(const std::string& name, double duration, double hitTime);
  AnimBuilder& Thrust(const std::string& name, double duration, double hitTime);
  AnimBuilder& Recoil(const std::string& name, double duration, double kick);
  AnimBuilder& Blink(const std::string& name, double duration, double blinkTime);
  AnimBuilder& Appear(const std::string& name, double duration);
  AnimBuilder& DropIn(const std::string& name, double duration);
  AnimBuilder& Crouched(const std::string& name, double duration, bool hurt);
  AnimBuilder& StandUp(const std::string& name, double duration);
  AnimBuilder& ShieldGuard(const std::string& name, double duration);

  // Keys the root back to full size (after a blink or a teleport squashed it).
  static void RestoreScale(AnimBuilder& a);
  // The arm deltas that raise the back arm's shield to guard the face.
  double ShieldRaiseArm() const { return 35; }

  const FigureSize& size() const { return size_; }
  const FigurePose& pose() const { return pose_; }
  double S(double v) const { return v * size_.scale; }
  V HeadCenter() const;
  double TopOfHead() const;
  SkeletonBuilder& builder() { return b_; }

  // Leg rotations (offsets from the set-up pose) that lower the pelvis by `drop` with both
  // feet kept on the ground and level: knees bent forward.
  struct LegBend {
    double thighFront, shinFront, footFront, thighBack, shinBack, footBack;
  };
  LegBend Bend(double drop) const;
  // Keys the legs bent by `drop` at each time.
  void BendLegs(AnimBuilder& a, const std::vector<std::pair<double, double>>& dropAt) const;

  // Leg keys of one stride over `duration` for a leg ("front" or "back") starting at
  // `phase` (0..1 of the stride).
  void LegCycle(AnimBuilder& a, const std::string& side, double duration, double phase, double stride = 1) const;

 private:
  std::string Ink() const { return style_.ink; }
  void Limb(const std::string& slot, const std::string& bone, double thickness);
  SkeletonBuilder& b_;
  FigureSize size_;
  FigurePose pose_;
  FigureStyle style_;
};
