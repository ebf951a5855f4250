#pragma once
// The screen hub of the main scene: every screen controller is reached through its fields.
// For now only the equipment screen's root and controller.
#include "platform/core/Ref.h"
#include "platform/core/Singleton.h"

class InventoryController;

class UIController : public Singleton<UIController> {
 public:
  Ref<GameObject> InventoryUI;
  Ref<::InventoryController> InventoryController;

  void Awake() override;
};
