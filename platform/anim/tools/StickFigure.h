#pragma once
// The studio's stick figure: thick round-capped limbs, a round head, the torso as two
// strokes, equipment parts as sprites on bones, hit boxes on the head, torso and legs.
// Every character is one of these, sized and posed for its kind, facing right.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/tools/SkeletonBuilder.h"

// A limb drawn in a colour of its own (a sleeve, a trouser leg, a bone, a stem).
struct LimbLook {
  std::string color;
  double width = 0;  // 0: the figure's limb (or torso) width
};

struct FigureStyle {
  std::string ink = "#2f3640";  // limbs, torso and head
  std::string headColor;        // empty: the ink
  std::string outline;          // empty: no outline
  double outlineWidth = 0;
  double limb = 0.16, torso = 0.2, neck = 0.15;
  std::string eye = "#ffffff";  // empty: no eye
  std::map<std::string, LimbLook> limbs;  // by limb slot ("arm_front", "thigh_back", ...)
  // Coloured limbs get this outline when the figure has none, so cloth reads against ink.
  std::string clothOutline = "#263238";
  double clothOutlineWidth = 0.025;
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
  std::string arrowBone = "hand_back";
  double bodyWidth = 1;  // the torso's hit boxes widened with a broad body (a belly, a harness)  // what the "arrow" slot (a nocked arrow or bolt) rides on
  std::optional<double> hipLocalRotation;  // the hip's stored rotation, when it must read so
};

class StickFigure {
 public:
  StickFigure(SkeletonBuilder& b, FigureSize size, FigurePose pose, FigureStyle style);

  // Bones, slots in draw order, limb strokes and hit boxes in the default skin.
  void BuildRig();

  // Part skins.
  // "head/1" and "head/none": the head circle (or `headSprite`, drawn for a head of radius
  // 40 px like the helmets), the eye, and `faceSprite` (same canvas) in the slot "face".
  void HeadSkins(const std::string& headColorOverride = "", const std::string& headSprite = "",
                 const std::string& faceSprite = "");
  // A weapon sprite held at the front hand; `offset` moves it along (x) and across (y) its
  // own direction from the grip; `turn` turns the sprite from the weapon's direction.
  void WeaponSkin(const std::string& skin, const std::string& sprite, double scale, V offset = {}, double turn = 0);
  void HatSkin(const std::string& skin, const std::string& sprite, double scale, V offset = {});
  // A torso plate over the hip and chest; `widen` stretches it across the body, and it is
  // stretched along the body to the figure's torso length. `tint` dyes it (multiplied).
  void ArmorSkin(const std::string& skin, const std::string& sprite, double widen = 1, const std::string& tint = "");
  void ShieldSkin(const std::string& skin, const std::string& sprite, double scale);

  // A sprite worn in one of the dressing slots ("back", "skirt", "face", "shoulder", "arrow",
  // "charge"), named after the slot so the slot shows it; `center` and `rotation` in the
  // set-up pose's skeleton space, `scale` already in world units per sprite pixel x 100.
  void Wear(const std::string& skin, const std::string& slot, const std::string& sprite, V center, double rotation,
            V scale, const std::string& name = "");
  // The same placed by a point of the sprite: `anchorPx` (canvas pixels from the top left
  // of a `canvasPx` canvas) lands on `at`.
  void WearAt(const std::string& skin, const std::string& slot, const std::string& sprite, V canvasPx, V anchorPx,
              V at, double rotation, V scale, const std::string& name = "");
  // A point on a bone in the set-up pose: `along` its length (0 start, 1 end) and `across`
  // to its left (world units, not scaled).
  V On(const std::string& bone, double along, double across = 0) const;

  // Arm poses by world directions in the set-up frame of the upper body: the upper arm, the
  // forearm and (front arm only) the weapon. Keys become offsets from the set-up pose, each
  // turned the short way from the one before.
  struct ArmKey {
    ArmKey(double t, double arm, double fore, std::optional<double> weapon = std::nullopt, Ease ease = Ease::Smooth)
        : t(t), arm(arm), fore(fore), weapon(weapon), ease(ease) {}
    double t, arm, fore;
    std::optional<double> weapon;
    Ease ease;
  };
  // `levelHand` keys the hand against the arm so it keeps its set-up direction (a nocked
  // arrow stays level).
  void KeyArm(AnimBuilder& a, const std::string& side, const std::vector<ArmKey>& keys, bool levelHand = false) const;
  // Directions (upper arm, forearm) that put the hand of `side` ("front" or "back") on
  // `target` (set-up skeleton space), the elbow bent up or down.
  std::pair<double, double> Reach(const std::string& side, V target, bool elbowUp) const;
  // Set-up directions of an arm.
  double SetupArm(const std::string& side) const { return side == "front" ? pose_.armFront : pose_.armBack; }
  double SetupFore(const std::string& side) const { return side == "front" ? pose_.foreFront : pose_.foreBack; }

  // Standard animations; `holdFront`/`holdBack` keep that arm still (it holds something).
  AnimBuilder& Idle(const std::string& name, double duration, bool restoreScale = true);
  AnimBuilder& Run(const std::string& name, double duration, bool swingFront, bool swingBack, bool shieldUp);
  AnimBuilder& Hurt(const std::string& name, double duration);
  // The overhand throw of a javelin carried at the shoulder: drawn back, hurled over the
  // top, released at `release` (event "onshoot"; the hand is empty from there until a fresh
  // one is taken from the back near the end). Never keys the aim bone "hip".
  AnimBuilder& Throw(const std::string& name, double duration, double release, bool keepWeapon = false);
  // Where the string hand holds the nock, from the bow's grip, per unit of the bow's size
  // (the soldier's bow_weapon at scale 1): at rest on the string and at full draw. The bow
  // sprites draw their strings through these points; the arrow rides above the bow hand.
  static constexpr V kNock{-0.12, 0.07};
  static constexpr V kDrawn{-0.6, 0.07};
  // The bow held low: front arm, forearm, bow; back arm, forearm.
  static constexpr double kBowCarry[5] = {-30, -22, -22, -80, 20};
  // The bow comes up from the carry, the string is drawn (the slot "weapon" shows
  // "weapon_drawn", the string bent to the hand at `drawFromGrip`), held, and loosed at
  // `release` ("onshoot", the "arrow" slot empties); the hand springs back and fetches
  // the next arrow. Keys neither "hip" nor "hip2".
  AnimBuilder& BowShot(const std::string& name, double duration, double release, V drawFromGrip);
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
