#include "app/GameScreens.h"

#include "platform/serviceui/AdOverlayView.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/ui/Screens.h"
#include "services/LoadingScreen.h"
#include "ui/CurrencyUIController.h"
#include "ui/NoticeUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"

void GameScreens::RegisterAll() {
  // The outside services' own screens.
  Screens::Register<AdOverlayView>();
  Screens::Register<PurchaseSheetView>();
  // The game's.
  Screens::Register<LoadingScreen>();
  Screens::Register<NoticeUIController>();
  Screens::Register<UIController>();
  Screens::Register<CurrencyUIController>();
  Screens::Register<TutorialUIController>();
  // The equipment screens.
  Screens::Register<InventoryController>();
  Screens::Register<ItemDetailController>();
  Screens::Register<EvolveUIController>();
}
