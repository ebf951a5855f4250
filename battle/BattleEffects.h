#pragma once
// The screen hub's pooled battle effects (UIController::SpawnSpark, SpawnBlood,
// SpawnSomething): the hero, his projectiles and the enemies ask for them at hit points.
// Implemented by the screen hub; without it hits show no spark or blood.
class GameObject;
class Template;
struct Vec2;

class BattleEffects {
 public:
  virtual ~BattleEffects() = default;
  // The scene's implementation, or null.
  static BattleEffects* Get();
  // Each call does nothing without an implementation.
  static void Spark(Vec2 position, float rotation);
  static void Blood(Vec2 position, float rotation);
  static void Something(const Template* effect, Vec2 position, float rotation, float seconds);
  // UIController::SpawnSpark: sound "bounce" and the shield spark at a point and rotation
  // (degrees), back to the pool 1 s later.
  virtual GameObject* SpawnSpark(Vec2 position, float rotation) = 0;
  // Blood by the player's blood setting, back to the pool 1 s later.
  virtual GameObject* SpawnBlood(Vec2 position, float rotation) = 0;
  // Any pooled effect, back to the pool `seconds` later (real time). Each gives the effect's
  // object, or null when none could be spawned.
  virtual GameObject* SpawnSomething(const Template* effect, Vec2 position, float rotation, float seconds) = 0;
};
