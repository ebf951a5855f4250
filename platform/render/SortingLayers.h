#pragma once
// Named sorting layers, back to front. Unknown names sort as "Default".
//
// The game's layers, back to front:
//   "Background"  sky, hills and the battlefield's ground art
//   "Default"     anything that names no layer
//   "Characters"  the hero, soldiers, bosses and their projectiles
//   "Effects"     particles, trails, hit flashes, floating numbers in the world
//   "Foreground"  scenery in front of the fighters
//   "UI"          the interface canvases
//   "Overlay"     what covers the interface: ads, transitions, the loading curtain
#include <string>
#include <string_view>
#include <vector>

class SortingLayers {
 public:
  static int Value(std::string_view name);
  static const std::vector<std::string>& Names();
  // Replaces the list (the game sets its layers at start). An empty list, or one without
  // "Default", gets "Default" added at the back so unknown names still have a place.
  static void Set(std::vector<std::string> backToFront);
  // The built-in list above.
  static void Reset();
};
