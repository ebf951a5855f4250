#pragma once
// What the event bus keeps for every registered listener.

class QBEventListenerBase {
 public:
  virtual ~QBEventListenerBase() = default;
};
