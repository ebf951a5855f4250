#pragma once
// Identity of an engine object: a slot and the generation of its occupant. A slot is reused
// after its object is destroyed, with a new generation, so old ids stop resolving.
#include <cstdint>
#include <functional>

struct ObjectId {
  uint32_t index = 0;  // 0 is never a live object
  uint32_t generation = 0;

  constexpr bool IsNull() const { return index == 0; }
  constexpr bool operator==(const ObjectId&) const = default;
};

template <>
struct std::hash<ObjectId> {
  size_t operator()(const ObjectId& id) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(id.generation) << 32) | id.index);
  }
};
