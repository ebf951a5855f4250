/*
 * Queues notices and shows them one by one: ShowNotice adds to the queue and TryShow takes the
 * front one, then sets a delayed call that runs TryShow again until the queue is empty.
 */
#include "ui/store/DailyQuestNoti.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"

void DailyQuestNoti::Bind(ScreenBinder& bind) {
  bind.Widget("Toast", toast_);
  bind.Widget("Toast", Anim);
  bind.Widget("Toast/Text", Text);
}

void DailyQuestNoti::Awake() {
  GameScreen::Awake();
  instance_ = this;
}

void DailyQuestNoti::ShowNotice(const std::string& text) {
  queueNotice.push_back(text);
  TryShow();
}

bool DailyQuestNoti::IsShowing() const { return DelayedCalls::IsPending(TShowNotice); }

void DailyQuestNoti::TryShow() {
  if (IsShowing() || queueNotice.empty()) return;
  if (GameObject* toast = toast_.Get()) toast->SetActive(true);
  if (::Text* t = Text.Get()) t->SetText(queueNotice.front());
  queueNotice.pop_front();
  if (Animator* anim = Anim.Get()) anim->SetTrigger("On");
  const Ref<DailyQuestNoti> self(this);
  // The handle is cleared before TryShow, whose first test would otherwise hold back the next
  // notice while a call counts as pending.
  TShowNotice = DelayedCalls::After(this, kSpacingSeconds, [self] {
    if (DailyQuestNoti* noti = self.Get()) {
      noti->TShowNotice = {};
      noti->TryShow();
    }
  });
}
