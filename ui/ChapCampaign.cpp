/*
 * Runs one node of the checkpoint map, from its lock and stars to the battle it starts. The map
 * hands over the references and calls SetupData. A tap blocks the button, closes the map and asks
 * the hub for the battle, and the button stays blocked until Unsuspend releases it.
 */
#include "ui/ChapCampaign.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/sys/TextFormat.h"
#include "platform/ui/RectTransform.h"
#include "ui/CampaignUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/BuyStaminaUIController.h"

void ChapCampaign::Awake() {
  RectTransform = dynamic_cast<::RectTransform*>(transform());
  if (!StarsOff.empty()) {
    if (GameObject* first = StarsOff.front().Get()) {
      // Two steps up from Stars/Star0/Lit: the first reaches Star0, the second Stars, which
      // SetupData shows or hides as a whole.
      Transform* slot = first->transform()->parent();
      Transform* holder = slot != nullptr ? slot->parent() : nullptr;
      if (holder != nullptr) Stars = holder->gameObject();
    }
  }
}

void ChapCampaign::Start() {
  // The handler keeps a Ref and checks it at each tap, so it does not rely on a raw pointer to the
  // node.
  const Ref<ChapCampaign> self(this);
  if (UIButton* button = On.Get())
    button->SetUpEvent([self] {
      if (ChapCampaign* node = self.Get()) node->OnPlayAtCheckpoint();
    });
}

void ChapCampaign::SetupData(bool off, bool on, int stars) {
  if (GameObject* locked = Off.Get()) locked->SetActive(off);
  if (UIButton* button = On.Get()) button->gameObject()->SetActive(on);
  if (GameObject* holder = Stars.Get()) holder->SetActive(on);
  // A count of 5 on a node with three stars lights three, and a negative one lights none.
  const int lit = std::clamp(stars, 0, static_cast<int>(StarsOff.size()));
  for (int i = 0; i < lit; ++i)
    if (GameObject* star = StarsOff[static_cast<size_t>(i)].Get()) star->SetActive(true);
}

int ChapCampaign::Checkpoint() const {
  int64_t number = 0;
  // Zero is kept free to mean "no checkpoint", and the upper bound keeps the cast below within an
  // int.
  if (!TextFormat::ParseInt(gameObject()->name, number) || number < 1 || number > 1000) return 0;
  return static_cast<int>(number);
}

void ChapCampaign::OnPlayAtCheckpoint() {
  const int checkpoint = Checkpoint();
  UIController* hub = UIController::Existing();
  if (checkpoint == 0 || hub == nullptr) {
    Log::Warning("Map node '" + gameObject()->name + "' names no checkpoint; no battle starts");
    return;
  }
  // Blocked before the map closes, so a second tap during the closing cannot ask for another
  // battle.
  if (UIButton* button = On.Get()) button->SuspendClick(true);
  if (::CampaignUIController* map = hub->CampaignUIController.Get()) map->OnClose();
  const bool entered = hub->OnPlayAtCheckpoint(checkpoint, false, IngameData{});
  // Without a stamina dialog to release it, the node must not stay dead when no battle starts.
  if (!entered && !hub->BuyStaminaUIController) Unsuspend();
}

void ChapCampaign::Unsuspend() {
  if (UIButton* button = On.Get()) button->SuspendClick(false);
}
