#include "app/GameScreens.h"

#include "platform/serviceui/AdOverlayView.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/ui/Screens.h"
#include "services/LoadingScreen.h"
#include "ui/CurrencyUIController.h"
#include "ui/NoticeUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "ui/battle/GachaponController.h"
#include "ui/battle/SlotMachineUIController.h"
#include "ui/equipment/BuySkillUIController.h"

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
  Screens::Register<SlotMachineUIController>();
  Screens::Register<BuySkillUIController>();
  Screens::Register<GachaponController>();
}
