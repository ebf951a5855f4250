/*
 * Registers the controller type of each screen, so that Screens::Load can be asked for it by type.
 * Each call passes only a type, with no parent and no object; the parent is chosen at load time by
 * the Gameplay scene. Every type that scene passes to Screens::Load is registered here, so a
 * screen added there needs its entry here too. The order of the entries does not give the
 * stacking, which follows the order of the loads in BuildScreenHub.
 */
#include "app/GameScreens.h"

#include "platform/serviceui/AdOverlayView.h"
#include "platform/serviceui/PurchaseSheetView.h"
#include "platform/ui/Screens.h"
#include "services/LoadingScreen.h"
#include "ui/CampaignUIController.h"
#include "ui/CurrencyUIController.h"
#include "ui/LevelSelectController.h"
#include "ui/NoticeUIController.h"
#include "ui/LoadingUIController.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/SettingUIController.h"
#include "ui/TutorialController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/store/DailyQuestNoti.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemDetailController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/BuyStaminaUIController.h"
#include "ui/store/UseGemUIController.h"
#include "ui/store/ShopUIController.h"
#include "ui/store/LuckySpinUIController.h"
#include "ui/store/PiggyBankUIController.h"
#include "ui/store/RateUIController.h"
#include "ui/store/StarterPackUIController.h"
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
  // The hub: BuildScreenHub loads it before the other screens, because its transform is the canvas
  // most of them are parented to.
  Screens::Register<UIController>();
  Screens::Register<CurrencyUIController>();
  Screens::Register<TutorialUIController>();
  // The equipment screens.
  Screens::Register<InventoryController>();
  Screens::Register<ItemDetailController>();
  Screens::Register<EvolveUIController>();
  // Loaded under the hub's main menu instead of the canvas, and only when the hub has that menu.
  Screens::Register<LevelSelectController>();
  Screens::Register<CampaignUIController>();
  Screens::Register<RewardUIController>();
  Screens::Register<RewardStageUIController>();
  Screens::Register<SettingUIController>();
  // Like the notice screen, loaded without a parent, after the hub is complete.
  Screens::Register<LoadingUIController>();
  Screens::Register<TutorialController>();
  // The battle's end and its pause.
  Screens::Register<GameOverUIController>();
  Screens::Register<ReviveUIController>();
  Screens::Register<PauseUIController>();
  // The currency dialogs.
  Screens::Register<UseGemUIController>();
  Screens::Register<BuyGemUIController>();
  Screens::Register<BuyStaminaUIController>();
  // The offers.
  Screens::Register<StarterPackUIController>();
  Screens::Register<LuckySpinUIController>();
  Screens::Register<PiggyBankUIController>();
  Screens::Register<RateUIController>();
  // Registered after the currency bar but loaded before it, which keeps the bar on top.
  Screens::Register<ShopUIController>();
  // The daily events.
  Screens::Register<DailyQuestUIController>();
  // Loaded for its own sake: the hub keeps no pointer to it.
  Screens::Register<DailyQuestNoti>();
  Screens::Register<DailyRewardUIController>();
  Screens::Register<BlackMarketUIController>();
  Screens::Register<SlotMachineUIController>();
  Screens::Register<BuySkillUIController>();
  Screens::Register<GachaponController>();
}
