// The enemy soldiers, one skeleton per kind, facing right (the game mirrors them to face
// the hero). Every kind carries every soldier animation; "onatk" is only where a strike or
// a timed shot belongs (melee strikes, the flower's and the mage's shots), never in the
// throws of the ranged kinds or the bomb's fuse.
#include <stdexcept>
#include <string>

#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/StickFigure.h"

namespace {
enum class Attack { Throw, Slash, Thrust, Recoil, Fuse, Cast, Spit };

struct KindLook {
  FigureSize size;
  FigurePose pose;
  FigureStyle style;
  double weaponScale = 1;
  V weaponOffset;
  double weaponTurn = 0;
  double hatScale = 1;
  V hatOffset;
  bool shield = true;  // crossbow, bow and bomb soldiers never take a shield part
  Attack attack = Attack::Slash;
  double attackTime = 0.65;
  double hitTime = 0.3;
  double recoil = 8;
};

KindLook Describe(const std::string& kind) {
  KindLook k;
  FigurePose& p = k.pose;
  if (kind == "spear") {
    k.size.weaponLength = 1.2;
    k.attack = Attack::Throw;
    k.attackTime = 0.5;
  } else if (kind == "cross") {
    p.armFront = -35, p.foreFront = 0, p.armBack = -12, p.foreBack = 12;
    k.weaponOffset = {0.22, 0.04};
    k.size.weaponLength = 0.8;
    k.shield = false;
    k.attack = Attack::Recoil;
    k.attackTime = 0.35;
    k.recoil = 7;
  } else if (kind == "bow") {
    p.armFront = -2, p.foreFront = 2, p.armBack = 200, p.foreBack = 22;
    k.size.weaponLength = 0.35;
    k.shield = false;
    k.attack = Attack::Recoil;
    k.attackTime = 0.4;
    k.recoil = 10;
  } else if (kind == "sword") {
    p.armFront = -60, p.foreFront = -15, p.weapon = 40;
    k.weaponOffset = {0.3, 0};
    k.size.weaponLength = 1.1;
  } else if (kind == "bomb") {
    p.armFront = 150, p.foreFront = 100, p.weapon = 0;
    k.weaponOffset = {0, 0.22};
    k.size.weaponLength = 0.2;
    k.shield = false;
    k.attack = Attack::Fuse;
    k.attackTime = 0.8;
  } else if (kind == "lance") {
    p.armFront = -80, p.foreFront = -5, p.weapon = 0;
    k.weaponOffset = {0.35, 0};
    k.size.weaponLength = 1.55;
    k.attack = Attack::Thrust;
    k.attackTime = 0.55;
    k.hitTime = 0.28;
  } else if (kind == "minion") {
    k.size.scale = 0.72;
    p.armFront = -55, p.foreFront = -5, p.weapon = 15;
    k.weaponOffset = {0.22, 0};
    k.size.weaponLength = 0.6;
    k.style.ink = "#4c6b3c";
    k.style.eye = "#ffe58a";
    k.attackTime = 0.5;
    k.hitTime = 0.25;
  } else if (kind == "skeleton") {
    p.armFront = -60, p.foreFront = -15, p.weapon = 40;
    k.weaponOffset = {0.25, 0};
    k.size.weaponLength = 0.9;
    k.style.ink = "#f3ead6";
    k.style.outline = "#263238";
    k.style.outlineWidth = 0.03;
    k.style.limb = 0.12;
    k.style.torso = 0.16;
    k.style.eye = "#263238";
  } else if (kind == "flower") {
    FigureSize& s = k.size;
    s.pelvis = 0.62, s.hip = 0.55, s.chest = 0.55, s.neck = 0.1, s.headRadius = 0.42, s.shoulder = 0.45;
    s.upperArm = 0.42, s.foreArm = 0.38, s.thigh = 0.34, s.shin = 0.32, s.foot = 0.22;
    s.hipLocalRotation = -270;  // its aim is worked out a turn lower than the others'
    p.armFront = -40, p.foreFront = 5, p.armBack = -40, p.foreBack = -10, p.weapon = 20;
    p.thighFront = -60, p.shinFront = -80, p.thighBack = -120, p.shinBack = -100;
    k.weaponOffset = {0.22, 0};
    k.size.weaponLength = 0.6;
    k.style.ink = "#3f8f3a";
    k.style.headColor = "#f6c945";
    k.style.outline = "#263238";
    k.style.outlineWidth = 0.025;
    k.style.eye = "#263238";
    k.attack = Attack::Spit;
    k.attackTime = 0.7;
    k.hitTime = 0.4;
  } else if (kind == "mage") {
    p.armFront = -70, p.foreFront = 5, p.weapon = 80;
    k.weaponOffset = {0.3, 0};
    k.size.weaponLength = 1.3;
    k.attack = Attack::Cast;
    k.attackTime = 0.9;
    k.hitTime = 0.55;
  } else if (kind == "ninja") {
    p.armFront = 200, p.foreFront = 110;
    k.size.weaponLength = 0.2;
    k.style.ink = "#1f1d2b";
    k.attack = Attack::Throw;
    k.attackTime = 0.4;
  } else {
    throw std::logic_error("no soldier kind " + kind);
  }
  return k;
}

// The bomb carrier lifts the bomb and shakes it as the fuse burns down.
void Fuse(StickFigure& f, double d) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  std::vector<Key1> shake;
  for (int i = 0; i <= 8; ++i) shake.push_back({d * i / 8.0, i % 2 == 0 ? 0.0 : 12.0, Ease::Linear});
  a.Rotate("arm_front", {{0, 0}, {d * 0.3, 12}, {d, 12}});
  a.Rotate("forearm_front", shake);
  a.Rotate("hip", {{0, 0}, {d * 0.3, 8}, {d, 10}});
  a.Scale("weapon", {{0, 1, 1}, {d * 0.5, 1.1, 1.1}, {d * 0.75, 1.0, 1.0}, {d, 1.3, 1.3}});
  a.Translate("pelvis", {{0, 0, 0}, {d * 0.3, 0, -f.S(0.08)}, {d, 0, -f.S(0.05)}});
  StickFigure::RestoreScale(a);
}

// The mage raises the staff (its charge lights up), then thrusts it at the target.
void Cast(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double raise = hit * 0.55;
  a.Rotate("arm_front", {{0, 0}, {raise, 75}, {hit - 0.05, 80}, {hit, -15, Ease::Linear}, {d, 0}});
  a.Rotate("forearm_front", {{0, 0}, {raise, 15}, {hit, 10, Ease::Linear}, {d, 0}});
  a.Rotate("weapon", {{0, 0}, {raise, 10}, {hit, -60, Ease::Linear}, {d, 0}});
  a.Rotate("hip", {{0, 0}, {raise, 8}, {hit, -12, Ease::Linear}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {raise, 40}, {hit, -20}, {d, 0}});
  a.Translate("pelvis", {{0, 0, 0}, {hit, f.S(0.1), -f.S(0.03), Ease::Linear}, {d, 0, 0}});
  a.Event(0.1, "onfx");
  a.Event(hit, "onatk");
  StickFigure::RestoreScale(a);
}

// The flower rears back and spits its seed at the target.
void Spit(StickFigure& f, double d, double hit) {
  AnimBuilder& a = f.builder().Animation("atk", d);
  const double rear = hit * 0.7;
  a.Rotate("chest", {{0, 0}, {rear, 18}, {hit, -16, Ease::Linear}, {d, 0}});
  a.Rotate("head", {{0, 0}, {rear, 14}, {hit, -18, Ease::Linear}, {d, 0}});
  a.Scale("head", {{0, 1, 1}, {rear, 0.9, 1.12}, {hit, 1.15, 0.88, Ease::Linear}, {d, 1, 1}});
  a.Rotate("arm_front", {{0, 0}, {rear, 30}, {hit, -20}, {d, 0}});
  a.Rotate("arm_back", {{0, 0}, {rear, -20}, {hit, 20}, {d, 0}});
  a.Event(hit, "onatk");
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
}  // namespace

void BuildSoldier(SkeletonBuilder& b, const std::string& kind) {
  const KindLook k = Describe(kind);
  StickFigure f(b, k.size, k.pose, k.style);
  f.BuildRig();
  f.HeadSkins();
  // Armour follows the soldier's level: "armor/" + level, 0 to 6.
  for (int level = 0; level <= 6; ++level)
    f.ArmorSkin("armor/" + std::to_string(level), "soldier_armor_" + std::to_string(level), 1.0);
  f.HatSkin("hat/" + kind + "_helmet", kind + "_helmet", k.hatScale, k.hatOffset);
  b.EmptySkin("hat/none");
  if (k.shield) f.ShieldSkin("shield/" + kind + "_shield", kind + "_shield", 0.8);
  b.EmptySkin("shield/none");
  f.WeaponSkin("wp/" + kind + "_weapon", kind + "_weapon", k.weaponScale, k.weaponOffset, k.weaponTurn);
  b.EmptySkin("wp/none");

  b.Event("onatk");
  b.Event("onfx");
  b.Event("onblink");

  f.Idle("idle", 1.4);
  f.Run("run", 0.5, kind != "bomb", true, false);
  f.Run("shield_run", 0.5, false, false, true);
  switch (k.attack) {
    case Attack::Throw: f.Throw("atk", k.attackTime, true); break;
    case Attack::Slash: f.Slash("atk", k.attackTime, k.hitTime); break;
    case Attack::Thrust: f.Thrust("atk", k.attackTime, k.hitTime); break;
    case Attack::Recoil: f.Recoil("atk", k.attackTime, k.recoil); break;
    case Attack::Fuse: Fuse(f, k.attackTime); break;
    case Attack::Cast: Cast(f, k.attackTime, k.hitTime); break;
    case Attack::Spit: Spit(f, k.attackTime, k.hitTime); break;
  }
  // The shielded lance throws its lance from behind the shield; its shot leaves at once.
  AnimBuilder& shieldAtk = f.Throw("shield_atk", 0.6, kind == "lance");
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
