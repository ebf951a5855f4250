#pragma once
// The gem packs window, opened with the gems wanted wherever gems are short: of the six
// packs it shows the 1,200-gem pack and one more chosen by the number wanted. Closing gives
// the game its time back (the revive offer stops it while this window is open), unless a
// screen under it holds the game stopped (the battle's skill popup, the pause screen).
#include <array>

#include "platform/core/Ref.h"
#include "ui/GameScreen.h"

class Animator;
class GemPackItem;
class UIButton;

class BuyGemUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "buy_gem";
  static constexpr int kPackCount = 6;
  // Always shown: the 1,200-gem pack.
  static constexpr int kFixedEntry = 2;

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose;
  // Smallest first: 80, 500, 1200, 2500, 6500 and 14000 gems.
  std::array<Ref<GemPackItem>, kPackCount> GemPacks;

  // The entry shown beside the fixed one for `gemwant`: up to 80 the first, up to 500 the
  // second, up to 2500 the fourth, up to 6500 the fifth, else the sixth.
  static int SecondEntry(int gemwant);

  void OnOpen(int gemwant);
  void OnOpen() override { OnOpen(0); }
  bool OpenWhenLoaded() const override { return false; }
  // What the window was last opened with.
  int GemWant() const { return gemWant_; }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;

 private:
  int gemWant_ = 0;
};
