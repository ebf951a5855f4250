#pragma once
// The revive offer after the hero's death. Implemented by ReviveUIController.
class ReviveOffer {
 public:
  virtual ~ReviveOffer() = default;
  virtual void SetupData() = 0;
  // Hidden with its countdown (an abandoned attempt's offer).
  virtual void OnClose() = 0;
};
