#include "ui/UIController.h"

#include "equipment/InventoryController.h"

void UIController::Awake() { Singleton<UIController>::Awake(); }
