// The three minibosses (large soldiers with their own helmets and weapons), the boss and
// the boss's shield (a skeleton of its own with two weak points).
#include <stdexcept>
#include <string>

#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/StickFigure.h"

namespace {
constexpr double kMinibossScale = 1.4;
constexpr double kBossScale = 1.5;
}  // namespace

void BuildMiniboss(SkeletonBuilder& b, const std::string& id) {
  FigureSize size;
  size.scale = kMinibossScale;
  FigurePose pose;
  double weaponScale = 1;
  V weaponOffset;
  std::string armor = "soldier_armor_5";
  if (id == "mb1") {  // spear thrower, patrols left and right
    pose.weaponInFront = false;
    size.weaponLength = 1.25;
    weaponScale = 1 / kMinibossScale * 1.05;
    armor = "soldier_armor_5";
  } else if (id == "mb2") {  // the archer: its aim turns the upper body at the waist
    size.hip2 = true;
    pose.armFront = -2, pose.foreFront = 2, pose.armBack = 200, pose.foreBack = 22;
    size.weaponLength = 0.4;
    weaponScale = 1 / kMinibossScale * 1.2;
    armor = "soldier_armor_4";
  } else if (id == "mb3") {  // hammer thrower
    pose.weaponInFront = false;
    pose.weapon = 20;
    size.weaponLength = 1.0;
    weaponScale = 1 / kMinibossScale * 1.25;
    weaponOffset = {0.3, 0};
    armor = "soldier_armor_6";
  } else {
    throw std::logic_error("no miniboss " + id);
  }
  FigureStyle style;
  style.limb = 0.17;
  style.torso = 0.22;
  StickFigure f(b, size, pose, style);
  f.BuildRig();
  // The helmet is part of the head: minibosses have no hat part, and lose both together.
  f.HeadSkins();
  b.Sprite("head/1", "hat", "hat", id + "_helmet", f.HeadCenter(), 0, 1.0);
  f.ArmorSkin("armor/0", armor, 1.0);
  f.WeaponSkin("wp/" + id + "_weapon", id + "_weapon", weaponScale, weaponOffset);
  b.EmptySkin("wp/none");

  f.DropIn("income_to_idle", 1.0);
  f.Idle("idle", 1.6);
  f.Hurt("hurt", 0.4);
  if (id == "mb2") {
    AnimBuilder& atk = f.Recoil("atk", 0.45, 10);
    atk.Rotate("hip2", {{0, 0}, {0.06, 4, Ease::Linear}, {0.45, 0}});
  } else {
    f.Throw("atk", 0.55, true);
  }
  b.Mix(0.1);
}

void BuildBoss(SkeletonBuilder& b) {
  FigureSize size;
  size.scale = kBossScale;
  size.weaponLength = 1.1;
  FigurePose pose;
  pose.armFront = -65, pose.foreFront = 10, pose.weapon = 80;
  pose.armBack = -40, pose.foreBack = -10;
  FigureStyle style;
  style.ink = "#24344d";
  style.eye = "#a8e6ff";
  style.limb = 0.18;
  style.torso = 0.24;
  StickFigure f(b, size, pose, style);
  f.BuildRig();
  // The boss is dressed once and for all: everything in the default skin.
  const V head = f.HeadCenter();
  const double r = f.S(size.headRadius);
  b.Circle("default", "head", "head", head, r, style.ink);
  b.Circle("default", "eye", "eye", head + Polar(r * 0.45, 8), r * 0.16, style.eye);
  b.Sprite("default", "hat", "hat", "boss_helmet", head, 0, 1.5 / 1.4);
  const V mid = (b.AlongBone("hip", 0) + b.AlongBone("chest", 1)) * 0.5;
  b.Sprite("default", "armor", "armor", "soldier_armor_6", mid, 0, f.S(1.0), "#bfe6ff");
  const V grip = b.BonePosition("weapon");
  b.Sprite("default", "weapon", "weapon", "boss_weapon", grip + Polar(f.S(0.25), pose.weapon), pose.weapon, f.S(0.8));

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
  // The ice shot: drawn back over the head and flung at the hero.
  AnimBuilder& atk = b.Animation("atk", 0.9);
  const double hit = 0.5;
  atk.Rotate("arm_front", {{0, 0}, {0.3, 90}, {hit, -30, Ease::Linear}, {0.9, 0}});
  atk.Rotate("weapon", {{0, 0}, {0.3, 20}, {hit, -50, Ease::Linear}, {0.9, 0}});
  atk.Rotate("hip", {{0, 0}, {0.3, 10}, {hit, -14, Ease::Linear}, {0.9, 0}});
  atk.Rotate("arm_back", {{0, 0}, {0.3, -25}, {hit, 25}, {0.9, 0}});
  atk.Translate("pelvis", {{0, 0, 0}, {hit, f.S(0.08), -f.S(0.03), Ease::Linear}, {0.9, 0, 0}});
  atk.Event(hit, "onatk");
  StickFigure::RestoreScale(atk);
  b.Mix(0.1);
}

void BuildBossShield(SkeletonBuilder& b) {
  // An ice crystal wall; the weak points sit on it. It starts unseen: "on" raises it.
  const V center{0, 1.9};
  const V t1 = center + V{0.1, 0.75}, t2 = center + V{-0.15, -0.7};
  b.Bone("root", "", {0, 0}, 0);
  b.Bone("shield", "root", center, 0);
  b.Bone("target1", "shield", t1, 0);
  b.Bone("target2", "shield", t2, 0);
  const std::string hidden = "#ffffff00";
  b.Slot("shield", "shield", "shield", hidden);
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
    const V at = std::string(t) == "target1" ? t1 : t2;
    b.Sprite(std::string(t) + "/on", t, t, "boss_weakpoint", at, 0);
    b.Sprite(std::string(t) + "/none", t, t, "boss_weakpoint_broken", at, 0);
  }

  const std::vector<std::string> slots = {"shield", "target1", "target2"};
  auto colour = [&](AnimBuilder& a, std::vector<TintKey> keys) {
    for (const std::string& s : slots) a.Color(s, keys);
  };
  AnimBuilder& on = b.Animation("on", 0.6);
  on.Scale("shield", {{0, 0.2, 0.2}, {0.4, 1.08, 1.08}, {0.6, 1, 1}});
  colour(on, {{0, hidden}, {0.3, "#ffffffff"}});
  AnimBuilder& idle = b.Animation("idle", 2.0);
  idle.Scale("shield", {{0, 1, 1, Ease::Smooth}, {1.0, 1.02, 1.02, Ease::Smooth}, {2.0, 1, 1}});
  colour(idle, {{0, "#ffffffff", Ease::Smooth}, {1.0, "#ffffffe0", Ease::Smooth}, {2.0, "#ffffffff"}});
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
