/*
 * Lights the row of dots and lines by holding the best stage against a mark every ten stages.
 */
#include "ui/CheckpointView.h"

#include "platform/core/GameObject.h"
#include "state/DataManager.h"

void CheckpointView::SetupData() {
  if (DataManager* store = DataManager::Existing()) SetupData(store->MaxStage());
}

void CheckpointView::SetupData(int maxStage) {
  for (size_t i = 0; i < CheckPointDots.size(); ++i) {
    const int mark = 9 + 10 * static_cast<int>(i);
    if (i < CheckPointLines.size()) {
      if (GameObject* line = CheckPointLines[i].Get()) line->SetActive(maxStage >= mark);
    }
    if (GameObject* dot = CheckPointDots[i].Get()) dot->SetActive(maxStage > mark);
  }
}
