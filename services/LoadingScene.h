#pragma once
// The scene the application starts in: the configuration hub and the loading screen.

class LoadingScene {
 public:
  static constexpr const char* kName = "Loading";
  static void Build();
};
