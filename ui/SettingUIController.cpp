/*
 * Shows the player's sound, music and blood settings and changes them on a tap. OnOpen reads them
 * from the DataManager each time the popup opens. Each click handler writes the new value there
 * first and then redraws its button from it; the sound and music handlers also tell the
 * SoundController. Without a DataManager the buttons do nothing.
 */
#include "ui/SettingUIController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/sys/Application.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"

namespace {
// A stored type outside 0..2 shows (and cycles on from) red.
int BloodIndex(int type) { return type >= 0 && type < SettingUIController::kBloodTypes ? type : 0; }

void ShowOnOff(const Ref<UIButton>& button, bool on) {
  if (UIButton* b = button.Get()) on ? b->OnEnableButton() : b->OnDisableButton();
}
}  // namespace

void SettingUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &SettingUIController::OnClose);
  bind.Button("Window/Sound/BtnSound", &SettingUIController::OnBtnSoundClick);
  bind.Button("Window/Music/BtnBGM", &SettingUIController::OnBtnBGMClick);
  bind.Button("Window/Blood/BtnBlood", &SettingUIController::OnBtnBloodClick);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window/Sound/BtnSound", BtnSound);
  bind.Widget("Window/Music/BtnBGM", BtnBGM);
  bind.Widget("Window/Blood/BtnBlood", BtnBlood);
  bind.Widget("Window/TxtVer", TxtVer);
  // The switches' looks: the icon and label of each state; the blood button's icon and
  // label show the blood type instead.
  const auto icons = [](const Ref<UIButton>& button, const char* on, const char* off) {
    UIButton* b = button.Get();
    if (b == nullptr) return;
    if (Transform* icon = b->transform()->Find("Icon")) b->ImgIcon = icon->gameObject()->GetComponent<Image>();
    if (Transform* label = b->transform()->Find("Text")) b->TxtOnOff = label->gameObject()->GetComponent<Text>();
    if (on == nullptr) return;
    b->IconOn = Sprite::LoadAsset(std::string("sprites/icons/") + on + ".svg");
    b->IconOff = Sprite::LoadAsset(std::string("sprites/icons/") + off + ".svg");
    b->TextOn = "ON";
    b->TextOff = "OFF";
    b->DisableColorLabel = Color::White();
  };
  // Must follow the Widget calls above, because the lambda returns early on a button that is not
  // bound yet.
  icons(BtnSound, "sound_on", "sound_off");
  icons(BtnBGM, "music_on", "music_off");
  icons(BtnBlood, nullptr, nullptr);
  // Indexed by blood type, in the same order as BloodStr: red, white, none.
  BloodSprite = {Sprite::LoadAsset("sprites/icons/blood_red.svg"), Sprite::LoadAsset("sprites/icons/blood_white.svg"),
                 Sprite::LoadAsset("sprites/icons/blood_none.svg")};
}

void SettingUIController::OnOpen() {
  GameScreen::OnOpen();
  // Set before the store is looked up, so the version shows even without one.
  if (Text* t = TxtVer.Get()) t->SetText("Ver " + Application::version());
  const DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  ShowOnOff(BtnBGM, store->SettingData.BGM);
  ShowOnOff(BtnSound, store->SettingData.Sound);
  ShowBlood(store->SettingData.BloodType);
}

// Cycles 0, 1, 2 and back to 0. A stored 7 counts as 0, so the tap saves 1 and reports the change
// to white.
void SettingUIController::OnBtnBloodClick() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  const int was = BloodIndex(store->SettingData.BloodType);
  const int now = was == 2 ? 0 : was + 1;
  store->SettingData.BloodType = now;
  ShowBlood(now);
  // The quest is chosen by the type being left: leaving 0 means white was just picked, leaving 1
  // means none was. Going back to red reports nothing.
  if (was == 0) store->CheckQuestAndIncrease("CHANGE_BLOOD_WHITE", 1);
  if (was == 1) store->CheckQuestAndIncrease("CHANGE_BLOOD_NO", 1);
}

void SettingUIController::OnBtnSoundClick() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  store->SettingData.Sound = !store->SettingData.Sound;
  ShowOnOff(BtnSound, store->SettingData.Sound);
  // The setting says on while the controller asks for mute, hence the negation: Sound true gives
  // MuteSound(false). With no controller the choice is still stored.
  if (SoundController* sounds = SoundController::Existing()) sounds->MuteSound(!store->SettingData.Sound);
}

void SettingUIController::OnBtnBGMClick() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  store->SettingData.BGM = !store->SettingData.BGM;
  ShowOnOff(BtnBGM, store->SettingData.BGM);
  if (SoundController* sounds = SoundController::Existing()) sounds->MuteBGM(!store->SettingData.BGM);
}

// Changes the display only; an out-of-range stored type is shown as red but stays in the record
// until the next tap.
void SettingUIController::ShowBlood(int type) {
  UIButton* button = BtnBlood.Get();
  if (button == nullptr) return;
  const auto index = static_cast<size_t>(BloodIndex(type));
  // If a sprite did not load, the previous icon stays while the label still changes.
  if (Image* icon = button->ImgIcon.Get(); icon != nullptr && BloodSprite[index]) icon->SetSprite(BloodSprite[index]);
  if (Text* label = button->TxtOnOff.Get()) label->SetText(BloodStr[index]);
}
