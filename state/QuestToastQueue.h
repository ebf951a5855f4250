#pragma once
// The toast queue of finished daily quests. Implemented by the quest toast; until it
// exists the store keeps the toasts and hands them over once it does.
#include <string>

class QuestToastQueue {
 public:
  virtual ~QuestToastQueue() = default;
  virtual void ShowNotice(const std::string& text) = 0;
};
