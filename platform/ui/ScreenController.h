#pragma once
// The base of every screen's controller. A screen is a layout (assets/layouts/NAME.xml) and a
// controller deriving from this, put on the layout's root by `Screens::Load<T>()`, which binds
// it before it wakes. The controller names its layout, binds its widgets and buttons in one
// step (`Bind`), and opens and closes the screen.
//
//   class ShopUIController : public ScreenController {
//    public:
//     static constexpr const char* kLayout = "shop";
//     Ref<Text> TxtGold;
//     void OnBtnClose();
//    protected:
//     void Bind(ScreenBinder& bind) override {
//       bind.Widget("Top/TxtGold", TxtGold);
//       bind.Button("BtnClose", &ShopUIController::OnBtnClose);
//     }
//   };
//
//   Screens::Register<ShopUIController>();  // once, in the game's list of screens
//   Screens::Load<ShopUIController>();      // in the scene's builder
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/DelayedCalls.h"

class GameObject;
class ScreenBinder;

class ScreenController : public Component {
 public:
  // The layout the screen was loaded from ("" for a controller added by hand, as tests do).
  const std::string& layoutName() const { return layoutName_; }
  // The layout was built and held every widget Bind asked for.
  bool IsBound() const { return bound_; }
  // What the layout lacked: one message per missing or mistyped path (all of them).
  const std::vector<std::string>& bindErrors() const { return bindErrors_; }

  // Opens and closes the screen. A screen that takes data opens through its own operation
  // (SetupEvent, SetupData...), which ends by calling OnOpen.
  // - OnOpen shows the object (its animator then plays the entry state); a close still under
  //   way is dropped, and a screen that was still up plays its entry state again.
  // - OnClose plays `hideState` (or sets `hideTrigger`) on the root's animator and hides the
  //   object `hideSeconds` later (real time), then runs OnClosed. Without an animator to play
  //   the screen hides, and OnClosed runs, at once. Closing a hidden screen does nothing.
  virtual void OnOpen();
  virtual void OnClose();
  // Shown and not closing.
  bool IsOpen() const;
  bool IsClosing() const;

  // Whether the screen is up as soon as it is loaded; popups and dialogs wait to be opened.
  virtual bool OpenWhenLoaded() const { return true; }

 protected:
  // Binds members to widgets and methods to buttons (ScreenBinder). It runs once, before the
  // controller wakes, and only when the layout was built; it may also set the view's first
  // state, but must not reach for the rest of the game (the screen check runs it alone).
  virtual void Bind(ScreenBinder& bind) = 0;

  // Makes a tap on a bound button run its action. The default uses the object's pointer
  // callbacks; screens with their own button component put it here.
  virtual void ConnectButton(GameObject& button, std::function<void()> action);

  // What follows a close, once the object is hidden (credits, the next popup, badges).
  virtual void OnClosed() {}

  // How the screen hides: the state its animator plays (or the trigger it sets), then the
  // wait (real time) before its object is deactivated. Most screens keep these; some have
  // their own.
  std::string hideState = "PopdownSystems";
  std::string hideTrigger;
  double hideSeconds = 0.333;

 private:
  friend class Screens;
  friend class ScreenBinder;

  // Runs Bind against the layout this object was built from.
  void BindLayout(const std::string& layoutName);
  void MarkUnbound(const std::string& layoutName);

  void FinishClose();

  std::string layoutName_;
  bool bound_ = false;
  DelayedCallHandle hiding_;
  std::vector<std::string> bindErrors_;
};
