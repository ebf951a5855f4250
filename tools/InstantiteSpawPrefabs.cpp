/*
 * Fills pools up front, so early spawns can take idle copies: five per bullet template, one per
 * effect template.
 */
#include "tools/InstantiteSpawPrefabs.h"

#include "tools/SmartPool.h"

void InstantiteSpawPrefabs::Start() {
  SmartPool* pool = SmartPool::Instance();
  pool->PreloadResource("Bullets/Player/Bullet_Ashe", 5);
  pool->PreloadResource("Effect/DashEnd", 1);
  pool->PreloadResource("Effect/DashStart", 1);
  pool->PreloadResource("Effect/DropInWater", 1);
  pool->PreloadResource("Effect/IngameItem", 1);
}
