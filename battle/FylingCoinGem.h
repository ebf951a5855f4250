#pragma once
// A pickup or flying reward icon of the battle (coin, piece, equipment, mana skill). For now
// only what the battle driver does with one: send it flying at a clear, or take it back to
// its pool on a retry. Its flight and arrival come with the pickups.
#include "platform/core/Component.h"

class FylingCoinGem : public Component {
 public:
  // Starts the flight to its destination.
  virtual void DoCoinEffect() {}
};
