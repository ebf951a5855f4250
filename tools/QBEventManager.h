#pragma once
// A bus of events keyed by their type. Listeners are registered per event type and receive
// the events of that type in registration order. The bus does not own its listeners: a
// listener removes itself before it is destroyed. Main thread only.
#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "tools/QBEventListener.h"
#include "tools/QBEventListenerBase.h"

class QBEventManager {
 public:
  // Registering a listener twice keeps one registration.
  template <class Event>
  static void AddListener(QBEventListener<Event>* listener) {
    if (listener == nullptr) return;
    auto& list = _subscribersList()[typeid(Event)];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
  }

  template <class Event>
  static void RemoveListener(QBEventListener<Event>* listener) {
    auto found = _subscribersList().find(typeid(Event));
    if (found == _subscribersList().end()) return;
    auto& list = found->second;
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
  }

  // Hands the event to every listener registered for its type. A listener added or removed
  // by a handler takes effect from the next trigger.
  template <class Event>
  static void TriggerEvent(const Event& event) {
    auto found = _subscribersList().find(typeid(Event));
    if (found == _subscribersList().end()) return;
    const std::vector<QBEventListenerBase*> listeners = found->second;
    for (QBEventListenerBase* listener : listeners) {
      if (!IsRegistered(typeid(Event), listener)) continue;  // removed by an earlier handler
      static_cast<QBEventListener<Event>*>(listener)->OnQBEvent(event);
    }
  }

  template <class Event>
  static bool SubscriptionExists(const QBEventListenerBase* listener) {
    return IsRegistered(typeid(Event), listener);
  }

  // Test aid: forget every registration.
  static void Clear() { _subscribersList().clear(); }

 private:
  static bool IsRegistered(std::type_index type, const QBEventListenerBase* listener);
  static std::unordered_map<std::type_index, std::vector<QBEventListenerBase*>>& _subscribersList();
};
