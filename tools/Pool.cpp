/*
 * Hands out and takes back copies, calling the maker only when no usable idle copy is left.
 */
#include "tools/Pool.h"

#include <algorithm>

#include "platform/sys/Log.h"

Pool::Pool(std::string templateName, std::function<GameObject*()> make, int capacity)
    : templateName_(std::move(templateName)), make_(std::move(make)) {
  // Only reserves memory; no copies are made here.
  if (capacity > 0) inactive_.reserve(static_cast<size_t>(capacity));
}

GameObject* Pool::Take() {
  while (!inactive_.empty()) {
    Ref<GameObject> top = inactive_.back();
    inactive_.pop_back();
    // The entry is already popped, so a destroyed copy is dropped for good.
    if (GameObject* go = top.Get(); go != nullptr && !go->isPendingDestroy()) return go;
  }
  GameObject* made = make_ ? make_() : nullptr;
  if (made == nullptr) {
    Log::Error(Log::Line("Pool of '", templateName_, "' could not make a copy"));
    return nullptr;
  }
  // Id 9 gives "_09" and id 10 gives "_10". The id advances only after a successful make, so
  // failures leave no gaps.
  made->name = templateName_ + (nextId_ < 10 ? "_0" : "_") + std::to_string(nextId_);
  ++nextId_;
  return made;
}

void Pool::Put(GameObject* object) {
  // A copy parked twice would be handed to two callers at once.
  if (object == nullptr || Holds(object)) return;
  inactive_.emplace_back(object);
}

bool Pool::Holds(const GameObject* object) const {
  return std::any_of(inactive_.begin(), inactive_.end(), [&](const Ref<GameObject>& r) { return r.Get() == object; });
}
