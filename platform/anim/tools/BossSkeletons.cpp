// The three minibosses, the boss and the boss's shield (a skeleton of its own with two weak
// points). Each giant is built to its own proportions and dress, not a soldier scaled up:
// the spearman long in the body and broad, the archer tall and lean, the brute wide and
// short in the leg; the boss a robed ice king. Their attacks never key the aim bone ("hip",
// the archer's "hip2"): the game turns it before "atk" starts.
#include <stdexcept>
#include <string>

#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/StickFigure.h"

namespace {
// Helmets of the giants fit a head of radius 56 px on their 160 x 160 canvas.
constexpr double kGiantHelmetRadius = 0.56;

// The brute hurls his hammer two-handed over his head: swung up and back until the head
// hangs behind him, a beat, then brought over the top and let go head first.
void HammerThrow(StickFigure& f, double d, double release) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const FigurePose& p = f.pose();
  const double up = release * 0.55, hold = release * 0.8, follow = release + 0.1, fetch = release + (d - release) * 0.6;
  f.KeyArm(a, "front", {{0, p.armFront, p.foreFront, p.weapon},
                        {up, 120, 150, 215},
                        {hold, 125, 158, 225},
                        {release, 35, 25, 15, Ease::Linear},
                        {follow, -20, -30, -40},
                        {fetch, -50, 10, 30},
                        {d, p.armFront, p.foreFront, p.weapon}});
  f.KeyArm(a, "back", {{0, p.armBack, p.foreBack}, {up, 110, 140}, {hold, 115, 148}, {release, 30, 20},
                       {follow, -30, -40}, {d, p.armBack, p.foreBack}});
  a.Rotate("chest", {{0, 0}, {up, 16}, {hold, 18}, {release, -18, Ease::Linear}, {follow, -24}, {d, 0}});
  a.Rotate("head", {{0, 0}, {up, -10}, {release, 10}, {d, 0}});
  f.BendLegs(a, {{0, 0}, {up, f.S(0.08)}, {release, f.S(0.02)}, {follow, f.S(0.14)}, {d, 0}});
  a.Attachment("weapon", {{0, std::string("weapon")}, {release, std::nullopt}, {fetch, std::string("weapon")}});
  a.Event(release, "onshoot");
  StickFigure::RestoreScale(a);
}

void MinibossIdle(StickFigure& f, const std::string& id) {
  AnimBuilder& a = f.Idle("idle", 1.6);
  if (id == "mb3") {  // the brute's shoulders heave
    a.Rotate("chest", {{0, 0}, {0.8, 4}, {1.6, 0}});
    a.Rotate("arm_front", {{0, 0}, {0.8, -8}, {1.6, 0}});
    a.Rotate("arm_back", {{0, 0}, {0.8, 8}, {1.6, 0}});
  } else if (id == "mb2") {
    const double* c = StickFigure::kBowCarry;
    f.KeyArm(a, "front", {{0, c[0], c[1], c[2]}, {0.8, c[0] - 3, c[1] - 3, c[2] - 3}, {1.6, c[0], c[1], c[2]}});
    f.KeyArm(a, "back", {{0, c[3], c[4]}, {0.8, c[3] - 3, c[4] - 3}, {1.6, c[3], c[4]}}, true);
  }
}
}  // namespace

void BuildMiniboss(SkeletonBuilder& b, const std::string& id) {
  FigureSize size;
  FigurePose pose;
  FigureStyle style;
  double weaponScale = 1;
  V weaponOffset;
  double armorWiden = 1;
  if (id == "mb1") {  // the spearman: long-bodied and broad, horned, fur on the shoulder
    size.scale = 1.4;
    size.headRadius = 0.36, size.chest = 0.72, size.hip = 0.48, size.shoulder = 0.64, size.neck = 0.08;
    size.upperArm = 0.56, size.foreArm = 0.5, size.thigh = 0.6, size.shin = 0.58, size.pelvis = 1.16;
    size.weaponLength = 1.25;
    style.limb = 0.22, style.torso = 0.34;
    style.limbs["thigh_front"] = {"#4e342e", 0.24};
    style.limbs["thigh_back"] = {"#4e342e", 0.24};
    for (const char* l : {"shin_front", "shin_back"}) style.limbs[l] = {"#cfc4b4", 0.24};
    pose.weaponInFront = false;
    weaponScale = 1 / 1.4 * 1.05;
    armorWiden = 1.35;
  } else if (id == "mb2") {  // the archer: tall and lean, long coat, a great bow
    size.scale = 1.45;
    size.hip2 = true;
    size.pelvis = 1.34, size.thigh = 0.7, size.shin = 0.66, size.chest = 0.62, size.hip = 0.46;
    size.upperArm = 0.54, size.foreArm = 0.5;
    style.limb = 0.15, style.torso = 0.22;
    style.limbs["arm_front"] = {"#5b1f2a", 0};
    style.limbs["arm_back"] = {"#5b1f2a", 0};
    style.limbs["thigh_front"] = {"#3e3a44", 0};
    style.limbs["thigh_back"] = {"#3e3a44", 0};
    pose.armFront = -2, pose.foreFront = 2;
    size.weaponLength = 0.4;
    weaponScale = 1 / 1.4 * 1.2;
  } else if (id == "mb3") {  // the brute: barrel-bellied, short thick legs, a spiked pauldron
    size.scale = 1.45;
    size.headRadius = 0.38, size.pelvis = 0.98, size.thigh = 0.52, size.shin = 0.5, size.foot = 0.26;
    size.hip = 0.56, size.chest = 0.6, size.neck = 0.06, size.shoulder = 0.56;
    size.upperArm = 0.5, size.foreArm = 0.5;
    style.limb = 0.26, style.torso = 0.5;
    for (const char* l : {"thigh_front", "thigh_back"}) style.limbs[l] = {"#5d4037", 0.3};
    pose.thighFront = -75, pose.thighBack = -105, pose.shinFront = -90, pose.shinBack = -90;
    pose.weaponInFront = false;
    pose.weapon = 20;
    size.weaponLength = 1.0;
    weaponScale = 1 / 1.4 * 1.25;
    weaponOffset = {0.3, 0};
    armorWiden = 1.7;
  } else {
    throw std::logic_error("no miniboss " + id);
  }
  size.bodyWidth = armorWiden;
  StickFigure f(b, size, pose, style);
  f.BuildRig();
  // The helmet is part of the head: minibosses have no hat part, and lose both together.
  f.HeadSkins();
  b.Sprite("head/1", "hat", "hat", id + "_helmet", f.HeadCenter(), 0,
           size.headRadius * size.scale / kGiantHelmetRadius);
  f.ArmorSkin("armor/0", id + "_armor", armorWiden);
  const std::string wp = "wp/" + id + "_weapon";
  f.WeaponSkin(wp, id + "_weapon", weaponScale, weaponOffset);
  b.EmptySkin("wp/none");

  const double s = f.S(1);
  const V pelvis = b.BonePosition("pelvis");
  if (id == "mb1") {
    f.WearAt("default", "skirt", "mb1_kilt", {100, 70}, {50, 8}, pelvis + V{0, 0.08 * s}, 0, {s, s});
    f.WearAt("default", "shoulder", "mb1_mantle", {80, 70}, {40, 30}, f.On("arm_front", 0.08), 0, {s, s});
  } else if (id == "mb2") {
    f.WearAt("default", "skirt", "mb2_coat", {90, 110}, {45, 6}, pelvis + V{0, 0.06 * s}, 0, {s, s});
    f.WearAt("default", "back", "mb2_quiver", {60, 150}, {30, 75}, f.On("chest", 0.5, 0.16), 26, {s, s});
    // The great bow is the soldier's bow drawn 1.4 times larger.
    const double bow = 1.4 * f.S(weaponScale);
    b.Sprite(wp, "weapon", "weapon_drawn", "mb2_weapon_drawn", b.BonePosition("weapon"), pose.weapon, f.S(weaponScale));
    f.WearAt(wp, "arrow", "mbbow_bullet1", {160, 28}, {8, 14}, b.BonePosition("hand_back"), 0,
             {bow * 0.75, bow * 0.75});
  } else {
    f.WearAt("default", "skirt", "mb3_tassets", {110, 60}, {55, 8}, pelvis + V{0.04 * s, 0.1 * s}, 0, {s, s});
    f.WearAt("default", "shoulder", "mb3_pauldron", {90, 80}, {45, 36}, f.On("arm_front", 0.05), 0, {s, s});
  }

  b.Event("onshoot");
  f.DropIn("income_to_idle", 1.0);
  MinibossIdle(f, id);
  f.Hurt("hurt", 0.4);
  if (id == "mb2") {
    f.BowShot("atk", 0.8, 0.45, StickFigure::kDrawn * (1.4 * f.S(weaponScale)));
  } else if (id == "mb1") {
    f.Throw("atk", 0.8, 0.4);
  } else {
    HammerThrow(f, 0.85, 0.42);
  }
  b.Mix(0.1);
}

void BuildBoss(SkeletonBuilder& b) {
  // The ice king: tall, robed to the ground, a cape, frost on the shoulders, a crown, and
  // the staff that gathers his ice shot.
  FigureSize size;
  size.scale = 1.5;
  size.chest = 0.66, size.hip = 0.5, size.shoulder = 0.6;
  size.weaponLength = 1.1;
  size.bodyWidth = 1.3;  // as wide as his plate
  FigurePose pose;
  pose.armFront = -65, pose.foreFront = 10, pose.weapon = 80;
  pose.armBack = -40, pose.foreBack = -10;
  FigureStyle style;
  style.ink = "#24344d";
  style.eye = "";
  style.limb = 0.18;
  style.torso = 0.26;
  style.limbs["arm_front"] = {"#3b6aa0", 0.22};
  style.limbs["arm_back"] = {"#3b6aa0", 0.22};
  StickFigure f(b, size, pose, style);
  f.BuildRig();
  // The boss is dressed once and for all: everything in the default skin.
  const V head = f.HeadCenter();
  const double r = f.S(size.headRadius);
  const double s = f.S(1);
  b.Circle("default", "head", "head", head, r, style.ink);
  b.Sprite("default", "face", "face", "boss_face", head, 0, s);
  b.Sprite("default", "hat", "hat", "boss_helmet", head, 0, r / kGiantHelmetRadius);
  const V mid = (b.AlongBone("hip", 0) + b.AlongBone("chest", 1)) * 0.5;
  b.Sprite("default", "armor", "armor", "boss_armor", mid, 0, V{s * 1.3, s * (size.hip + size.chest) / 1.12});
  const V grip = b.BonePosition("weapon");
  b.Sprite("default", "weapon", "weapon", "boss_weapon", grip + Polar(f.S(0.25), pose.weapon), pose.weapon, f.S(0.8));
  const V pelvis = b.BonePosition("pelvis");
  f.WearAt("default", "skirt", "boss_robe", {130, 130}, {65, 6}, pelvis + V{0.02 * s, 0.1 * s}, 0, {s, s});
  f.WearAt("default", "back", "boss_cape", {110, 200}, {78, 12}, f.On("chest", 1.0, 0.02), 0, {s, s});
  f.WearAt("default", "shoulder", "boss_pauldron", {80, 70}, {40, 34}, f.On("arm_front", 0.05), 0, {s, s});
  // The ice shot gathering on the staff's head.
  f.Wear("default", "charge", "boss_bullet1", b.BonePosition("weapon_tip"), 0, {s * 0.8, s * 0.8});

  b.Event("onfx");
  b.Event("onatk");
  f.Appear("income_to_idle", 1.0);
  f.Idle("idle", 1.6);
  f.Hurt("hurt", 0.45);
  // Teleport: raises the staff, the flash goes off, squeezes away; the game moves him at the end.
  AnimBuilder& skill = b.Animation("skill1", 1.0);
  skill.Rotate("arm_front", {{0, 0}, {0.35, 70}, {1.0, 70}});
  skill.Rotate("weapon", {{0, 0}, {0.35, 10}, {1.0, 10}});
  skill.Rotate("arm_back", {{0, 0}, {0.35, 60}, {1.0, 60}});
  skill.Scale("root", {{0, 1, 1}, {0.35, 1.05, 0.95}, {0.55, 1.12, 0.9}, {0.9, 0.04, 1.35, Ease::Linear}, {1.0, 0.04, 1.35}});
  skill.Event(0.35, "onfx");
  // The ice shot: the staff goes up and back while the shard grows on its head, waits a
  // beat, and is swung down at the hero; the shot leaves on "onatk".
  AnimBuilder& atk = b.Animation("atk", 0.9);
  const double hit = 0.5, up = 0.3;
  f.KeyArm(atk, "front", {{0, pose.armFront, pose.foreFront, pose.weapon},
                          {up, 110, 120, 125},
                          {hit - 0.08, 115, 126, 132},
                          {hit, 10, 0, -5, Ease::Linear},
                          {hit + 0.12, -20, -30, -30},
                          {0.9, pose.armFront, pose.foreFront, pose.weapon}});
  atk.Rotate("chest", {{0, 0}, {up, 12}, {hit, -14, Ease::Linear}, {0.9, 0}});
  atk.Rotate("head", {{0, 0}, {up, -6}, {hit, 6}, {0.9, 0}});
  atk.Rotate("arm_back", {{0, 0}, {up, -30}, {hit, 30}, {0.9, 0}});
  atk.Translate("pelvis", {{0, 0, 0}, {up, -f.S(0.05), 0}, {hit, f.S(0.1), -f.S(0.03), Ease::Linear}, {0.9, 0, 0}});
  atk.Attachment("charge", {{0, std::nullopt}, {0.08, std::string("charge")}, {hit, std::nullopt}});
  atk.Scale("weapon_tip", {{0, 0.2, 0.2}, {0.08, 0.3, 0.3}, {up, 0.9, 0.9}, {hit - 0.08, 1.15, 1.15}, {hit, 1, 1},
                           {0.9, 1, 1}});
  atk.Event(hit, "onatk");
  StickFigure::RestoreScale(atk);
  b.Mix(0.1);
}

void BuildBossShield(SkeletonBuilder& b) {
  // An ice crystal wall the boss stands in; the weak points sit on its front rim, each in a
  // pulsing glow so the player sees what to hit, and stand out past the wall's box so a shot
  // that reaches one meets it before the wall. It starts unseen: "on" raises it.
  const V center{0, 1.9};
  const V t1 = center + V{0.98, 0.95}, t2 = center + V{0.98, -0.9};
  constexpr double kTargetScale = 1.3;  // its red disc as wide as its hit box
  b.Bone("root", "", {0, 0}, 0);
  b.Bone("shield", "root", center, 0);
  b.Bone("target1", "shield", t1, 0);
  b.Bone("target2", "shield", t2, 0);
  const std::string hidden = "#ffffff00";
  b.Slot("shield", "shield", "shield", hidden);
  b.Slot("target1_glow", "target1", "target1_glow", hidden);
  b.Slot("target2_glow", "target2", "target2_glow", hidden);
  b.Slot("target1", "target1", "target1", hidden);
  b.Slot("target2", "target2", "target2", hidden);
  b.Slot("box_circle", "shield", "box_circle");
  b.Slot("box_target1", "target1", "box_target1");
  b.Slot("box_target2", "target2", "box_target2");
  b.Sprite("default", "shield", "shield", "boss_shield", center, 0);
  std::vector<V> wall;
  for (int i = 0; i < 8; ++i) {
    const V p = Polar(1, 22.5 + 45 * i);
    wall.push_back(center + V{p.x * 1.18, p.y * 1.75});
  }
  b.Box("default", "box_circle", "box_circle", wall);
  auto disc = [&](V c) {
    std::vector<V> pts;
    for (int i = 0; i < 8; ++i) pts.push_back(c + Polar(0.3, 22.5 + 45 * i));
    return pts;
  };
  b.Box("default", "box_target1", "box_target1", disc(t1));
  b.Box("default", "box_target2", "box_target2", disc(t2));
  for (const char* t : {"target1", "target2"}) {
    const std::string name = t;
    const V at = name == "target1" ? t1 : t2;
    b.Sprite(name + "/on", name + "_glow", name + "_glow", "boss_weakpoint_glow", at, 0, kTargetScale);
    b.Sprite(name + "/on", name, name, "boss_weakpoint", at, 0, kTargetScale);
    b.Sprite(name + "/none", name, name, "boss_weakpoint_broken", at, 0, kTargetScale);
  }

  const std::vector<std::string> slots = {"shield", "target1_glow", "target2_glow", "target1", "target2"};
  auto colour = [&](AnimBuilder& a, std::vector<TintKey> keys) {
    for (const std::string& s : slots) a.Color(s, keys);
  };
  AnimBuilder& on = b.Animation("on", 0.6);
  on.Scale("shield", {{0, 0.2, 0.2}, {0.4, 1.08, 1.08}, {0.6, 1, 1}});
  colour(on, {{0, hidden}, {0.3, "#ffffffff"}});
  AnimBuilder& idle = b.Animation("idle", 2.0);
  idle.Scale("shield", {{0, 1, 1, Ease::Smooth}, {1.0, 1.02, 1.02, Ease::Smooth}, {2.0, 1, 1}});
  idle.Color("shield", {{0, "#ffffffff", Ease::Smooth}, {1.0, "#ffffffe0", Ease::Smooth}, {2.0, "#ffffffff"}});
  idle.Color("target1", {{0, "#ffffffff"}});
  idle.Color("target2", {{0, "#ffffffff"}});
  // The weak points' glow throbs twice a second round.
  for (const char* g : {"target1_glow", "target2_glow"})
    idle.Color(g, {{0, "#ffffffff", Ease::Smooth}, {0.5, "#ffffff40", Ease::Smooth}, {1.0, "#ffffffff", Ease::Smooth},
                   {1.5, "#ffffff40", Ease::Smooth}, {2.0, "#ffffffff"}});
  AnimBuilder& shake = b.Animation("shake", 0.45);
  std::vector<Key1> wobble;
  for (int i = 0; i <= 6; ++i) wobble.push_back({0.45 * i / 6.0, i % 2 == 0 ? 0.0 : (i % 4 == 1 ? 4.0 : -4.0), Ease::Linear});
  wobble.back().v = 0;
  shake.Rotate("shield", wobble);
  shake.Translate("shield", {{0, 0, 0}, {0.1, 0.06, 0}, {0.2, -0.05, 0}, {0.3, 0.03, 0}, {0.45, 0, 0}});
  colour(shake, {{0, "#ffffffff"}});
  AnimBuilder& off = b.Animation("off", 0.6);
  off.Scale("shield", {{0, 1, 1}, {0.6, 1.2, 1.2}});
  colour(off, {{0, "#ffffffff"}, {0.6, hidden}});
  b.Mix(0);
}
