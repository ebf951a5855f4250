#pragma once
// A listener of one event type; its handler receives every triggered event of that type.
#include "tools/QBEventListenerBase.h"

template <class Event>
class QBEventListener : public QBEventListenerBase {
 public:
  virtual void OnQBEvent(const Event& event) = 0;
};
