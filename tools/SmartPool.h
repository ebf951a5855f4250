#pragma once
// Object pools keyed by template. Effects, floating texts, pickups, flying icons, stat lines
// and debris are spawned from here and returned here, never destroyed by the pool. Idle
// copies wait, inactive, under the pool's own object; a scene reload takes them with it and
// the next scene's pool starts empty.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/core/Vec2.h"

class Pool;

class SmartPool : public Singleton<SmartPool> {
 public:
  static constexpr int DEFAULT_POOL_SIZE = 5;

  // An idle copy of the template or a new one: active, unparented, at the given pose.
  GameObject* Spawn(const Template& source, Vec2 position, float rotation);
  // The same for a scene object used as a template (a slot or row kept inactive in a screen).
  GameObject* Spawn(const GameObject* source, Vec2 position, float rotation);
  // Back to its pool (parked under this object) and deactivated; an object no pool made is
  // only deactivated.
  void Despawn(GameObject* object);

  void Init(const Template* source, int capacity);
  void Init(const GameObject* source, int capacity);
  // At least n idle copies made in advance.
  void Preload(const Template& source, int n);
  // Preload(t, n) for every template of a packaged folder; a missing folder preloads nothing.
  void PreloadResource(const std::string& folder, int n);

  // The pool of a template, if it has one (tests, inspection).
  Pool* PoolOf(const Template& source) const;

 protected:
  void Awake() override { Singleton<SmartPool>::Awake(); }
  bool ReceivesFrameCallbacks() const override { return false; }

 private:
  Pool& PoolFor(const void* key, const std::string& name, std::function<GameObject*()> make, int capacity);
  GameObject* SpawnFrom(Pool& pool, Vec2 position, float rotation);

  // Keyed by the template's address, or by the id of a scene object used as one.
  std::map<const void*, std::shared_ptr<Pool>> pools_;
  std::map<uint64_t, std::shared_ptr<Pool>> objectPools_;
};
