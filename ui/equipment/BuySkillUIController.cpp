/*
 * Runs the skill popup: Bind collects the offers found in the layout, OnOpen refreshes the text
 * and offers and stops scaled time, and OnClosed starts it again. That happens in OnClosed, not
 * OnClose, so the game stays stopped while the popup is still going away.
 */
#include "ui/equipment/BuySkillUIController.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/Language.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/equipment/SkillShop.h"

void BuySkillUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Widget("Window/TxtBuyLeft", TxtBuyLeft);
  bind.Button("Window/BtnClose", &BuySkillUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  SkillShops.clear();
  for (int i = 0; i < kManaSkillTypeCount; ++i) {
    const auto type = static_cast<ManaSkillType>(i);
    Ref<GameObject> offer;
    bind.Widget("Window/Offers/" + std::string(ManaSkillTypeName(type)), offer);
    // An offer missing from the layout is skipped, so the ones after it move up an index.
    if (GameObject* go = offer.Get()) SkillShops.push_back(SkillShop::Attach(*go, type, 1));
  }
}

void BuySkillUIController::OnOpen() {
  GameScreen::OnOpen();
  if (Text* left = TxtBuyLeft.Get()) {
    // "You can buy <color=#00ff00>{0}</color> time(s) more"
    std::string line = Language::GetKey("LB_BUY_LEFT");
    // 3 is the length of {0}; a line without it is shown unchanged.
    if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, std::to_string(BuyCount));
    left->SetText(line);
  }
  Time::SetTimeScale(0);
  if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
  for (const Ref<SkillShop>& offer : SkillShops)
    if (SkillShop* o = offer.Get()) o->SetupData();
}

void BuySkillUIController::OnClose() {
  if (!IsOpen()) return;
  GameScreen::OnClose();
}

void BuySkillUIController::OnClosed() {
  GameScreen::OnClosed();
  DataManager::Instance()->ShowBanner();
  // Sets 1, not the scale from before opening.
  Time::SetTimeScale(1);
}
