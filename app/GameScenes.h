#pragma once
// The game's scenes, registered by name, and the one the run starts in.
#include <string>

#include "app/AppOptions.h"

class GameScenes {
 public:
  static void RegisterAll(const AppOptions& options);
  static std::string FirstScene(const AppOptions& options);
};
