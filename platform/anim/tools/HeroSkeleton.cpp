// The hero: a spear thrower facing right, dressed from the equipment catalogue.
#include <string>
#include <vector>

#include "platform/anim/tools/GeneratedSkeletons.h"
#include "platform/anim/tools/StickFigure.h"

namespace {
// The built-in equipment catalogue by slot (eq7, eq14 and eq21 do not exist).
const std::vector<std::string> kHelmets = {"eq1", "eq2", "eq3", "eq4", "eq5", "eq6"};
const std::vector<std::string> kShields = {"eq8", "eq9", "eq10", "eq11", "eq12", "eq13"};
const std::vector<std::string> kArmors = {"eq15", "eq16", "eq17", "eq18", "eq19", "eq20"};
const std::vector<std::string> kWeapons = {"eq22", "eq23", "eq24", "eq25", "eq26", "eq27", "eq28", "eq29",
                                           "eq30", "eq31", "eq32", "eq33", "eq34", "eq35", "eq36"};
}  // namespace

void BuildHero(SkeletonBuilder& b) {
  FigureSize size;
  size.weaponLength = 1.2;  // the spear's point
  FigurePose pose;  // the javelin carried at the shoulder, the shield arm forward
  StickFigure f(b, size, pose, FigureStyle{});
  f.BuildRig();
  f.HeadSkins();
  for (const auto& id : kArmors) f.ArmorSkin("armor/" + id, id, 1.0);
  b.EmptySkin("armor/none");
  for (const auto& id : kHelmets) f.HatSkin("hat/" + id, id, 1.0);
  b.EmptySkin("hat/none");
  for (const auto& id : kShields) f.ShieldSkin("shield/" + id, id, 0.8);
  b.EmptySkin("shield/none");
  for (const auto& id : kWeapons) f.WeaponSkin("wp/" + id, id, 1.0);
  b.EmptySkin("wp/none");

  b.Event("breakwp");
  b.Event("onshoot");
  f.Idle("idle", 1.6);
  // The spear leaves the hand at "onshoot", soon after the release of the drag so the shot
  // still answers at once; the hand is empty until the end shows the weapon again.
  f.Throw("atk", 0.45, 0.14);
  f.Hurt("hurt", 0.4);

  // Back on his feet: gathers low, bursts up throwing out whatever stuck in him, settles.
  AnimBuilder& revive = b.Animation("revive", 1.5);
  const double burst = 0.62;
  revive.Rotate("hip", {{0, -30}, {0.45, -35}, {burst, 12, Ease::Linear}, {1.0, 0}, {1.5, 0}});
  revive.Rotate("head", {{0, 20}, {burst, -10}, {1.1, 0}});
  revive.Rotate("arm_front", {{0, 60}, {0.45, 70}, {burst, -110, Ease::Linear}, {1.1, 0}, {1.5, 0}});
  revive.Rotate("forearm_front", {{0, -20}, {burst, 120}, {1.1, 0}});
  revive.Rotate("arm_back", {{0, -60}, {0.45, -70}, {burst, 110, Ease::Linear}, {1.1, 0}, {1.5, 0}});
  revive.Rotate("forearm_back", {{0, 30}, {burst, 10}, {1.1, 0}});
  f.BendLegs(revive, {{0, f.S(0.5)}, {0.45, f.S(0.55)}, {burst, 0}, {1.5, 0}});
  revive.Translate("root", {{0, 0, 0}, {burst - 0.05, 0, 0, Ease::Linear}, {burst + 0.1, 0, f.S(0.25)},
                            {burst + 0.3, 0, 0, Ease::Linear}, {1.5, 0, 0}});
  revive.Event(burst, "breakwp");
  StickFigure::RestoreScale(revive);

  // The menu: he hops into his stance where he stands, then stands at ease, spear upright.
  AnimBuilder& hop = b.Animation("income_to_idle_UI", 0.8);
  f.BendLegs(hop, {{0, f.S(0.3)}, {0.18, f.S(0.36)}, {0.36, 0}, {0.62, f.S(0.14)}, {0.8, 0}});
  hop.Translate("root", {{0, 0, 0}, {0.36, 0, 0, Ease::Linear}, {0.46, 0, f.S(0.35)}, {0.56, 0, 0, Ease::Linear},
                         {0.8, 0, 0}});
  hop.Rotate("hip", {{0, -20}, {0.18, -24}, {0.42, 6}, {0.62, -6}, {0.8, 0}});
  hop.Rotate("arm_back", {{0, -30}, {0.42, 25}, {0.8, 0}});
  StickFigure::RestoreScale(hop);
  AnimBuilder& ui = f.Idle("idle_UI", 2.0);
  ui.Rotate("weapon", {{0, 78}, {1.0, 80}, {2.0, 78}});
  ui.Rotate("arm_front", {{0, 10}, {1.0, 8}, {2.0, 10}});
  ui.Rotate("forearm_front", {{0, 20}, {1.0, 22}, {2.0, 20}});

  b.Mix(0.1, {{"idle", "atk", 0.0}, {"atk", "idle", 0.15}});
}
