#pragma once
// The screen hub's pooled battle effects (UIController::SpawnSpark, SpawnBlood,
// SpawnSomething): the hero, his projectiles and the enemies ask for them at hit points.
// Implemented by the screen hub; without it hits show no spark or blood.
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
  static void Something(const Template* effect, Vec2 position, float rotation, double seconds);
  // UIController::SpawnSpark: sound "bounce" and the shield spark at a point and rotation
  // (degrees), back to the pool 1 s later.
  virtual void SpawnSpark(Vec2 position, float rotation) = 0;
  // Blood by the player's blood setting, back to the pool 1 s later.
  virtual void SpawnBlood(Vec2 position, float rotation) = 0;
  // Any pooled effect, back to the pool `seconds` later (real time).
  virtual void SpawnSomething(const Template* effect, Vec2 position, float rotation, double seconds) = 0;
};
