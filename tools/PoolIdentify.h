#pragma once
// Added to every object a pool makes: which pool it goes back to.
#include <memory>

#include "platform/core/Component.h"

class Pool;

class PoolIdentify : public Component {
 public:
  std::weak_ptr<Pool> pool;

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
