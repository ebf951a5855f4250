#pragma once
// The configuration hub: made in the loading scene, kept across every scene load. Holds the
// fifteen parsed balance datasets (under their own names, through Datasets), the templates
// and sprite lists that several subsystems spawn from, and the application-start flag.
#include "data/Datasets.h"
#include "platform/core/Singleton.h"

class GamePlayResource : public Singleton<GamePlayResource>, public Datasets {
 public:
  // True from the application's start until a screen clears it; survives scene reloads.
  bool IsFirstTime = true;

  void Awake() override;
};
