/*
 * Holds the one listener map shared by all event types and answers membership queries on it.
 */
#include "tools/QBEventManager.h"

std::unordered_map<std::type_index, std::vector<QBEventListenerBase*>>& QBEventManager::_subscribersList() {
  // Built on the first call, so it exists whenever a listener registers.
  static std::unordered_map<std::type_index, std::vector<QBEventListenerBase*>> subscribers;
  return subscribers;
}

bool QBEventManager::IsRegistered(std::type_index type, const QBEventListenerBase* listener) {
  const auto found = _subscribersList().find(type);
  if (found == _subscribersList().end()) return false;
  return std::find(found->second.begin(), found->second.end(), listener) != found->second.end();
}
