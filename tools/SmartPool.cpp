/*
 * Connects spawning and returning objects with their pools. Spawn makes sure a pool exists through
 * Init, takes a copy, links it to its pool, runs its spawn hook, then places and activates it.
 * Despawn follows that link back, so callers need not name the pool. Templates and scene objects
 * have separate maps.
 */
#include "tools/SmartPool.h"

#include "platform/core/Templates.h"
#include "tools/ISpawnable.h"
#include "tools/Pool.h"
#include "tools/PoolIdentify.h"

Pool& SmartPool::PoolFor(const void* key, const std::string& name, std::function<GameObject*()> make, int capacity) {
  auto it = pools_.find(key);
  // An existing pool keeps its name, maker and capacity; the arguments of later calls are ignored.
  if (it == pools_.end()) it = pools_.emplace(key, std::make_shared<Pool>(name, std::move(make), capacity)).first;
  return *it->second;
}

void SmartPool::Init(const Template* source, int capacity) {
  if (source == nullptr) return;
  // A template kept in a folder ("Effect/DashEnd") names its copies by its own name.
  const std::string& path = source->name();
  const size_t slash = path.rfind('/');
  // For "Effect/DashEnd" the slash is at 6, so the name starts at 7: "DashEnd".
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  PoolFor(source, name, [source] { return GameObject::Instantiate(*source); }, capacity);
}

void SmartPool::Init(const GameObject* source, int capacity) {
  if (source == nullptr) return;
  const ObjectId id = source->id();
  // The generation fills the upper 32 bits and the index the lower, so objects sharing an index
  // but not a generation get separate pools.
  const uint64_t key = (static_cast<uint64_t>(id.generation) << 32) | id.index;
  if (objectPools_.count(key) != 0) return;
  Ref<GameObject> ref(source);
  objectPools_[key] = std::make_shared<Pool>(
      source->name,
      [ref]() -> GameObject* {
        // When the source object is gone no copy can be made; Take logs this and the spawn returns
        // null.
        if (!ref) return nullptr;
        GameObject* copy = GameObject::Instantiate(ref.Get());
        if (copy != nullptr) copy->SetActive(false);
        return copy;
      },
      capacity);
}

GameObject* SmartPool::SpawnFrom(Pool& pool, Vec2 position, float rotation) {
  GameObject* go = pool.Take();
  if (go == nullptr) return nullptr;
  // A copy is linked on its first spawn; when it comes back from the idle stack it already carries
  // the link.
  if (go->GetComponent<PoolIdentify>() == nullptr) {
    // The pools are this scene's; a weak link lets a copy outlive the pool safely.
    std::shared_ptr<Pool> owner;
    // A weak link needs the shared pointer, which the reference cannot give, so the owner is found
    // by address in both maps.
    for (auto& [k, p] : pools_)
      if (p.get() == &pool) owner = p;
    for (auto& [k, p] : objectPools_)
      if (p.get() == &pool) owner = p;
    go->AddComponent<PoolIdentify>()->pool = owner;
  }
  // The hook runs before the copy is unparented, placed and activated, so it must not rely on the
  // new pose.
  if (auto* spawnable = go->GetComponent<ISpawnable>()) spawnable->OnSpawn();
  go->transform()->SetParent(nullptr);
  go->transform()->SetPositionAndRotation(position, rotation);
  // Activation comes last, so components enabled by it see the final position and rotation.
  go->SetActive(true);
  return go;
}

GameObject* SmartPool::Spawn(const Template& source, Vec2 position, float rotation) {
  Init(&source, DEFAULT_POOL_SIZE);
  // Init has ensured the entry; otherwise [] would insert a null pool and dereference it.
  return SpawnFrom(*pools_[&source], position, rotation);
}

GameObject* SmartPool::Spawn(const GameObject* source, Vec2 position, float rotation) {
  if (source == nullptr) return nullptr;
  Init(source, DEFAULT_POOL_SIZE);
  const ObjectId id = source->id();
  return SpawnFrom(*objectPools_[(static_cast<uint64_t>(id.generation) << 32) | id.index], position, rotation);
}

void SmartPool::Despawn(GameObject* object) {
  if (object == nullptr) return;
  if (auto* identify = object->GetComponent<PoolIdentify>()) {
    // The lock fails once the pool is gone, and the object is then just deactivated where it is.
    if (auto pool = identify->pool.lock()) {
      object->transform()->SetParent(transform());
      pool->Put(object);
    }
  }
  object->SetActive(false);
}

void SmartPool::Preload(const Template& source, int n) {
  Init(&source, n);
  // All copies stay out until the last is spawned. Returning each at once would let the next Spawn
  // take it again, so n = 5 would make a single copy.
  std::vector<GameObject*> out;
  for (int i = 0; i < n; ++i) {
    if (GameObject* go = Spawn(source, {0, 0}, 0)) out.push_back(go);
  }
  for (GameObject* go : out) Despawn(go);
}

void SmartPool::PreloadResource(const std::string& folder, int n) {
  for (const Template* t : Templates::InFolder(folder)) Preload(*t, n);
}

Pool* SmartPool::PoolOf(const Template& source) const {
  // Uses find, so asking about a template never creates an entry.
  auto it = pools_.find(&source);
  return it == pools_.end() ? nullptr : it->second.get();
}
