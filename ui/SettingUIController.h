#pragma once
// The settings popup: sound effects and music on and off, the blood display cycling through
// red, white and none, and the application's version. The choices go into the player
// record's SettingData and are saved with its next save; the store applies them at load.
#include <array>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/render/Sprite.h"
#include "ui/GameScreen.h"

class Animator;
class Text;
class UIButton;

class SettingUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "settings";
  static constexpr int kBloodTypes = 3;

  Ref<Animator> Anim;
  Ref<UIButton> BtnBlood, BtnSound, BtnBGM, BtnClose;
  std::array<std::shared_ptr<Sprite>, kBloodTypes> BloodSprite;
  std::array<std::string, kBloodTypes> BloodStr{"Red Blood", "White Blood", "No Blood"};
  Ref<Text> TxtVer;

  void OnOpen() override;
  void OnBtnBloodClick();
  void OnBtnSoundClick();
  void OnBtnBGMClick();
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnBlood), v(BtnSound), v(BtnBGM), v(BtnClose), v(TxtVer);
  }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  void ShowBlood(int type);
};
