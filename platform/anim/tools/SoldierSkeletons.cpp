// The enemy soldiers, one skeleton per kind, facing right (the game mirrors them to face
// the hero). Every kind carries every soldier animation. Events: "onatk" only where a
// strike or a timed shot belongs (melee strikes, the flower's and the mage's shots), never
// in the throws of the ranged kinds or the bomb's fuse; "onshoot" where a thrown weapon,
// an arrow or a bolt leaves the hand (the weapon or the "arrow" slot is empty from there).
// Attacks never key the aim bone "hip": the game turns it to aim before "atk" starts.
//
// Each kind is told apart by its body before its parts: proportions and stance, cloth on
// the limbs, a tunic dyed its own colour at levels 0 and 1 (the armour looks of the higher
// levels are shared), its face and hair, and what it wears on its back and at its waist.
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/StickFigure.h"

namespace {
enum class Attack { Throw, Chop, Thrust, Crossbow, Bow, Fuse, Cast, Spit, Star, Stab };

struct KindLook {
  FigureSize size;
  FigurePose pose;
  FigureStyle style;
  double weaponScale = 1;
  V weaponOffset;
  double weaponTurn = 0;
  bool shield = true;  // crossbow, bow and bomb soldiers never take a shield part
  std::string tunic;   // the dye of the level 0 and 1 tunic; empty: `tunicSprite` as drawn
  std::string tunicSprite = "soldier_armor_0";
  double armorWiden = 1;
  std::string headSprite, faceSprite;
  Attack attack = Attack::Chop;
  double attackTime = 0.65;
  double hitTime = 0.3;  // the strike ("onatk") or the release ("onshoot")
};

// Cloth colours.
constexpr const char* kCrimson = "#c0392b";
constexpr const char* kCrimsonDark = "#8e2a20";
constexpr const char* kTan = "#c9a25e";
constexpr const char* kBrown = "#6d4c41";
constexpr const char* kDarkBrown = "#4e342e";
constexpr const char* kSlate = "#4a525c";
constexpr const char* kSteel = "#a9b6bf";
constexpr const char* kSteelDark = "#7d8c95";
constexpr const char* kBlue = "#3f6f95";
constexpr const char* kGreen = "#4f7d37";
constexpr const char* kMustard = "#c58b2a";
constexpr const char* kPurple = "#6a3d9a";
constexpr const char* kNight = "#24222f";
constexpr const char* kBone = "#f3ead6";
constexpr const char* kGoblin = "#5f8f3e";
constexpr const char* kStem = "#3f8f3a";
constexpr const char* kRoot = "#7a5230";

void Sleeves(FigureStyle& s, const std::string& color, double width = 0) {
  s.limbs["arm_front"] = {color, width};
  s.limbs["arm_back"] = {color, width};
}
void Trousers(FigureStyle& s, const std::string& color, double width = 0) {
  s.limbs["thigh_front"] = {color, width};
  s.limbs["thigh_back"] = {color, width};
}
void Boots(FigureStyle& s, const std::string& color) {
  for (const char* l : {"shin_front", "shin_back", "foot_front", "foot_back"}) s.limbs[l] = {color, 0};
}

KindLook Describe(const std::string& kind) {
  KindLook k;
  FigurePose& p = k.pose;
  FigureSize& z = k.size;
  FigureStyle& st = k.style;
  if (kind == "spear") {  // light javelineer: tan tunic, crimson headband, spare javelins on the back
    z.weaponLength = 1.2;
    Sleeves(st, kTan);
    Trousers(st, kBrown);
    k.tunic = "#d2ab66";
    k.faceSprite = "spear_face";
    k.attack = Attack::Throw;
    k.attackTime = 0.5;
    k.hitTime = 0.22;
  } else if (kind == "cross") {  // crossbowman: padded blue gambeson, beard, bolt case at the hip
    st.torso = 0.24;
    Sleeves(st, kBlue, 0.2);
    Trousers(st, kSlate);
    Boots(st, kDarkBrown);
    k.tunic = "#4f82a8";
    k.armorWiden = 1.08;
    k.faceSprite = "cross_face";
    z.weaponLength = 0.8;
    z.arrowBone = "weapon";
    p.weapon = 0;
    k.weaponOffset = {0.12, 0.0};
    k.weaponScale = 1.25;
    k.shield = false;
    k.attack = Attack::Crossbow;
    k.attackTime = 0.5;
    k.hitTime = 0.24;
  } else if (kind == "bow") {  // archer: green hood and tunic, quiver on the back
    st.limb = 0.14, st.torso = 0.18;
    Sleeves(st, kGreen);
    Trousers(st, "#6b5138");
    k.tunic = "#5d8f3f";
    k.faceSprite = "bow_hood";
    p.armFront = -2, p.foreFront = 2;
    z.weaponLength = 0.35;
    k.shield = false;
    k.attack = Attack::Bow;
    k.attackTime = 0.6;
    k.hitTime = 0.34;
  } else if (kind == "sword") {  // footman: crimson and iron, a cape
    st.torso = 0.22;
    Sleeves(st, kCrimson);
    Trousers(st, kSlate);
    Boots(st, "#3b3f46");
    k.tunic = kCrimson;
    k.faceSprite = "sword_face";
    p.armFront = -60, p.foreFront = -15, p.weapon = 40;
    k.weaponOffset = {0.3, 0};
    z.weaponLength = 1.1;
  } else if (kind == "bomb") {  // sapper: stocky, goggles, leather apron, a big bomb in both hands
    z.scale = 0.95;
    z.pelvis = 1.0, z.thigh = 0.52, z.shin = 0.5, z.hip = 0.46, z.chest = 0.56, z.headRadius = 0.42;
    st.torso = 0.32, st.limb = 0.18;
    Trousers(st, kMustard, 0.2);
    Boots(st, kDarkBrown);
    k.tunic = "#8a6a4a";
    k.armorWiden = 1.2;
    k.faceSprite = "bomb_face";
    p.armFront = -75, p.foreFront = 15, p.weapon = 0;
    p.armBack = -60, p.foreBack = 30;
    k.weaponScale = 1.6;
    k.weaponOffset = {0.3, 0.1};
    z.weaponLength = 0.35;
    k.shield = false;
    k.attack = Attack::Fuse;
    k.attackTime = 0.8;
  } else if (kind == "lance") {  // knight: tall, steel limbs, mail coif, white tabard with a red cross
    z.scale = 1.08;
    st.limb = 0.17, st.torso = 0.22;
    Sleeves(st, kSteel);
    Trousers(st, kSteel);
    Boots(st, kSteelDark);
    st.limbs["forearm_front"] = {kSteelDark, 0};
    st.limbs["forearm_back"] = {kSteelDark, 0};
    k.tunic = "#eef1f3";
    k.faceSprite = "lance_coif";
    p.armFront = -80, p.foreFront = -5, p.weapon = 0;
    k.weaponOffset = {0.35, 0};
    z.weaponLength = 1.55;
    k.attack = Attack::Thrust;
    k.attackTime = 0.55;
    k.hitTime = 0.28;
  } else if (kind == "minion") {  // goblin runner: small, big head and ears, a lit powder keg
    z.scale = 0.72;
    z.headRadius = 0.5, z.chest = 0.5, z.hip = 0.42, z.pelvis = 1.0, z.thigh = 0.52, z.shin = 0.5;
    p.lean = -14;
    st.ink = kGoblin;
    st.eye = "";
    st.outline = "#263238";
    st.outlineWidth = 0.03;
    k.tunic = "#8d6e63";
    k.faceSprite = "minion_face";
    p.armFront = -55, p.foreFront = -5, p.weapon = 15;
    k.weaponOffset = {0.22, 0};
    z.weaponLength = 0.6;
    k.attack = Attack::Stab;
    k.attackTime = 0.5;
    k.hitTime = 0.25;
  } else if (kind == "skeleton") {  // bare bones: a skull, a ribcage, a rusty helm when it has one
    p.armFront = -60, p.foreFront = -15, p.weapon = 40;
    k.weaponOffset = {0.25, 0};
    z.weaponLength = 0.9;
    z.headRadius = 0.38;
    st.ink = kBone;
    st.outline = "#263238";
    st.outlineWidth = 0.03;
    st.limb = 0.1;
    st.torso = 0.1;
    st.neck = 0.09;
    st.eye = "";
    k.tunic = "";
    k.tunicSprite = "skeleton_ribs";
    k.headSprite = "skeleton_skull";
  } else if (kind == "flower") {  // a plant: stem body, leaf arms, roots, a petal head that spits seeds
    z.pelvis = 0.62, z.hip = 0.55, z.chest = 0.55, z.neck = 0.1, z.headRadius = 0.42, z.shoulder = 0.45;
    z.upperArm = 0.42, z.foreArm = 0.38, z.thigh = 0.34, z.shin = 0.32, z.foot = 0.22;
    z.hipLocalRotation = -270;  // its aim is worked out a turn lower than the others'
    p.armFront = -40, p.foreFront = 5, p.armBack = -40, p.foreBack = -10, p.weapon = 20;
    p.thighFront = -60, p.shinFront = -80, p.thighBack = -120, p.shinBack = -100;
    k.weaponOffset = {0.22, 0};
    z.weaponLength = 0.6;
    st.ink = kStem;
    st.outline = "#263238";
    st.outlineWidth = 0.025;
    st.torso = 0.16;
    st.eye = "";
    for (const char* l : {"thigh_front", "thigh_back", "shin_front", "shin_back", "foot_front", "foot_back"})
      st.limbs[l] = {kRoot, 0.13};
    k.tunic = "";
    k.tunicSprite = "flower_stem";
    k.headSprite = "flower_face";
    k.attack = Attack::Spit;
    k.attackTime = 0.7;
    k.hitTime = 0.4;
  } else if (kind == "mage") {  // sorcerer: purple robe to the ankles, white beard, pointed hat
    Sleeves(st, kPurple, 0.22);
    k.tunic = "#7b4bb0";
    k.faceSprite = "mage_beard";
    p.armFront = -70, p.foreFront = 5, p.weapon = 80;
    p.armBack = -40, p.foreBack = 20;
    k.weaponOffset = {0.3, 0};
    z.weaponLength = 1.3;
    k.attack = Attack::Cast;
    k.attackTime = 0.9;
    k.hitTime = 0.55;
  } else if (kind == "ninja") {  // slim, all in black, masked, a crimson scarf
    st.ink = kNight;
    st.limb = 0.14, st.torso = 0.17;
    st.eye = "";
    k.tunic = "#34303f";
    k.faceSprite = "ninja_mask";
    p.lean = -8;
    p.armFront = 200, p.foreFront = 110;
    z.weaponLength = 0.2;
    k.attack = Attack::Star;
    k.attackTime = 0.4;
    k.hitTime = 0.16;
  } else {
    throw std::logic_error("no soldier kind " + kind);
  }
  return k;
}

// Back, waist and shoulder pieces that make the kind's silhouette (default skin: they stay
// whatever the soldier wears or loses).
void Dress(StickFigure& f, const std::string& kind) {
  const double s = f.S(1);
  const double lean = f.pose().lean;
  SkeletonBuilder& b = f.builder();
  const V pelvis = b.BonePosition("pelvis");
  if (kind == "spear") {
    f.WearAt("default", "back", "spear_quiver", {70, 200}, {35, 100}, f.On("chest", 0.45, 0.16), lean + 24, {s, s});
  } else if (kind == "cross") {
    f.WearAt("default", "skirt", "cross_quiver", {44, 80}, {22, 10}, pelvis + V{-0.16 * s, 0.04 * s}, 8, {s, s});
  } else if (kind == "bow") {
    f.WearAt("default", "back", "bow_quiver", {56, 130}, {28, 65}, f.On("chest", 0.5, 0.16), lean + 28, {s, s});
  } else if (kind == "sword") {
    f.WearAt("default", "back", "sword_cape", {100, 190}, {72, 12}, f.On("chest", 1.0, 0.02), lean, {s, s});
  } else if (kind == "bomb") {
    f.WearAt("default", "skirt", "bomb_apron", {90, 90}, {45, 8}, pelvis + V{0.05 * s, 0.1 * s}, 0, {s, s});
  } else if (kind == "lance") {
    f.WearAt("default", "skirt", "lance_tabard", {90, 84}, {45, 8}, pelvis + V{0.02 * s, 0.08 * s}, 0, {s, s});
  } else if (kind == "minion") {
    f.WearAt("default", "back", "minion_keg", {80, 100}, {40, 50}, f.On("chest", 0.5, 0.3), lean + 10, {s, s});
    f.WearAt("default", "skirt", "minion_loincloth", {64, 54}, {32, 8}, pelvis + V{0, 0.06 * s}, 0, {s, s});
  } else if (kind == "skeleton") {
    f.WearAt("default", "skirt", "skeleton_pelvis", {70, 44}, {35, 14}, pelvis + V{0, 0.02 * s}, 0, {s, s});
  } else if (kind == "flower") {
    f.WearAt("default", "skirt", "flower_leaves", {120, 64}, {60, 26}, pelvis + V{0, 0.02 * s}, 0, {s, s});
    f.WearAt("default", "shoulder", "flower_leaf", {110, 52}, {8, 26}, f.On("arm_front", 0.35), -35, {s, s});
  } else if (kind == "mage") {
    f.WearAt("default", "skirt", "mage_robe", {116, 130}, {58, 6}, pelvis + V{0.02 * s, 0.08 * s}, 0, {s, s});
  } else if (kind == "ninja") {
    f.WearAt("default", "back", "ninja_scarf", {130, 70}, {112, 16}, f.On("chest", 1.0, 0), lean, {s, s});
  }
}

// ---- attacks (offsets from the set-up pose; "hip" is never keyed) ----

// The melee strike's footwork: the weight goes back for the wind-up, and the front foot
// steps in with the blow at "onatk". `lunge` 1 is the lance's full lunge.
void StepIntoTheBlow(StickFigure& f, AnimBuilder& a, double back, double hit, double d, double lunge) {
  a.Translate("pelvis", {{0, 0, 0}, {back, -f.S(0.18 * lunge), 0}, {hit, f.S(0.32 * lunge), -f.S(0.1 * lunge), Ease::Linear},
                         {d, 0, 0}});
  a.Rotate("thigh_front", {{0, 0}, {back, -4 * lunge}, {hit, 28 * lunge}, {d, 0}});
  a.Rotate("shin_front", {{0, 0}, {hit, -16 * lunge}, {d, 0}});
  a.Rotate("thigh_back", {{0, 0}, {back, 6 * lunge}, {hit, -22 * lunge}, {d, 0}});
  a.Event(hit, "onatk");
  StickFigure::RestoreScale(a);
}

// An overhead chop: the weapon goes up behind the head, waits there a beat so the blow is
// seen coming, and comes down on the strike.
void Chop(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double up = hit * 0.55, hold = hit * 0.75;
  const FigurePose& p = f.pose();
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {up, 112, 135, 140},
                        {hold, 118, 144, 150},
                        {hit, -20, -35, -50, Ease::Linear},
                        {hit + 0.07, -45, -55, -70},
                        {d, p.armFront, p.foreFront, p.weapon}});
  a.Rotate("chest", {{0, 0}, {up, 14}, {hold, 16}, {hit, -18, Ease::Linear}, {hit + 0.07, -22}, {d, 0}});
  a.Rotate("head", {{0, 0}, {up, -8}, {hit, 8}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {up, -25}, {hit, 25}, {d, 0}});
  StepIntoTheBlow(f, a, up, hit, d, 0.5);
}

// The lance drawn far back along its line, then driven forward in a lunge; it stays level
// while the body leans into it.
void Thrust(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double back = hit * 0.6;
  const FigurePose& p = f.pose();
  const V hand = f.builder().BonePosition("hand_front");
  const double leanBack = 10, leanIn = -20;
  const auto [armBack, foreBack] = f.Reach("front", hand + V{-f.S(0.38), f.S(0.04)}, false);
  const auto [armIn, foreIn] = f.Reach("front", hand + V{f.S(0.22), -f.S(0.02)}, false);
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {back, armBack - leanBack, foreBack - leanBack, p.weapon - leanBack},
                        {hit, armIn - leanIn, foreIn - leanIn, p.weapon - leanIn, Ease::Linear},
                        {hit + 0.08, armIn - leanIn, foreIn - leanIn, p.weapon - leanIn},
                        {d, p.armFront, p.foreFront, p.weapon}});
  a.Rotate("chest", {{0, 0}, {back, leanBack}, {hit, leanIn, Ease::Linear}, {hit + 0.08, leanIn}, {d, 0}});
  StepIntoTheBlow(f, a, back, hit, d, 1);
}

// A quick stab: the dagger pulled back to the ear, then jabbed.
void Stab(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double back = hit * 0.6;
  const FigurePose& p = f.pose();
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {back, 170, 110, 40},
                        {hit, -10, -5, -10, Ease::Linear},
                        {d, p.armFront, p.foreFront, p.weapon}});
  a.Rotate("chest", {{0, 0}, {back, 12}, {hit, -16, Ease::Linear}, {d, 0}});
  a.Translate("pelvis", {{0, 0, 0}, {back, -f.S(0.06), 0}, {hit, f.S(0.14), -f.S(0.04), Ease::Linear}, {d, 0, 0}});
  a.Event(hit, "onatk");
  StickFigure::RestoreScale(a);
}

// The crossbow carried low at the hip: front arm, forearm, weapon; back arm, forearm.
constexpr double kCarry[] = {-80, -25, -45, -105, -55};

// The crossbow comes up from the carry to the shoulder, the head drops to sight along it,
// the bolt leaves with a kick, and the string is cranked back for the next bolt.
void Crossbow(StickFigure& f, double d, double release) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double raised = release * 0.55;
  const double kick = release + 0.05, crank = release + (d - release) * 0.55;
  const FigurePose& p = f.pose();
  // The carry (as the idle holds it) and the aim (the set-up pose).
  f.KeyArm(a, "front", {{0, kCarry[0], kCarry[1], kCarry[2]},
                        {raised, p.armFront, p.foreFront, p.weapon},
                        {release, p.armFront, p.foreFront, p.weapon, Ease::Linear},
                        {kick, p.armFront + 14, p.foreFront + 16, p.weapon + 18},
                        {crank, p.armFront - 25, p.foreFront - 30, p.weapon - 40},
                        {d, kCarry[0], kCarry[1], kCarry[2]}});
  f.KeyArm(a, "back", {{0, kCarry[3], kCarry[4]},
                       {raised, p.armBack, p.foreBack},
                       {release, p.armBack, p.foreBack, std::nullopt, Ease::Linear},
                       {kick, p.armBack + 12, p.foreBack + 14},
                       {crank, -60, 30},
                       {d, kCarry[3], kCarry[4]}});
  a.Rotate("head", {{0, 0}, {raised, -10}, {release, -10}, {kick, 6}, {d, 0}});
  a.Rotate("chest", {{0, 0}, {raised, -4}, {release, -4}, {kick, 8, Ease::Linear}, {d, 0}});
  a.Translate("pelvis", {{0, 0, 0}, {release, 0, 0}, {kick, -f.S(0.07), 0, Ease::Linear}, {d, 0, 0}});
  a.Attachment("arrow", {{0, std::string("arrow")}, {release, std::nullopt}, {crank + 0.04, std::string("arrow")}});
  a.Event(release, "onshoot");
  StickFigure::RestoreScale(a);
}

// The sapper hoists the bomb over his head, shakes it as the fuse burns and the bomb flashes
// red, and slams it down as it goes off (the explosion is the end of the animation).
void Fuse(StickFigure& f, double d) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double up = d * 0.3, slam = d * 0.88;
  const FigurePose& p = f.pose();
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {up, 100, 92, 80},
                        {slam - 0.08, 104, 98, 84},
                        {slam, 20, -10, -10, Ease::Linear},
                        {d, 0, -30, -20}});
  f.KeyArm(a, "back", {{0, p.armBack, p.foreBack}, {up, 80, 70}, {slam - 0.08, 84, 76}, {slam, 10, -20}, {d, 0, -40}});
  std::vector<Key1> shake;
  for (int i = 0; i <= 6; ++i) shake.push_back({up + (slam - 0.08 - up) * i / 6.0, i % 2 == 0 ? 0.0 : 10.0, Ease::Linear});
  a.Rotate("chest", {{0, 0}, {up, 10}, {slam - 0.08, 14}, {slam, -20, Ease::Linear}, {d, -24}});
  a.Rotate("head", shake);
  a.Scale("weapon", {{0, 1, 1}, {up, 1.05, 1.05}, {d * 0.6, 1.15, 1.15}, {slam, 1.3, 1.3}, {d, 1.4, 1.4}});
  std::vector<TintKey> flash;
  for (int i = 0; i <= 8; ++i) flash.push_back({d * i / 8.0, i % 2 == 0 ? "#ffffffff" : "#ff5a4aff"});
  a.Color("weapon", flash);
  f.BendLegs(a, {{0, 0}, {up, f.S(0.02)}, {slam, f.S(0.22)}, {d, f.S(0.24)}});
  StickFigure::RestoreScale(a);
}

// The mage lifts the staff overhead while a spark gathers on its head ("onfx" lights the
// charge), then thrusts it at the target and the orb leaves on "onatk".
void Cast(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double fx = 0.1, raise = hit * 0.6;
  const FigurePose& p = f.pose();
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {raise, 80, 95, 95},
                        {hit - 0.06, 84, 100, 100},
                        {hit, 5, 0, 5, Ease::Linear},
                        {hit + 0.1, -5, -10, 0},
                        {d, p.armFront, p.foreFront, p.weapon}});
  f.KeyArm(a, "back", {{0, p.armBack, p.foreBack}, {raise, 60, 100}, {hit, -10, 10}, {d, p.armBack, p.foreBack}});
  a.Rotate("chest", {{0, 0}, {raise, 10}, {hit, -14, Ease::Linear}, {d, 0}});
  a.Rotate("head", {{0, 0}, {raise, -8}, {hit, 6}, {d, 0}});
  a.Attachment("charge", {{0, std::nullopt}, {fx, std::string("charge")}, {hit, std::nullopt}});
  a.Scale("weapon_tip", {{0, 0.3, 0.3}, {fx, 0.4, 0.4}, {raise, 1.0, 1.0}, {hit - 0.06, 1.25, 1.25}, {hit, 1, 1},
                         {d, 1, 1}});
  a.Translate("pelvis", {{0, 0, 0}, {hit, f.S(0.1), -f.S(0.03), Ease::Linear}, {d, 0, 0}});
  a.Event(fx, "onfx");
  a.Event(hit, "onatk");
  StickFigure::RestoreScale(a);
}

// The flower rears back with its seed showing in its mouth, then lunges and spits it.
void Spit(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double rear = hit * 0.7;
  a.Rotate("chest", {{0, 0}, {rear, 22}, {hit, -20, Ease::Linear}, {d, 0}});
  a.Rotate("neck", {{0, 0}, {rear, 10}, {hit, -14, Ease::Linear}, {d, 0}});
  a.Rotate("head", {{0, 0}, {rear, 16}, {hit, -20, Ease::Linear}, {d, 0}});
  a.Scale("head", {{0, 1, 1}, {rear, 0.86, 1.14}, {hit, 1.22, 0.84, Ease::Linear}, {hit + 0.1, 0.96, 1.04}, {d, 1, 1}});
  a.Rotate("arm_front", {{0, 0}, {rear, 40}, {hit, -30}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {rear, -30}, {hit, 25}, {d, 0}});
  a.Attachment("face", {{0, std::nullopt}, {rear * 0.4, std::string("seed")}, {hit, std::nullopt}});
  a.Event(hit, "onatk");
  StickFigure::RestoreScale(a);
}

// The ninja coils the throwing arm across the body, crouching, and whips the star out flat.
void Star(StickFigure& f, double d, double release) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double coil = release * 0.6, follow = release + 0.08;
  const FigurePose& p = f.pose();
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {coil, 215, 150, 150},
                        {release, 0, 5, 5, Ease::Linear},
                        {follow, -10, -20, -10},
                        {d, p.armFront - 360, p.foreFront - 360, p.weapon - 360}});
  a.Rotate("chest", {{0, 0}, {coil, 16}, {release, -16, Ease::Linear}, {d, 0}});
  f.KeyArm(a, "back", {{0, p.armBack, p.foreBack}, {coil, -10, 20}, {release, 200, 170}, {d, p.armBack, p.foreBack}});
  f.BendLegs(a, {{0, f.S(0.18)}, {coil, f.S(0.3)}, {release, f.S(0.16)}, {d, f.S(0.18)}});
  a.Attachment("weapon", {{0, std::string("weapon")}, {release, std::nullopt}, {d * 0.9, std::string("weapon")}});
  a.Event(release, "onshoot");
  StickFigure::RestoreScale(a);
}

// The flower's life underground: a sprout pushes up, waits as a bud, then grows to full
// size. Its size is the root's scale, which every other animation keys back to 1.
void FlowerSprout(StickFigure& f) {
  SkeletonBuilder& b = f.builder();
  const double budX = 0.5, budY = 0.3;
  AnimBuilder& income = b.Animation("income", 0.8);
  income.Scale("root", {{0, 0.15, 0.02, Ease::Linear}, {0.5, budX * 1.1, budY * 1.2}, {0.8, budX, budY}});
  income.Rotate("hip", {{0, -10}, {0.5, 6}, {0.8, 0}});
  AnimBuilder& wait = b.Animation("income_idle", 1.2);
  wait.Scale("root", {{0, budX, budY}, {0.6, budX * 1.04, budY * 0.96}, {1.2, budX, budY}});
  wait.Rotate("hip", {{0, -5}, {0.6, 5}, {1.2, -5}});
  wait.Rotate("head", {{0, 4}, {0.6, -4}, {1.2, 4}});
  AnimBuilder& rise = b.Animation("income_to_normal", 0.6);
  rise.Scale("root", {{0, budX, budY}, {0.35, 1.08, 1.12}, {0.5, 0.97, 0.97}, {0.6, 1, 1}});
  rise.Rotate("arm_front", {{0, -30}, {0.35, 25}, {0.6, 0}});
  rise.Rotate("arm_back", {{0, 30}, {0.35, -25}, {0.6, 0}});
  AnimBuilder& hurt = b.Animation("income_hurt", 0.35);
  hurt.Scale("root", {{0, budX, budY}, {0.06, budX * 1.2, budY * 0.7, Ease::Linear}, {0.35, budX, budY}});
  hurt.Rotate("hip", {{0, 0}, {0.06, 14, Ease::Linear}, {0.35, 0}});
}

// The idle of the kinds whose set-up pose is their aim: the weapon lowered to a carry.
void CarryIdle(StickFigure& f, const std::string& kind, double d) {
  AnimBuilder& a = f.Idle("idle", d);
  const double h = d / 2;
  if (kind == "cross") {
    f.KeyArm(a, "front", {{0, kCarry[0], kCarry[1], kCarry[2]}, {h, kCarry[0] - 2, kCarry[1] - 3, kCarry[2] - 2},
                          {d, kCarry[0], kCarry[1], kCarry[2]}});
    f.KeyArm(a, "back", {{0, kCarry[3], kCarry[4]}, {h, kCarry[3] - 2, kCarry[4] - 3}, {d, kCarry[3], kCarry[4]}});
  } else if (kind == "bow") {
    const double* c = StickFigure::kBowCarry;
    f.KeyArm(a, "front", {{0, c[0], c[1], c[2]}, {h, c[0] - 3, c[1] - 3, c[2] - 3}, {d, c[0], c[1], c[2]}});
    f.KeyArm(a, "back", {{0, c[3], c[4]}, {h, c[3] - 3, c[4] - 3}, {d, c[3], c[4]}}, true);
  } else if (kind == "ninja") {
    f.BendLegs(a, {{0, f.S(0.18)}, {h, f.S(0.21)}, {d, f.S(0.18)}});
  }
}
// Set-up arms that reach given points (the hands on a two-handed weapon): solved on a
// probe of the same figure, since the points depend on the rest of the rig.
void HoldWithBothHands(KindLook& k, const std::string& kind) {
  auto probe = [&](const std::function<void(StickFigure&)>& solve) {
    SkeletonBuilder scratch("probe");
    StickFigure f(scratch, k.size, k.pose, k.style);
    f.BuildRig();
    solve(f);
  };
  if (kind == "cross") {
    // Aimed: the stock at the shoulder, the front hand under it, the back hand at the trigger.
    probe([&](StickFigure& f) {
      const V shoulder = f.builder().BonePosition("arm_front");
      std::tie(k.pose.armFront, k.pose.foreFront) = f.Reach("front", shoulder + V{f.S(0.58), f.S(0.1)}, false);
      std::tie(k.pose.armBack, k.pose.foreBack) = f.Reach("back", shoulder + V{f.S(0.22), f.S(0.04)}, false);
    });
  } else if (kind == "bow") {
    // The string hand rests on the string, just behind the grip.
    probe([&](StickFigure& f) {
      const V grip = f.builder().BonePosition("weapon");
      std::tie(k.pose.armBack, k.pose.foreBack) = f.Reach("back", grip + StickFigure::kNock * f.S(1), false);
    });
  } else if (kind == "bomb") {
    // The back hand on the far side of the bomb.
    probe([&](StickFigure& f) {
      const V grip = f.builder().BonePosition("weapon");
      std::tie(k.pose.armBack, k.pose.foreBack) = f.Reach("back", grip + V{f.S(0.5), f.S(0.28)}, false);
    });
  }
}

// What a weapon brings besides itself: the drawn bow, the nocked arrow or loaded bolt, the
// mage's charge. In the weapon's skin, so a soldier who lost the weapon shows none of it.
void WeaponExtras(StickFigure& f, const std::string& kind, const std::string& wp) {
  SkeletonBuilder& b = f.builder();
  const double s = f.S(1);
  if (kind == "bow") {
    b.Sprite(wp, "weapon", "weapon_drawn", "bow_weapon_drawn", b.BonePosition("weapon"), f.pose().weapon, s);
    // The nock on the string hand, the point forward.
    f.WearAt(wp, "arrow", "bow_bullet1", {100, 20}, {6, 10}, b.BonePosition("hand_back"), f.pose().weapon, {s, s});
  } else if (kind == "cross") {
    // The bolt in the groove, its point short of the prod.
    const V groove = b.BonePosition("weapon") + Polar(f.S(0.02), f.pose().weapon) + Polar(f.S(0.06), 90);
    f.Wear(wp, "arrow", "cross_bullet1", groove, f.pose().weapon, {s * 0.9, s * 0.9});
  } else if (kind == "mage") {
    f.Wear(wp, "charge", "mage_bullet1", b.BonePosition("weapon_tip"), 0, {s, s});
  } else if (kind == "flower") {
    // The seed shows in its mouth while it rears back to spit.
    const V mouth = f.HeadCenter() + V{f.S(0.2), -f.S(0.12)};
    b.Sprite("head/1", "face", "seed", "flower_bullet", mouth, 0, s * 0.8);
  }
}
}  // namespace

void BuildSoldier(SkeletonBuilder& b, const std::string& kind) {
  KindLook k = Describe(kind);
  k.size.bodyWidth = k.armorWiden;
  HoldWithBothHands(k, kind);
  StickFigure f(b, k.size, k.pose, k.style);
  f.BuildRig();
  f.HeadSkins("", k.headSprite, k.faceSprite);
  // Armour follows the soldier's level: "armor/" + level, 0 to 6; levels 0 and 1 are the
  // kind's own dyed tunic (or what it has instead: ribs, a stem).
  for (int level = 0; level <= 6; ++level) {
    if (level <= 1) {
      f.ArmorSkin("armor/" + std::to_string(level), k.tunicSprite, k.armorWiden, k.tunic);
    } else {
      f.ArmorSkin("armor/" + std::to_string(level), "soldier_armor_" + std::to_string(level), k.armorWiden);
    }
  }
  f.HatSkin("hat/" + kind + "_helmet", kind + "_helmet", 1);
  b.EmptySkin("hat/none");
  if (k.shield) f.ShieldSkin("shield/" + kind + "_shield", kind + "_shield", 0.8);
  b.EmptySkin("shield/none");
  const std::string wp = "wp/" + kind + "_weapon";
  f.WeaponSkin(wp, kind + "_weapon", k.weaponScale, k.weaponOffset, k.weaponTurn);
  WeaponExtras(f, kind, wp);
  b.EmptySkin("wp/none");
  Dress(f, kind);

  b.Event("onatk");
  b.Event("onfx");
  b.Event("onblink");
  b.Event("onshoot");

  if (kind == "cross" || kind == "bow" || kind == "ninja") {
    CarryIdle(f, kind, 1.4);
  } else {
    f.Idle("idle", 1.4);
  }
  f.Run("run", 0.5, kind != "bomb", kind != "bomb", false);
  f.Run("shield_run", 0.5, false, false, true);
  switch (k.attack) {
    case Attack::Throw: f.Throw("atk", k.attackTime, k.hitTime); break;
    case Attack::Chop: Chop(f, k.attackTime, k.hitTime); break;
    case Attack::Thrust: Thrust(f, k.attackTime, k.hitTime); break;
    case Attack::Stab: Stab(f, k.attackTime, k.hitTime); break;
    case Attack::Crossbow: Crossbow(f, k.attackTime, k.hitTime); break;
    case Attack::Bow: f.BowShot("atk", k.attackTime, k.hitTime, StickFigure::kDrawn * f.S(1)); break;
    case Attack::Fuse: Fuse(f, k.attackTime); break;
    case Attack::Cast: Cast(f, k.attackTime, k.hitTime); break;
    case Attack::Spit: Spit(f, k.attackTime, k.hitTime); break;
    case Attack::Star: Star(f, k.attackTime, k.hitTime); break;
  }
  // The shielded lance throws its lance from behind the raised shield.
  AnimBuilder& shieldAtk = f.Throw("shield_atk", 0.6, 0.26, kind != "lance");
  shieldAtk.Rotate("arm_back", {{0, f.ShieldRaiseArm()}, {0.6, f.ShieldRaiseArm()}});
  f.ShieldGuard("shield_idle", 1.4);
  f.Hurt("hurt", 0.4);
  f.Blink("blink", 0.5, 0.15);
  f.Appear("income_to_idle", 0.5);
  if (kind == "flower") {
    FlowerSprout(f);
  } else {
    f.DropIn("income", 0.8);
    f.Crouched("income_idle", 1.2, false);
    f.StandUp("income_to_normal", 0.5);
    f.Crouched("income_hurt", 0.35, true);
  }
  b.Mix(0.1, {{"idle", "atk", 0.05}, {"shield_run", "atk", 0.05}});
}
