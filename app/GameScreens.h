#pragma once
// Every screen of the game, one line each: its controller, registered by its layout's name.
// The screen test builds each of them against its layout, and fails on a screen layout that
// is missing here.
class GameScreens {
 public:
  static void RegisterAll();
};
