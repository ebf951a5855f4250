/*
 * Builds a side-on stick figure as bones, slots, strokes and hit boxes on a SkeletonBuilder, then
 * adds its skins and animations. BuildRig has to run first, because the skin methods and Reach
 * read bone positions and angles back from the builder. The pose gives directions in the figure's
 * own space, while animation keys hold offsets from that pose, each relative to the parent bone;
 * KeyArm, Bend and LegCycle convert from one to the other. Each clip method opens an animation,
 * writes its timelines and returns it, so the caller can add more.
 */
#include "platform/anim/tools/StickFigure.h"

#include <algorithm>
#include <cmath>

StickFigure::StickFigure(SkeletonBuilder& b, FigureSize size, FigurePose pose, FigureStyle style)
    : b_(b), size_(size), pose_(pose), style_(std::move(style)) {}

// The head bone is one head diameter long, so its midpoint is the centre of the drawn circle.
V StickFigure::HeadCenter() const { return b_.AlongBone("head", 0.5); }

double StickFigure::TopOfHead() const { return b_.AlongBone("head", 1.0).y; }

// Draws one body part as a stroke over the full length of its bone. The slot name is also the
// attachment name and the key into the style's per-limb overrides. `thickness` arrives already
// passed through S(), while an override width goes through it here.
void StickFigure::Limb(const std::string& slot, const std::string& bone, double thickness) {
  b_.Slot(slot, bone, slot);
  std::string color = style_.ink, outline = style_.outline;
  double outlineWidth = style_.outlineWidth;
  if (auto it = style_.limbs.find(slot); it != style_.limbs.end()) {
    // An empty colour or a width of zero or less in the override keeps the figure's default.
    if (!it->second.color.empty()) color = it->second.color;
    if (it->second.width > 0) thickness = S(it->second.width);
    // The cloth outline is only for figures without an outline of their own. Being listed in the
    // overrides is enough to get it, even if the entry changes neither colour nor width.
    if (outline.empty()) {
      outline = style_.clothOutline;
      outlineWidth = S(style_.clothOutlineWidth);
    }
  }
  b_.Stroke("default", slot, slot, b_.AlongBone(bone, 0), b_.AlongBone(bone, 1), thickness, color, outline,
            outlineWidth);
}

// Parents are made before children, because each start point is read back from the end of a bone
// already built. Positions and angles are given in the figure's space, not relative to the parent.
void StickFigure::BuildRig() {
  // Angles run counter-clockwise from +x, so 90 is straight up. A lean of -10 gives 80 and tips
  // the body toward +x, the way the feet point.
  const double up = 90 + pose_.lean;
  const double p = S(size_.pelvis);
  b_.Bone("root", "", {0, 0}, 0);
  b_.Bone("pelvis", "root", {0, p}, 0);
  b_.Bone("hip", "pelvis", {0, p}, up, S(size_.hip), size_.hipLocalRotation);
  const V waist = b_.AlongBone("hip", 1);
  std::string chestParent = "hip";
  // The zero-length hip2 sits at the waist but hangs on the pelvis, so turning the hip no longer
  // carries the chest, head and arms along.
  if (size_.hip2) {
    b_.Bone("hip2", "pelvis", waist, up, 0);
    chestParent = "hip2";
  }
  b_.Bone("chest", chestParent, waist, up, S(size_.chest));
  b_.Bone("neck", "chest", b_.AlongBone("chest", 1), up, S(size_.neck));
  b_.Bone("head", "neck", b_.AlongBone("neck", 1), up, S(2 * size_.headRadius));
  // The hat takes the lean itself rather than `up`, so with no lean its angle is 0 and a hat image
  // stands upright.
  b_.Bone("hat", "head", HeadCenter(), pose_.lean);
  // Measured up from the base of the chest along the lean. Both arms start from this one point.
  const V shoulder = b_.BonePosition("chest") + Polar(S(size_.shoulder), up);
  b_.Bone("arm_back", "chest", shoulder, pose_.armBack, S(size_.upperArm));
  b_.Bone("forearm_back", "arm_back", b_.AlongBone("arm_back", 1), pose_.foreBack, S(size_.foreArm));
  b_.Bone("hand_back", "forearm_back", b_.AlongBone("forearm_back", 1), pose_.foreBack, S(size_.hand));
  // Starts at the wrist with angle 0, so the shield stands upright in the setup pose whatever the
  // arm angles are.
  b_.Bone("shield", "hand_back", b_.BonePosition("hand_back"), 0);
  b_.Bone("arm_front", "chest", shoulder, pose_.armFront, S(size_.upperArm));
  b_.Bone("forearm_front", "arm_front", b_.AlongBone("arm_front", 1), pose_.foreFront, S(size_.foreArm));
  b_.Bone("hand_front", "forearm_front", b_.AlongBone("forearm_front", 1), pose_.foreFront, S(size_.hand));
  // The grip is the start of the hand bone, not its tip. WeaponSkin and BowShot both measure from
  // this point.
  b_.Bone("weapon", "hand_front", b_.BonePosition("hand_front"), pose_.weapon, S(size_.weaponLength));
  b_.Bone("weapon_tip", "weapon", b_.AlongBone("weapon", 1), pose_.weapon);
  const V pelvis = b_.BonePosition("pelvis");
  b_.Bone("thigh_back", "pelvis", pelvis, pose_.thighBack, S(size_.thigh));
  b_.Bone("shin_back", "thigh_back", b_.AlongBone("thigh_back", 1), pose_.shinBack, S(size_.shin));
  b_.Bone("foot_back", "shin_back", b_.AlongBone("shin_back", 1), 0, S(size_.foot));
  b_.Bone("thigh_front", "pelvis", pelvis, pose_.thighFront, S(size_.thigh));
  b_.Bone("shin_front", "thigh_front", b_.AlongBone("thigh_front", 1), pose_.shinFront, S(size_.shin));
  b_.Bone("foot_front", "shin_front", b_.AlongBone("shin_front", 1), 0, S(size_.foot));
  // Where floating texts and bars go: above the head.
  b_.Bone("hp", "root", {0, TopOfHead() + S(0.35)}, 0);

  // Draw order, back to front. The dressing slots ("back", "skirt", "face", "arrow",
  // "charge", "shoulder") hold what a character wears or readies besides its parts.
  const double limb = S(style_.limb), torso = S(style_.torso);
  b_.Slot("back", "chest", "back");
  Limb("thigh_back", "thigh_back", limb);
  Limb("shin_back", "shin_back", limb);
  Limb("foot_back", "foot_back", limb * 0.9);
  Limb("arm_back", "arm_back", limb);
  Limb("forearm_back", "forearm_back", limb);
  // Exactly one of the two weapon branches runs. Here the weapon lies over the back arm but under
  // the front leg and the torso; the later one puts it over head and shield, still under the front
  // arm.
  if (!pose_.weaponInFront) b_.Slot("weapon", "weapon", "weapon");
  Limb("thigh_front", "thigh_front", limb);
  Limb("shin_front", "shin_front", limb);
  Limb("foot_front", "foot_front", limb * 0.9);
  b_.Slot("skirt", "pelvis", "skirt");
  Limb("hip", "hip", torso);
  Limb("chest", "chest", torso);
  b_.Slot("armor", "chest", "armor");
  Limb("neck", "neck", S(style_.neck));
  b_.Slot("head", "head", "head");
  b_.Slot("eye", "head", "eye");
  b_.Slot("face", "head", "face");
  b_.Slot("hat", "hat", "hat");
  b_.Slot("shield", "shield", "shield");
  b_.Slot("shield_box_ragdoll", "shield", "shield_box_ragdoll");
  if (pose_.weaponInFront) b_.Slot("weapon", "weapon", "weapon");
  b_.Slot("charge", "weapon_tip");  // shown only while an attack gathers it
  Limb("arm_front", "arm_front", limb);
  Limb("forearm_front", "forearm_front", limb);
  b_.Slot("arrow", size_.arrowBone, "arrow");  // over the bow hand, as an arrow on the rest
  b_.Slot("shoulder", "arm_front", "shoulder");

  // Hit boxes (never drawn): followers make them colliders, and the ragdoll's bodies too.
  auto boneBox = [&](const std::string& slot, const std::string& bone, double halfWidth) {
    b_.Slot(slot, bone, slot);
    const V a = b_.AlongBone(bone, 0), c = b_.AlongBone(bone, 1);
    // The bone's normal, as long as half the box width. For a bone pointing along +x it points up,
    // so the corners below run counter-clockwise from the lower left.
    const V n = Polar(halfWidth, b_.BoneRotation(bone) + 90);
    b_.Box("default", slot, slot, {a - n, c - n, c + n, a + n});
  };
  b_.Slot("box_head", "head", "box_head");
  {
    std::vector<V> oct;
    const V c = HeadCenter();
    // The corners reach 4% past the head circle and the flat sides lie about 4% inside it (1.04 *
    // cos 22.5 = 0.96), so the octagon fits the circle on average. Starting at 22.5 degrees puts
    // flat sides at the top, bottom, front and back.
    const double r = S(size_.headRadius) * 1.04;
    for (int i = 0; i < 8; ++i) oct.push_back(c + Polar(r, 22.5 + 45 * i));
    b_.Box("default", "box_head", "box_head", oct);
  }
  // Only the two torso boxes follow bodyWidth. The leg boxes have fixed half widths that don't
  // follow the drawn thickness from the style.
  boneBox("box_chest", "chest", S(0.26 * size_.bodyWidth));
  boneBox("box_hip", "hip", S(0.26 * size_.bodyWidth));
  boneBox("box_thigh_front", "thigh_front", S(0.12));
  boneBox("box_shin_front", "shin_front", S(0.11));
  boneBox("box_thigh_back", "thigh_back", S(0.12));
  boneBox("box_shin_back", "shin_back", S(0.11));

  b_.Ragdoll("pelvis", {"hat", "weapon", "shield", "hp"});
}

void StickFigure::HeadSkins(const std::string& headColorOverride, const std::string& headSprite,
                            const std::string& faceSprite) {
  // The override wins, then the style's head colour, then the ink. The colour matters only for the
  // drawn circle; a head sprite ignores it.
  const std::string head = !headColorOverride.empty() ? headColorOverride
                           : style_.headColor.empty() ? style_.ink
                                                      : style_.headColor;
  const V c = HeadCenter();
  const double r = S(size_.headRadius);
  const double spriteScale = size_.headRadius / 0.4 * size_.scale;  // drawn for a head of radius 40 px
  if (headSprite.empty()) {
    b_.Circle("head/1", "head", "head", c, r, head, style_.outline, style_.outlineWidth);
  } else {
    b_.Sprite("head/1", "head", "head", headSprite, c, pose_.lean, spriteScale);
  }
  // The eye sits 0.55 of the radius from the centre, 18 degrees below the lean direction, so it
  // looks toward +x. An empty eye colour draws none.
  if (!style_.eye.empty())
    b_.Circle("head/1", "eye", "eye", c + Polar(r * 0.55, pose_.lean - 18), r * 0.15, style_.eye);
  if (!faceSprite.empty()) b_.Sprite("head/1", "face", "face", faceSprite, c, pose_.lean, spriteScale);
  // Holds no head, eye or face. The head's hit box was put in the default skin by BuildRig, so it
  // belongs to neither head skin.
  b_.EmptySkin("head/none");
}

// The offset is in the weapon's own axes: x runs along the bone from the grip, y to its left. With
// the weapon pointing straight up, {0.5, 0.1} moves the centre up by S(0.5) and toward -x by
// S(0.1). `turn` spins the image about that centre without moving it.
void StickFigure::WeaponSkin(const std::string& skin, const std::string& sprite, double scale, V offset,
                             double turn) {
  const V grip = b_.BonePosition("weapon");
  const double dir = b_.BoneRotation("weapon");
  const V center = grip + Polar(S(offset.x), dir) + Polar(S(offset.y), dir + 90);
  b_.Sprite(skin, "weapon", "weapon", sprite, center, dir + turn, S(scale));
}

// Unlike the weapon's, this offset is along plain x and y and isn't turned by the lean; only the
// image is.
void StickFigure::HatSkin(const std::string& skin, const std::string& sprite, double scale, V offset) {
  // Helmets fit a head of radius 40 px; a bigger or smaller head takes them along.
  b_.Sprite(skin, "hat", "hat", sprite, HeadCenter() + V{S(offset.x), S(offset.y)}, pose_.lean,
            S(scale * size_.headRadius / 0.4));
}

void StickFigure::ArmorSkin(const std::string& skin, const std::string& sprite, double widen, const std::string& tint) {
  // Plates are drawn for a torso of 1.12 (hip and chest of the standard figure).
  const V mid = (b_.AlongBone("hip", 0) + b_.AlongBone("chest", 1)) * 0.5;
  // Stretches the plate lengthwise only: hip and chest adding up to 1.4 give 1.25. The width comes
  // from `widen` alone.
  const double along = (size_.hip + size_.chest) / 1.12;
  b_.Sprite(skin, "armor", "armor", sprite, mid + Polar(S(0.02), 90 + pose_.lean), pose_.lean,
            V{S(widen), S(along)}, tint);
}

// An empty name falls back to the slot's. Centre, rotation and scale are passed on as given, with
// no S() here, so callers size them beforehand.
void StickFigure::Wear(const std::string& skin, const std::string& slot, const std::string& sprite, V center,
                       double rotation, V scale, const std::string& name) {
  b_.Sprite(skin, slot, name.empty() ? slot : name, sprite, center, rotation, scale);
}

// Places a sprite so that its anchor pixel, counted from the top left with y down, lands on `at`.
// On a 200 x 100 canvas with anchor (50, 80) and scale 1, the centre is 0.5 right of the anchor
// and 0.3 above it; a rotation of 90 turns that into 0.3 left and 0.5 up.
void StickFigure::WearAt(const std::string& skin, const std::string& slot, const std::string& sprite, V canvasPx,
                         V anchorPx, V at, double rotation, V scale, const std::string& name) {
  // From the anchor to the canvas centre in sprite space (y up), scaled, then turned.
  const V d{(canvasPx.x / 2 - anchorPx.x) / 100 * scale.x, (anchorPx.y - canvasPx.y / 2) / 100 * scale.y};
  const V c = Polar(d.x, rotation) + Polar(d.y, rotation + 90);
  Wear(skin, slot, sprite, at + c, rotation, scale, name);
}

// `along` is a fraction of the bone, 0 at its start and 1 at its end, but `across` is a plain
// distance to the bone's left. On a bone pointing up, a positive `across` goes toward -x.
V StickFigure::On(const std::string& bone, double along, double across) const {
  return b_.AlongBone(bone, along) + Polar(across, b_.BoneRotation(bone) + 90);
}

namespace {
constexpr double kDeg = 180 / 3.14159265358979323846;
// `value` moved by whole turns to lie within half a turn of `near`.
double Near(double value, double near) {
  while (value - near > 180) value -= 360;
  while (value - near < -180) value += 360;
  // Near(350, 0) gives -10 and Near(-200, 150) gives 160. A gap of exactly 180 is left as it is.
  return value;
}
}  // namespace

// Takes directions in the figure's space and writes offsets from the setup pose, the forearm's
// relative to the upper arm. They come out as given only while the bones above the arm keep their
// setup angles; a chest or hip turned in the same clip is added on top.
void StickFigure::KeyArm(AnimBuilder& a, const std::string& side, const std::vector<ArmKey>& keys,
                         bool levelHand) const {
  const double arm0 = SetupArm(side), fore0 = SetupFore(side), weapon0 = pose_.weapon;
  std::vector<Key1> arm, fore, weapon, hand;
  double lastArm = 0, lastFore = 0, lastWeapon = 0;
  bool anyWeapon = false;
  for (const ArmKey& k : keys) {
    // Stays near the previous key, so the arm takes the short way round. Whole turns added to a
    // key's angle therefore make no difference, and a longer swing needs keys in between.
    lastArm = Near(k.arm - arm0, lastArm);
    lastFore = Near((k.fore - k.arm) - (fore0 - arm0), lastFore);
    arm.push_back({k.t, lastArm, k.ease});
    fore.push_back({k.t, lastFore, k.ease});
    // Cancels what the arm and forearm add, so the hand keeps its setup direction: +30 and -50
    // give the hand +20.
    hand.push_back({k.t, -(lastArm + lastFore), k.ease});
    // Keys without a weapon angle add no weapon key, so the weapon moves straight between the keys
    // that have one. The offset is taken against the forearm, which holds while the hand itself
    // isn't turned.
    if (k.weapon) {
      anyWeapon = true;
      lastWeapon = Near((*k.weapon - k.fore) - (weapon0 - fore0), lastWeapon);
      weapon.push_back({k.t, lastWeapon, k.ease});
    }
  }
  a.Rotate("arm_" + side, arm);
  a.Rotate("forearm_" + side, fore);
  if (levelHand) a.Rotate("hand_" + side, hand);
  // The weapon hangs on the front hand, so weapon angles given for the back arm are dropped.
  if (anyWeapon && side == "front") a.Rotate("weapon", weapon);
}

// Solves the two-bone arm for a target and returns the directions of upper arm and forearm, ready
// for KeyArm. The shoulder is taken where the setup pose has it.
std::pair<double, double> StickFigure::Reach(const std::string& side, V target, bool elbowUp) const {
  const V shoulder = b_.BonePosition("arm_" + side);
  const double l1 = S(size_.upperArm), l2 = S(size_.foreArm);
  const V d = target - shoulder;
  // Keeps the distance within what the arm can span. The small margins avoid dividing by zero for
  // a target on the shoulder and keep acos in range; a target too far away just gets an almost
  // straight arm pointing at it.
  const double dist = std::clamp(std::hypot(d.x, d.y), std::abs(l1 - l2) + 1e-6, l1 + l2 - 1e-6);
  const double base = std::atan2(d.y, d.x) * kDeg;
  // The angle at the shoulder between the reach line and the upper arm (law of cosines).
  const double inner = std::acos((l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)) * kDeg;
  // With both bones 1 long and the target 1.414 away along +x, `inner` is 45: the upper arm points
  // to 45 and the forearm to -45. Adding the angle puts the elbow above the line for a target
  // toward +x, but below it for one toward -x.
  const double arm = base + (elbowUp ? inner : -inner);
  const V elbow = shoulder + Polar(l1, arm);
  const V rest = shoulder + Polar(dist, base) - elbow;
  return {arm, std::atan2(rest.y, rest.x) * kDeg};
}

void StickFigure::ShieldSkin(const std::string& skin, const std::string& sprite, double scale) {
  const V c = b_.BonePosition("shield");
  b_.Sprite(skin, "shield", "shield", sprite, c, 0, S(scale));
  // The shield's hit box: an octagon over the 100 x 120 px face.
  const double hx = 0.47 * S(scale), hy = 0.57 * S(scale), cut = 0.16 * S(scale);
  // Goes into the shield's own skin, not the default one like the body boxes, so the hit box
  // belongs to the shield that is worn.
  b_.Box(skin, "shield_box_ragdoll", "shield_box_ragdoll",
         {c + V{-hx + cut, -hy}, c + V{hx - cut, -hy}, c + V{hx, -hy + cut}, c + V{hx, hy - cut},
          c + V{hx - cut, hy}, c + V{-hx + cut, hy}, c + V{-hx, hy - cut}, c + V{-hx, -hy + cut}});
}

// Blink ends with the root squeezed to a sliver, so clips that don't scale the root themselves set
// it back to full size at their first moment.
void StickFigure::RestoreScale(AnimBuilder& a) { a.Scale("root", {{0, 1, 1, Ease::Linear}}); }

// Finds the leg angles that bring the pelvis down by `drop`. Thigh and shin tilt by the same angle
// to opposite sides of straight down, so the height is the leg length times its cosine: legs of 1
// at height 0.8 tilt 36.9 degrees, before the spread.
StickFigure::LegBend StickFigure::Bend(double drop) const {
  const double legs = S(size_.thigh) + S(size_.shin);
  // The floor of 15% keeps a deep drop from folding the legs flat or turning them over. The min()
  // below covers the other end, where a pelvis higher than the straight legs would put acos out of
  // range.
  const double height = std::max(S(size_.pelvis) - drop, legs * 0.15);
  const double a = std::acos(std::min(1.0, height / legs)) * 180 / 3.14159265358979323846;
  LegBend out{};
  auto leg = [&](double spread, double thighSetup, double shinSetup, double& thigh, double& shin, double& foot) {
    const double thighWorld = -90 + a + spread, shinWorld = -90 - a + spread;
    thigh = thighWorld - thighSetup;
    // The shin's key is relative to the thigh. The foot then takes back everything the two have
    // turned, which keeps it at its setup angle.
    shin = (shinWorld - thighWorld) - (shinSetup - thighSetup);
    foot = -(shinWorld - shinSetup);
  };
  // The 6 degrees either way set the feet apart, front leg forward and back leg behind.
  leg(6, pose_.thighFront, pose_.shinFront, out.thighFront, out.shinFront, out.footFront);
  leg(-6, pose_.thighBack, pose_.shinBack, out.thighBack, out.shinBack, out.footBack);
  return out;
}

// Lowers the pelvis by the same drop that Bend solves for, so the feet stay about where they were.
// Even a drop of 0 gives Bend's evenly spread legs, not the leg angles of the setup pose.
void StickFigure::BendLegs(AnimBuilder& a, const std::vector<std::pair<double, double>>& dropAt) const {
  std::vector<Key1> tf, sf, ff, tb, sb, fb;
  std::vector<Key2> pelvis;
  for (const auto& [t, drop] : dropAt) {
    const LegBend b = Bend(drop);
    tf.push_back({t, b.thighFront});
    sf.push_back({t, b.shinFront});
    ff.push_back({t, b.footFront});
    tb.push_back({t, b.thighBack});
    sb.push_back({t, b.shinBack});
    fb.push_back({t, b.footBack});
    pelvis.push_back({t, 0, -drop});
  }
  a.Translate("pelvis", pelvis);
  a.Rotate("thigh_front", tf);
  a.Rotate("shin_front", sf);
  a.Rotate("foot_front", ff);
  a.Rotate("thigh_back", tb);
  a.Rotate("shin_back", sb);
  a.Rotate("foot_back", fb);
}

// First and last keys are equal, so the clip loops without a jump. The head turns back most of
// what hip and chest add.
AnimBuilder& StickFigure::Idle(const std::string& name, double d, bool restoreScale) {
  AnimBuilder& a = b_.Animation(name, d);
  const double h = d / 2;
  a.Translate("pelvis", {{0, 0, 0}, {h, 0, -S(0.035)}, {d, 0, 0}});
  a.Rotate("hip", {{0, 0}, {h, 1.5}, {d, 0}});
  a.Rotate("chest", {{0, 0}, {h, 1.5}, {d, 0}});
  a.Rotate("head", {{0, 0}, {h, -2.5}, {d, 0}});
  a.Rotate("arm_front", {{0, 0}, {h, -3}, {d, 0}});
  a.Rotate("forearm_front", {{0, 0}, {h, 4}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {h, 3}, {d, 0}});
  a.Rotate("forearm_back", {{0, 0}, {h, -3}, {d, 0}});
  // Knees give a little as the pelvis sinks, so the feet stay down.
  a.Rotate("thigh_front", {{0, 0}, {h, 2}, {d, 0}});
  a.Rotate("shin_front", {{0, 0}, {h, -3}, {d, 0}});
  a.Rotate("thigh_back", {{0, 0}, {h, -2}, {d, 0}});
  a.Rotate("shin_back", {{0, 0}, {h, 3}, {d, 0}});
  if (restoreScale) RestoreScale(a);
  return a;
}

// The thigh table holds directions in the figure's space and the knee table angles relative to the
// thigh. Nine keys cover the cycle, the last wrapping round to the first so that it loops. `phase`
// must not be negative, or the table index would be too.
void StickFigure::LegCycle(AnimBuilder& a, const std::string& side, double d, double phase, double stride) const {
  // One stride in world directions: thigh swing and knee fold at quarter steps.
  static const double thighAt[] = {-50, -85, -118, -78};
  static const double kneeAt[] = {-8, -18, -30, -88};
  const double thighSetup = side == "front" ? pose_.thighFront : pose_.thighBack;
  const double shinSetup = side == "front" ? pose_.shinFront : pose_.shinBack;
  const double kneeSetup = shinSetup - thighSetup;
  std::vector<Key1> thigh, shin, foot;
  for (int i = 0; i <= 8; ++i) {
    const double q = i / 8.0;  // time fraction
    // For the back leg (phase 0.5) at i = 1, f is 2.5, so k = 2 and u = 0.5: halfway from -118 to
    // -78 the thigh is at -98, and the knee at -59.
    double f = std::fmod(q + phase, 1.0) * 4;
    const int k = static_cast<int>(std::floor(f)) % 4;
    const double u = f - std::floor(f);
    const double tA = thighAt[k], tB = thighAt[(k + 1) % 4];
    const double kA = kneeAt[k], kB = kneeAt[(k + 1) % 4];
    const double tw = tA + (tB - tA) * u, kw = kA + (kB - kA) * u;
    // Scales the swing about straight down: a stride of 0.5 turns -50 into -70, and 0 leaves the
    // leg hanging straight.
    const double thighWorld = -90 + (tw + 90) * stride;
    const double knee = kw * stride;
    thigh.push_back({q * d, thighWorld - thighSetup});
    shin.push_back({q * d, knee - kneeSetup});
    // The foot stays level with the ground, tipping a little at push-off.
    const double shinWorld = thighWorld + knee;
    // With the phases Run uses, u is only ever 0 or 0.5, so the tip shows at one key, as -7.5
    // degrees.
    foot.push_back({q * d, -(shinWorld - shinSetup) + (k == 2 ? -15 * u : 0)});
  }
  a.Rotate("thigh_" + side, thigh);
  a.Rotate("shin_" + side, shin);
  a.Rotate("foot_" + side, foot);
}

AnimBuilder& StickFigure::Run(const std::string& name, double d, bool swingFront, bool swingBack, bool shieldUp) {
  AnimBuilder& a = b_.Animation(name, d);
  LegCycle(a, "front", d, 0);
  LegCycle(a, "back", d, 0.5);
  const double q = d / 4;
  // Two dips per cycle, one for each step: the pelvis is lowest when the thighs are furthest apart
  // and highest as they pass.
  a.Translate("pelvis", {{0, 0, -S(0.06)}, {q, 0, S(0.03)}, {2 * q, 0, -S(0.06)}, {3 * q, 0, S(0.03)}, {d, 0, -S(0.06)}});
  a.Rotate("hip", {{0, -10}, {2 * q, -12}, {d, -10}});
  a.Rotate("head", {{0, 6}, {2 * q, 4}, {d, 6}});
  if (swingFront) {
    a.Rotate("arm_front", {{0, -30}, {2 * q, 30}, {d, -30}});
    a.Rotate("forearm_front", {{0, 20}, {2 * q, 5}, {d, 20}});
  } else {
    a.Rotate("arm_front", {{0, -4}, {2 * q, 4}, {d, -4}});
  }
  // A raised shield takes precedence over the swing. With neither flag set the back arm gets no
  // keys here.
  if (shieldUp) {
    a.Rotate("arm_back", {{0, ShieldRaiseArm()}, {2 * q, ShieldRaiseArm() - 4}, {d, ShieldRaiseArm()}});
    a.Rotate("forearm_back", {{0, -10}, {d, -10}});
  } else if (swingBack) {
    a.Rotate("arm_back", {{0, 30}, {2 * q, -30}, {d, 30}});
    a.Rotate("forearm_back", {{0, 5}, {2 * q, 20}, {d, 5}});
  }
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::Hurt(const std::string& name, double d) {
  AnimBuilder& a = b_.Animation(name, d);
  // The 25% limit keeps the blow early in short clips: a length of 0.2 puts it at 0.05 instead of
  // 0.08.
  const double hit = std::min(0.08, d * 0.25);
  a.Translate("pelvis", {{0, 0, 0}, {hit, -S(0.14), S(0.02), Ease::Linear}, {d, 0, 0}});
  a.Rotate("hip", {{0, 0}, {hit, 14, Ease::Linear}, {d, 0}});
  a.Rotate("head", {{0, 0}, {hit, 16, Ease::Linear}, {d, 0}});
  a.Rotate("arm_front", {{0, 0}, {hit, 22, Ease::Linear}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {hit, -18, Ease::Linear}, {d, 0}});
  a.Rotate("thigh_front", {{0, 0}, {hit, 10, Ease::Linear}, {d, 0}});
  a.Rotate("shin_front", {{0, 0}, {hit, -12, Ease::Linear}, {d, 0}});
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::Throw(const std::string& name, double d, double release, bool keepWeapon) {
  // Draws the javelin back with the point raised, brings it over the top and lets go with
  // the hand ahead of the head, follows through low, then reaches over the shoulder for the
  // next one. The javelin stays level in the hand, so it leaves along the aim.
  AnimBuilder& a = b_.Animation(name, d);
  // Needs 0 < release < d to keep the keys in order. With d = 1 and release = 0.4 they fall at
  // 0.248, 0.58 and 0.772.
  const double wind = release * 0.62, follow = release + (d - release) * 0.3, fetch = release + (d - release) * 0.62;
  const double arm0 = pose_.armFront, fore0 = pose_.foreFront, w0 = pose_.weapon;
  // The -360 terms don't set the direction of the swing, since KeyArm picks the turn nearest the
  // previous key. What carries the arm round is the spacing of the keys.
  KeyArm(a, "front", {{0, arm0, fore0, w0},
                      {wind, arm0 - 15, fore0 + 45, w0 + 16},
                      {release, 28, 18, w0 - 4, Ease::Linear},
                      {follow, -45, -40, w0 - 30},
                      {fetch, arm0 - 55 - 360, fore0 + 35 - 360, w0 + 40 - 360},
                      {d, arm0 - 360, fore0 - 360, w0 - 360}});
  // The body loads on the back leg, then drives forward; the aim bone stays the code's.
  a.Rotate("chest", {{0, 0}, {wind, 12}, {release, -14, Ease::Linear}, {follow, -18}, {d, 0}});
  a.Rotate("head", {{0, 0}, {wind, -6}, {release, 8}, {d, 0}});
  KeyArm(a, "back", {{0, pose_.armBack, pose_.foreBack},
                     {wind, -20, 10},
                     {release, pose_.armBack - 50, pose_.foreBack - 40},
                     {d, pose_.armBack, pose_.foreBack}});
  a.Translate("pelvis", {{0, 0, 0}, {wind, -S(0.1), -S(0.02)}, {release, S(0.12), -S(0.05), Ease::Linear},
                         {follow, S(0.14), -S(0.06)}, {d, 0, 0}});
  a.Rotate("thigh_front", {{0, 0}, {wind, 14}, {release, 20}, {d, 0}});
  a.Rotate("shin_front", {{0, 0}, {wind, -6}, {release, -14}, {d, 0}});
  a.Rotate("thigh_back", {{0, 0}, {wind, -4}, {release, -16}, {d, 0}});
  // The hand is empty from the release until it reaches back for the next javelin. With keepWeapon
  // set, the onshoot event is left out as well as the hiding.
  if (!keepWeapon) {
    a.Attachment("weapon", {{0, std::string("weapon")}, {release, std::nullopt}, {fetch, std::string("weapon")}});
    a.Event(release, "onshoot");
  }
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::BowShot(const std::string& name, double d, double release, V drawFromGrip) {
  AnimBuilder& a = b_.Animation(name, d);
  const FigurePose& p = pose_;
  // Carry angles: the first three are front arm, forearm and bow, the next two back arm and
  // forearm. The clip starts and ends there, and the setup pose serves as the aiming pose.
  const double* c = kBowCarry;
  const double up = release * 0.3, drawn = release * 0.62;
  // Where the string hand ends up at full draw, measured from the grip in the setup pose. That
  // fits because the front arm is back in exactly that pose from `up` until the release.
  const auto [drawArm, drawFore] = Reach("back", b_.BonePosition("weapon") + drawFromGrip, true);
  // The recoil comes a fixed 0.08 after the release, so d - release must be more than about 0.134
  // for it to fall before `fetch`.
  const double back = release + 0.08, fetch = release + (d - release) * 0.6;
  KeyArm(a, "front", {{0, c[0], c[1], c[2]},
                      {up, p.armFront, p.foreFront, p.weapon},
                      {release, p.armFront, p.foreFront, p.weapon, Ease::Linear},
                      {back, p.armFront + 6, p.foreFront + 8, p.weapon + 6},
                      {d, c[0], c[1], c[2]}});
  KeyArm(a, "back", {{0, c[3], c[4]},
                     {up, p.armBack, p.foreBack},
                     {drawn, drawArm, drawFore},
                     {release, drawArm + 2, drawFore + 1, std::nullopt, Ease::Linear},
                     {back, drawArm + 25, drawFore + 60},
                     {fetch, 150, 110},
                     {d, c[3] + 360, c[4] + 360}},
         true);  // the hand keeps the nocked arrow level with the bow while the arm folds
  // The drawn bow shows from 70% of the draw until the release, so the weapon slot needs an
  // attachment named weapon_drawn. The arrow leaves at the release and is back just before the
  // end, ready for the next shot.
  a.Attachment("weapon", {{0, std::string("weapon")}, {drawn * 0.7, std::string("weapon_drawn")},
                          {release, std::string("weapon")}});
  a.Attachment("arrow", {{0, std::string("arrow")}, {release, std::nullopt}, {d * 0.96, std::string("arrow")}});
  a.Rotate("head", {{0, 0}, {drawn, -4}, {release, -4}, {back, 4}, {d, 0}});
  a.Rotate("chest", {{0, 0}, {drawn, 6}, {release, 6}, {back, 0}, {d, 0}});
  a.Event(release, "onshoot");
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::Blink(const std::string& name, double d, double at) {
  // Squeezes to a sliver and vanishes (a teleport away).
  AnimBuilder& a = b_.Animation(name, d);
  // Holds the sliver through the last 15% and leaves the root that way on purpose, so the clip
  // that follows has to set the scale. `at` must come before 0.85 of the length.
  a.Scale("root", {{0, 1, 1}, {at, 1.15, 0.85}, {d * 0.85, 0.04, 1.35, Ease::Linear}, {d, 0.04, 1.35}});
  BendLegs(a, {{0, 0}, {at, S(0.22)}, {d * 0.85, 0}, {d, 0}});
  a.Rotate("hip", {{0, 0}, {at, -12}, {d, 0}});
  // Fires at the bottom of the crouch, before the squeeze, not when the figure is gone.
  a.Event(at, "onblink");
  return a;
}

AnimBuilder& StickFigure::Appear(const std::string& name, double d) {
  // The blink backwards: from a sliver to full size with a little bounce.
  AnimBuilder& a = b_.Animation(name, d);
  // Starts from the very scale Blink ends on, so the two join without a jump; change them
  // together.
  a.Scale("root", {{0, 0.04, 1.35, Ease::Linear}, {d * 0.45, 1.12, 0.9}, {d * 0.75, 0.97, 1.03}, {d, 1, 1}});
  a.Rotate("arm_back", {{0, -20}, {d, 0}});
  a.Rotate("arm_front", {{0, 15}, {d, 0}});
  return a;
}

AnimBuilder& StickFigure::DropIn(const std::string& name, double d) {
  // Lands from above: falls, squashes on touching the ground, straightens up.
  AnimBuilder& a = b_.Animation(name, d);
  // The squash follows 0.08 after landing and must come before 0.8 of the length, so the clip has
  // to be longer than about 0.23.
  const double land = d * 0.45;
  a.Translate("root", {{0, 0, S(4), Ease::Linear}, {land, 0, 0, Ease::Linear}, {d, 0, 0}});
  a.Scale("root", {{0, 0.9, 1.1, Ease::Linear}, {land, 1, 1, Ease::Linear}, {land + 0.08, 1.15, 0.82}, {d * 0.8, 0.98, 1.02},
                   {d, 1, 1}});
  a.Rotate("arm_front", {{0, 40}, {land, 20}, {d, 0}});
  a.Rotate("arm_back", {{0, -40}, {land, -20}, {d, 0}});
  return a;
}

AnimBuilder& StickFigure::Crouched(const std::string& name, double d, bool hurt) {
  // Low on bent knees (waiting to rise), breathing; or flinching there.
  AnimBuilder& a = b_.Animation(name, d);
  const double h = d / 2;
  // This drop, the hip at -25 and the head at 10 are also StandUp's first keys, so rising carries
  // on from the crouch without a jump. The flinch starts and ends there too, and needs a length
  // over 0.06.
  const double drop = S(0.4);
  if (hurt) {
    BendLegs(a, {{0, drop}, {0.06, drop + S(0.05)}, {d, drop}});
    a.Rotate("hip", {{0, -25}, {0.06, -5, Ease::Linear}, {d, -25}});
    a.Rotate("head", {{0, 10}, {0.06, 25, Ease::Linear}, {d, 10}});
  } else {
    BendLegs(a, {{0, drop}, {h, drop + S(0.03)}, {d, drop}});
    a.Rotate("hip", {{0, -25}, {h, -22}, {d, -25}});
    a.Rotate("head", {{0, 10}, {h, 8}, {d, 10}});
  }
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::StandUp(const std::string& name, double d) {
  AnimBuilder& a = b_.Animation(name, d);
  const double drop = S(0.4);
  BendLegs(a, {{0, drop}, {d * 0.6, 0}, {d, 0}});
  // The body tips 5 degrees past upright as the legs finish rising, then settles.
  a.Rotate("hip", {{0, -25}, {d * 0.6, 5}, {d, 0}});
  a.Rotate("head", {{0, 10}, {d, 0}});
  RestoreScale(a);
  return a;
}

AnimBuilder& StickFigure::ShieldGuard(const std::string& name, double d) {
  AnimBuilder& a = Idle(name, d);
  const double h = d / 2;
  // Idle has already keyed the back arm; its two bones are keyed again here with the shield
  // raised, while the rest keeps breathing as in Idle.
  a.Rotate("arm_back", {{0, ShieldRaiseArm()}, {h, ShieldRaiseArm() + 3}, {d, ShieldRaiseArm()}});
  a.Rotate("forearm_back", {{0, -10}, {d, -10}});
  return a;
}
