// Templates of EventSystem.h.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

template <class R>
GameObject* EventSystem::ReceiverAbove(GameObject* from) {
  for (Transform* t = from != nullptr ? from->transform() : nullptr; t != nullptr; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (const auto& c : go->components()) {
      if (c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
      if (dynamic_cast<R*>(c.get()) != nullptr) return go;
    }
  }
  return nullptr;
}

template <class R, class Fn>
void EventSystem::Send(GameObject* target, Fn fn) {
  if (target == nullptr) return;
  // Receivers may create, destroy or deactivate things: collect handles first.
  std::vector<Ref<Component>> receivers;
  for (const auto& c : target->components())
    if (dynamic_cast<R*>(c.get()) != nullptr) receivers.emplace_back(c.get());
  for (const Ref<Component>& r : receivers) {
    Component* c = r.Get();
    if (c == nullptr || c->isPendingDestroy() || !c->isActiveAndEnabled()) continue;
    fn(*dynamic_cast<R*>(c));
  }
}
