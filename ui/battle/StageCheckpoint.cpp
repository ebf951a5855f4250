/*
 * Shows one of a marker's three looks by hiding them all and then showing the one asked for; looks
 * or text not set are skipped.
 */
#include "ui/battle/StageCheckpoint.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void StageCheckpoint::Setup(::StageCheckpointState state) {
  for (const Ref<GameObject>& look : {Off, On, Now})
    if (GameObject* go = look.Get()) go->SetActive(false);
  // Recorded even when that look's object is missing.
  StageCheckpointState = state;
  switch (state) {
    case ::StageCheckpointState::Off:
      if (GameObject* go = Off.Get()) go->SetActive(true);
      break;
    case ::StageCheckpointState::On:
      if (GameObject* go = On.Get()) go->SetActive(true);
      break;
    case ::StageCheckpointState::Now:
      if (GameObject* go = Now.Get()) go->SetActive(true);
      break;
  }
}

void StageCheckpoint::SetText(const std::string& text) {
  if (Text* t = Txt.Get()) t->SetText(text);
}
