#pragma once
// The toast that announces a finished daily quest. Toasts queue and show one at a time, 2 s
// apart (real time), in the order the quests finished; the toast's own animation hides it.
#include <deque>
#include <string>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "state/QuestToastQueue.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class Text;

class DailyQuestNoti : public GameScreen, public QuestToastQueue {
 public:
  static constexpr const char* kLayout = "quest_toast";
  static constexpr double kSpacingSeconds = 2.0;

  Ref<::Text> Text;
  Ref<Animator> Anim;
  std::deque<std::string> queueNotice;
  DelayedCallHandle TShowNotice;

  // The scene's toast (one per scene).
  static DailyQuestNoti* Existing() { return instance_.Get(); }

  void ShowNotice(const std::string& text) override;
  bool IsShowing() const;

  void VisitRefs(RefVisitor& v) override { v(Text), v(Anim), v(toast_); }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;

 private:
  static inline Ref<DailyQuestNoti> instance_;
  void TryShow();
  Ref<GameObject> toast_;
};
