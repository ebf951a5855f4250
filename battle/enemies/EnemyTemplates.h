#pragma once
// The enemy templates the spawner creates by enemy id, registered by name under "Enemies/".
// A soldier is a root object (what moves and what is destroyed) with a child "Enemy" that
// carries its skeleton, skin composer, ragdoll and controller, with the hit boxes on its
// bones, the ground box, the shield bone, the weapon, hat and text points and the bars.
// The soldiers' shots are registered under "Bullets/Enemy/".
class SpawnPointController;
class Template;

class EnemyTemplates {
 public:
  // The physics layer of a living soldier's parts; they never meet one another, only what
  // flies at them.
  static constexpr int kSoldierLayer = 8;
  // A dead soldier's parts: they lie on the floor and meet what flies, but neither other
  // corpses nor the living (piles of corpses would keep the physics step busy).
  static constexpr int kCorpseLayer = 9;

  // Sets the spawner's fifteen template fields and keeps soldiers' parts from meeting.
  static void Assign(SpawnPointController& spawner);
};
