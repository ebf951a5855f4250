#pragma once
// The templates of the three minibosses and the boss, registered under "Enemies/", and the
// boss's own pieces the hub hands out: its ice shot ("Bullets/Boss/IceShot"), the impact a
// weak point or the ice shot shows when struck, and the ice that holds the frozen hero.
//
// A miniboss is a root object (what the spawner places and destroys, with the controller)
// with "Body" (what patrols: the skeleton with its hit boxes, head, weapon point, texts and
// bar, and the floating platform under its feet) and, for "mb2" and "mb3", "Shield" (a
// floating shield that bobs on its own and turns shots away).
// The boss is a root object with "Body" holding "Boss" (its skeleton and hit boxes),
// "Shield" (the crystal wall, a skeleton of its own, with the wall's box "Circle" and the
// weak points "target1" and "target2") and the teleport's sparkle.
#include <string>

class GamePlayResource;
class Template;

class BossTemplates {
 public:
  static const Template* Miniboss(const std::string& id, const Template* shot);
  static const Template* Boss();
  // Boss1Bullet, Boss1ShieldBImpact and Boss1Blast on the hub.
  static void AssignEffects(GamePlayResource& hub);
};
