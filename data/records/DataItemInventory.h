#pragma once
// The equipment catalogue, in the order the chest, market and pack draws walk it.
#include <optional>
#include <string_view>
#include <vector>

#include "data/records/ItemInventoryBase.h"

struct DataItemInventory {
  std::optional<std::vector<ItemInventoryBase>> ItemInventories;

  // The first definition in list order with this identifier (exact); null when none has it.
  const ItemInventoryBase* FindBase(std::string_view id) const {
    if (!ItemInventories) return nullptr;
    for (const auto& def : *ItemInventories) {
      if (def.ID == id) return &def;
    }
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("ItemInventories", ItemInventories);
  }
};
