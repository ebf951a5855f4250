/*
 * Hands out ids by reusing a freed slot or growing the table, and retires an id by bumping its
 * slot's generation, so Resolve rejects the old id.
 */
#include "platform/core/ObjectRegistry.h"

namespace {
size_t g_live = 0;
}

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 stays empty
  return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

ObjectId ObjectRegistry::Register(Object* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  }
  slots[index].object = object;
  ++g_live;
  return {index, slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  auto& slots = Slots();
  if (id.index == 0 || id.index >= slots.size()) return;
  Slot& s = slots[id.index];
  if (s.generation != id.generation) return;
  s.object = nullptr;
  // Id {3, 1} stops matching once slot 3 holds generation 2. A wrap skips 0, the generation a
  // default ObjectId carries.
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(id.index);
  --g_live;
}

size_t ObjectRegistry::LiveCount() { return g_live; }
