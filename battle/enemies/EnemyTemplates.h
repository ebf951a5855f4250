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
  // Sets the spawner's fifteen template fields.
  static void Assign(SpawnPointController& spawner);
};
