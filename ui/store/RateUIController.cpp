/*
 * Drives the rating prompt from the star row to the store page or the feedback mail. Bind finds or
 * creates a RateButton per star, and Awake gives each its index and a way back to this screen, so
 * Awake relies on Bind having filled BtnStars. A tap lands in OnStarClicked, which stores the
 * choice in Index; OnRate reads it and picks the destination. OnOpen resets Index to -1, meaning
 * no choice.
 */
#include "ui/store/RateUIController.h"

#include "platform/core/GameObject.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Application.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIController.h"
#include "ui/store/RateButton.h"

namespace {
void Show(const Ref<UIButton>& button, bool shown) {
  if (UIButton* b = button.Get()) b->gameObject()->SetActive(shown);
}
}  // namespace

void RateUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  for (int i = 0; i < kStars; ++i) {
    Ref<GameObject> go;
    bind.Widget("Window/Stars/Star" + std::to_string(i + 1), go);
    GameObject* star = go.Get();
    // A star missing from the layout leaves an empty Ref, which the later loops skip.
    if (star == nullptr) continue;
    auto* button = star->GetComponent<RateButton>();
    if (button == nullptr) button = star->AddComponent<RateButton>();
    BtnStars[static_cast<size_t>(i)] = button;
    const Ref<RateButton> self(button);
    button->SetUpEvent([self] {
      if (RateButton* b = self.Get()) b->OnStarClick();
    });
  }
  bind.Button("Window/BtnLater", &RateUIController::OnClose);
  bind.Button("Window/BtnRate", &RateUIController::OnRate);
  bind.Widget("Window/BtnLater", BtnLater);
  bind.Widget("Window/BtnRate", BtnRate);
  bind.Widget("Window/BtnRate/Text", TxtRate);
  bind.Widget("Window/Stars/RateClickFinger", RateClickFinger);
}

void RateUIController::Awake() {
  GameScreen::Awake();
  EMAIL_ADDRESS = Services::Get().Settings().links.supportEmail;
  SUBJECT = Application::version() + " User " + Application::deviceUniqueIdentifier();
  BODY.clear();
  for (int i = 0; i < kStars; ++i) {
    if (RateButton* star = BtnStars[static_cast<size_t>(i)].Get()) {
      star->index = i;
      star->Parent = this;
    }
  }
}

void RateUIController::OnOpen() {
  GameScreen::OnOpen();
  for (int i = 0; i < kStars; ++i) {
    if (RateButton* star = BtnStars[static_cast<size_t>(i)].Get()) {
      // Before a choice the first four stars are lit and the fifth is dark; this is display only,
      // as Index is reset to -1 below.
      if (i < kStars - 1)
        star->OnEnableButton();
      else
        star->OnDisableButton();
    }
  }
  if (GameObject* finger = RateClickFinger.Get()) finger->SetActive(true);
  Show(BtnLater, false);
  Show(BtnRate, false);
  Index = -1;
  if (UIController* hub = UIController::Existing()) hub->IsShowRating = false;
}

void RateUIController::OnStarClicked(int index) {
  if (GameObject* finger = RateClickFinger.Get()) finger->SetActive(false);
  for (int i = 0; i < kStars; ++i) {
    if (RateButton* star = BtnStars[static_cast<size_t>(i)].Get()) {
      // A tap on index 2 lights stars 0 to 2, darkens 3 and 4, and labels the button Send
      // Feedback.
      if (i <= index)
        star->OnEnableButton();
      else
        star->OnDisableButton();
    }
  }
  // The buttons appear with the first tap; later taps find them active already.
  if (const UIButton* later = BtnLater.Get(); later != nullptr && !later->gameObject()->activeSelf()) {
    Show(BtnLater, true);
    Show(BtnRate, true);
  }
  Index = index;
  if (Text* t = TxtRate.Get()) t->SetText(index < kStars - 1 ? "Send Feedback" : "Rate Now");
}

void RateUIController::OnRate() {
  if (Index < 0) return;  // no star chosen yet: the button is not even shown
  // With five stars this is true only for index 4.
  if (Index > kStars - 2) {
    DataManager::Instance()->ShowRate = false;
    if (!Services::Get().Links().OpenStorePage()) Log::Warning("Rating prompt: the store page could not be opened");
  } else if (!Services::Get().Links().OpenSupportMail(SUBJECT, BODY)) {
    Log::Warning("Rating prompt: the feedback mail could not be opened");
  }
  OnClose();
}

void RateUIController::OnClose() {
  // Guards the count: a second call on a closed screen adds nothing to ShowRateCount.
  if (!IsOpen()) return;
  DataManager::Instance()->ShowRateCount += 1;
  GameScreen::OnClose();
}
