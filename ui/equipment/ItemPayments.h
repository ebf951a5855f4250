#pragma once
// How the equipment screens pay and hand out: coins, or the gem-for-coins dialog when they
// are short; the reward popup, which credits what it shows when it is closed. Without the
// popup in the scene the reward is credited at once, so nothing paid for is ever lost.
#include <functional>
#include <string>

class ItemPayments {
 public:
  // Takes `price` coins and runs `paid`; with fewer coins, opens the gem-for-coins dialog
  // with `confirmText` ("Upgrade", "Craft"), which runs `paid` once it has taken all coins
  // and the rest in gems (nothing is paid when it is closed).
  static void PayCoins(int price, const std::string& confirmText, std::function<void()> paid);
  // The gem-for-coins dialog itself (callers open it only when coins are short).
  static void OpenGemForCoins(int price, const std::string& confirmText, std::function<void()> paid);
  // The reward popup for coins, gems and pieces (helmet, shield, armour, weapon).
  static void HandOut(int gold, int gem, int mh, int ms, int ma, int mw);
};
