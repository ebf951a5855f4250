#pragma once
// The enemy templates the spawner creates by enemy id, registered by name under "Enemies/".
// Each is a root object (what moves and what is destroyed) with a child that carries the
// enemy's controller; the soldiers' bodies, skins and behaviour fill them in later.
class SpawnPointController;
class Template;

class EnemyTemplates {
 public:
  // Sets the spawner's fifteen template fields.
  static void Assign(SpawnPointController& spawner);
};
