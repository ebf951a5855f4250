#pragma once
// The battlefield both scenes look at: the layered backdrop (sky, far and near hills, the
// ground) and the main camera with its width rule. The loading screen shows the same
// backdrop through the same camera as the menu, so nothing moves when the main scene
// takes over. World units; the battle is centred on the origin.
#include "platform/core/Vec2.h"

class GameObject;

class Battlefield {
 public:
  // The top of the ground, where everyone stands.
  static constexpr float kGroundTop = -3.75f;
  // What the menu shows: 10 units across, centred there (the hero stands at x -8).
  static constexpr float kMenuWidth = 10;
  static constexpr Vec2 kMenuView{-5.5f, -2.0f};
  // The battle: 24 units across, centred on the origin.
  static constexpr float kBattleWidth = 24;
  // The backdrop's extent: every layer repeats left to right; the sky reaches this high and
  // the earth this deep, beyond the tallest view (18 units at 4:3 with 24 across).
  static constexpr float kTop = 9.5f;
  static constexpr float kBottom = -9.75f;

  // The layers, each as three tiles side by side.
  static GameObject* BuildBackdrop();
  // The main camera looking at `centre` as a 16:9 screen would, keeping `width` units
  // across (MatchWidth: a wider screen keeps that view's bottom edge, also after a resize).
  static GameObject* BuildCamera(Vec2 centre, float width);
  // Where the menu's camera looks on a screen of that size: kMenuView, except that a screen
  // wider than 16:9 (a shorter view) keeps the 16:9 view's bottom edge, so the ground and
  // the hero's feet stay in sight; a taller screen sees more above and below.
  static Vec2 MenuView(int screenWidth, int screenHeight);
};
