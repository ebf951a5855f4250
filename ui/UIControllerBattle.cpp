// The screen hub's way into a battle and its battle display: stamina, the transition (the
// cloud, the menu going away, the camera widening from 10 to 24 units), the stage track, the
// HP bar, the boss warning, the star counters and the count-up of a cleared stage's coins.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "data/Constants.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/MatchWidth.h"
#include "services/SoundController.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "ui/HeroDisplay.h"
#include "ui/TutorialController.h"
#include "ui/UIController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "ui/battle/GachaponController.h"
#include "ui/battle/IngameSkillInventory.h"
#include "ui/battle/SlotMachineUIController.h"
#include "ui/battle/StageCheckpoint.h"
#include "ui/battle/StarIngameItem.h"
#include "ui/store/BuyStaminaUIController.h"

namespace {
// ITransition waits this long after starting the menu's animation before it switches the menu off.
constexpr double kMenuPopdownSeconds = 0.417;
constexpr double kCloudSeconds = 1.5;
// The camera covers 5 / 2.35, about 2.13 units a second, on its way to the centre.
constexpr float kCameraSpeedDivisor = 2.35f;
constexpr float kBattleMusicVolume = 0.7f;
// Frame and fill heights apply to a hero whose maximum equals BASE_HP; SetHPProgress scales both
// with the maximum.
constexpr float kHpFrameHeight = 188;
constexpr float kHpFillHeight = 184;
// What the battle display keeps above the HP bar at the left edge: the level, the gear
// gauges and the shot-chance badges, and the bar's own bottom margin.
constexpr float kHpBarRoomAbove = 440;
constexpr float kShadowAlpha = 0.3f;
// Alpha gained per second: from 0 to 0.3 the shadow takes about 0.375 seconds.
constexpr float kShadowRise = 0.8f;
constexpr double kWarningSeconds = 2.0;

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

void ShowMarker(StageCheckpoint* marker, bool shown) {
  if (marker != nullptr) marker->gameObject()->SetActive(shown);
}
}  // namespace

// ---------------------------------------------------------------- the way in

bool UIController::OnPlayAtCheckpoint(int checkpoint, bool continuee, const IngameData& data) {
  DataManager* store = DataManager::Instance();
  // Both refusals, too little stamina and no battle driver, come before the deduction, so a call
  // that returns false costs nothing.
  if (store->Stamina() < kStaminaPerBattle) {
    if (::BuyStaminaUIController* window = BuyStaminaUIController.Get())
      window->OnOpen();
    else
      Log::Warning("No stamina dialog in this scene (stamina " + std::to_string(store->Stamina()) + ")");
    return false;
  }
  if (GameplayController::Existing() == nullptr) {
    Log::Warning("No battle can be entered: the scene has no battle driver");
    return false;
  }
  store->Stamina(store->Stamina() - kStaminaPerBattle);
  // The flag covers the delay and the whole transition; ITransition clears it just before the
  // battle starts.
  enteringBattle_ = true;
  // The call runs later, when the hub may be gone, so it holds a Ref and tests it. The battle data
  // is captured as a copy, because the caller's object need not live that long.
  const Ref<UIController> self(this);
  DelayedCalls::After(this, kEntryDelaySeconds, [self, checkpoint, continuee, data] {
    if (UIController* hub = self.Get()) hub->StartRoutine(hub->ITransition(checkpoint, continuee, data));
  });
  return true;
}

// The data is taken by value because the routine goes on after its caller has returned; a
// reference could dangle across the waits.
Routine UIController::ITransition(int checkpoint, bool continuee, IngameData data) {
  if (::CanvasScaler* scaler = CanvasScaler.Get()) scaler->matchWidthOrHeight = 0;
  if (Animator* cloud = CloudAnim.Get()) {
    cloud->gameObject()->SetActive(true);
    cloud->Play("animation");
    const Ref<Animator> shown(cloud);
    // The cloud is switched off by a separate delayed call, so it runs alongside the menu and
    // camera steps without holding them up.
    DelayedCalls::After(this, kCloudSeconds, [shown] {
      if (Animator* c = shown.Get()) c->gameObject()->SetActive(false);
    });
  }
  if (Animator* menu = AnimMainMenu.Get()) menu->Play("MainMenuPopdown");
  co_await WaitSeconds(kMenuPopdownSeconds);

  if (GameObject* menu = MainMenuUI.Get()) menu->SetActive(false);
  const Vec2 goal{0, 0};
  ::MatchWidth* width = MatchWidth.Get();
  ::Camera* camera = Camera.Get();
  // The view widens by cameraScaleSpeed units a second. Without a MatchWidth, or with the width
  // already reached, the loop is skipped and the battle starts without this wait.
  while (width != nullptr && width->sceneWidth < kBattleWidth) {
    const float dt = Time::deltaTime();
    width->sceneWidth += dt * cameraScaleSpeed;
    if (camera != nullptr) {
      Transform* t = camera->transform();
      const Vec2 at = t->position();
      const Vec2 to = goal - at;
      const float distance = to.Magnitude();
      const float step = dt * 5 / kCameraSpeedDivisor;
      // Within one step of the goal the camera snaps to it, which prevents overshoot and a
      // division by zero. Otherwise it moves by the step's share of the distance: at 0.02 seconds
      // a frame the step is about 0.043, so from 1 unit away it covers 4.3 percent.
      t->SetPosition(distance <= step || distance <= 0 ? goal : at + to * (step / distance));
    }
    co_await NextFrame();
  }
  // The last frame can overshoot the width, and the camera may still be short of its goal when the
  // loop ends. Both are set to their exact final values.
  if (width != nullptr) width->sceneWidth = kBattleWidth;
  if (camera != nullptr) camera->transform()->SetPosition(goal);

  if (Transform* hero = PlayerTransform.Get()) {
    if (auto* look = hero->gameObject()->GetComponent<HeroDisplay>()) look->PlayBattleIdle();
  }
  // Cleared before OnStart, so whatever the battle's start triggers sees the entry as finished.
  enteringBattle_ = false;
  if (GameplayController* battle = GameplayController::Existing()) battle->OnStart(checkpoint, continuee, data);
  ShowCurrencyBar(false);
  GamePlayResource::Instance()->Canvas = gameObject();
  if (SoundController* sound = SoundController::Existing()) sound->BGM.SetVolume(kBattleMusicVolume);
}

// ---------------------------------------------------------------- the stage track

void UIController::UpdateStageCheckpoint(const StageTrackView& view) {
  int stageCount = 1;
  for (int i = 0; i < kStageMarkers && i < static_cast<int>(ListStageOnCheckPoint.size()); ++i) {
    StageCheckpoint* marker = ListStageOnCheckPoint[i].Get();
    const StageTrackMarker& shown = view.markers[static_cast<size_t>(i)];
    ShowMarker(marker, shown.shown);
    if (marker == nullptr || !shown.shown) continue;
    marker->SetText(std::to_string(shown.number));
    marker->Setup(shown.state);
    // The last stage is shown by the end marker, so a visible ordinary marker i implies at least i
    // + 2 stages. Markers 0 and 1 visible give 3. The end marker itself must not raise the count.
    if (i < kStageMarkers - 1) stageCount = std::max(stageCount, i + 2);
  }
  // The fill is optional: without one the bar keeps its present fill, and the markers are spaced
  // as for a single stage.
  if (view.fill) {
    if (Image* fill = PrgStageCheckpoint.Get()) fill->SetFillAmount(*view.fill);
  }
  PlaceStageMarkers(view.fill ? stageCount : 1);
  SetText(TxtStage, view.stageText);
}

void UIController::ShowLastStageCheckpoint(int look) {
  // A look outside 0 to 2 hides all three end markers.
  for (int i = 0; i < 3; ++i) ShowMarker(LastStageCheckpoint[i].Get(), i == look);
  // The chosen end marker takes the last place in the list, so UpdateStageCheckpoint numbers and
  // sets it up like the rest. Call this before that update, or the update still works on the
  // previous marker.
  if (look >= 0 && look < 3 && ListStageOnCheckPoint.size() == kStageMarkers)
    ListStageOnCheckPoint[kStageMarkers - 1] = LastStageCheckpoint[look];
}

void UIController::PlaceStageMarkers(int stageCount) {
  const RectTransform* track = trackMarkers_.Get();
  if (track == nullptr) return;
  const float width = track->rect().width;
  // Marker i of the stages before the last sits at i / (n - 1), so the fill s / (n - 1)
  // reaches the marker of the stage being played; the end marker closes the track.
  const int spans = std::max(1, stageCount - 1);
  for (int i = 0; i < kStageMarkers - 1 && i < static_cast<int>(ListStageOnCheckPoint.size()); ++i) {
    if (StageCheckpoint* m = ListStageOnCheckPoint[i].Get()) {
      auto* rt = static_cast<RectTransform*>(m->transform());
      // Only the horizontal place is computed; the marker keeps its own height.
      rt->SetAnchoredPosition({width * static_cast<float>(i) / static_cast<float>(spans), rt->anchoredPosition().y});
    }
  }
}

// ---------------------------------------------------------------- hit points

void UIController::SetHPProgress() {
  // With no hero in the scene the bar shows full base hit points.
  if (const PlayerController* hero = PlayerController::Existing())
    SetHPProgress(hero->hp, hero->maxhp);
  else
    SetHPProgress(Constants::BASE_HP, Constants::BASE_HP);
}

void UIController::SetHPProgress(int hp, int maxhp) {
  // The bar's length stands for the maximum, and the fill for the share left of it. With a maximum
  // of twice BASE_HP and half of it left, the frame is 376 high and the fill 184.
  const float scale = static_cast<float>(maxhp) / static_cast<float>(Constants::BASE_HP);
  // A maximum of zero gives an empty bar instead of a division by zero.
  const float part = maxhp > 0 ? static_cast<float>(hp) / static_cast<float>(maxhp) : 0.0f;
  Image* frame = prgHPBar.Get();
  if (frame != nullptr) frame->rectTransform()->SetHeight(std::max(0.0f, kHpFrameHeight * scale));
  if (Image* fill = prgHP.Get()) fill->rectTransform()->SetHeight(std::max(0.0f, kHpFillHeight * scale * part));
  // A hero of very many hit points would take the bar off the top of a short screen: the
  // bar's holder then shrinks to the room left under the badges at the top left.
  if (frame == nullptr) return;
  auto* canvas = dynamic_cast<RectTransform*>(transform());
  Transform* holder = frame->transform()->parent();
  if (canvas == nullptr || holder == nullptr) return;
  const float room = canvas->rect().height - kHpBarRoomAbove;
  // This is the bar's top edge, measured from its anchor, and it must use the height set above.
  const float needed = frame->rectTransform()->anchoredPosition().y + frame->rectTransform()->rect().height;
  // With room for 600 and a need of 800 the holder shrinks to 0.75. A bar that fits gets 1, which
  // also undoes an earlier shrink. Without positive room the scale stays 1, since a zero or
  // negative one would collapse or flip the bar.
  const float fit = needed > room && room > 0 ? room / needed : 1.0f;
  holder->SetLocalScale({fit, fit});
}

// ---------------------------------------------------------------- the boss warning

void UIController::OnShowWarning(bool withShieldBar) {
  SetText(TxtStage, "BOSS");
  if (GameObject* bar = ShieldBossProgress.Get()) bar->SetActive(withShieldBar);
  // The shield's fill is reset even when its bar is hidden, so it starts full if the bar is shown
  // later.
  if (Image* fill = prgShieldBoss.Get()) fill->SetFillAmount(1);
  if (Image* fill = prgStage.Get()) fill->SetFillAmount(1);
  // The shadow object is made active first; IShowWarning then fades it in from full transparency.
  if (Image* shadow = Shadow.Get()) shadow->gameObject()->SetActive(true);
  if (Animator* warning = WarningAnim.Get()) {
    warning->gameObject()->SetActive(true);
    warning->Play("animation");
  }
  StartRoutine(IShowWarning());
}

void UIController::SetShieldBossFill(float fill) {
  if (Image* bar = prgShieldBoss.Get()) bar->SetFillAmount(fill);
}

void UIController::HideShieldBoss() {
  if (GameObject* bar = ShieldBossProgress.Get()) bar->SetActive(false);
}

void UIController::ClearBossWarning() {
  HideShieldBoss();
  // IShowWarning leaves the shadow on after its fade, so it has to be taken off here.
  if (Image* shadow = Shadow.Get()) shadow->gameObject()->SetActive(false);
  if (Animator* warning = WarningAnim.Get()) warning->gameObject()->SetActive(false);
}

Routine UIController::IShowWarning() {
  if (Image* shadow = Shadow.Get()) shadow->color = Color{0, 0, 0, 0};
  // The image is looked up again each frame, so a shadow destroyed during the fade ends the loop
  // instead of being written to.
  while (Image* shadow = Shadow.Get()) {
    if (shadow->color.a >= kShadowAlpha) break;
    shadow->color.a += Time::deltaTime() * kShadowRise;
    co_await NextFrame();
  }
  // The overlay stays; the warning goes.
  const Ref<Animator> warning(WarningAnim);
  // The two seconds begin after the fade, so the warning stays up for about 2.4 seconds in total.
  // Without a shadow there is no fade, only the two seconds.
  DelayedCalls::After(this, kWarningSeconds, [warning] {
    if (Animator* w = warning.Get()) w->gameObject()->SetActive(false);
  });
}

// ---------------------------------------------------------------- tutorials and stars

void UIController::ShowTutManaSkill() {
  ::TutorialController* tutorial = TutorialController.Get();
  if (tutorial == nullptr) return;
  // Both steps light the first in-battle skill slot, wherever the display put it at this
  // screen's aspect: its centre in the tutorial's own space.
  Vec2 at{0, 0};
  const GameObject* zone = ManaSkillZone.Get();
  const auto* parent = tutorial->RtMask ? dynamic_cast<const RectTransform*>(tutorial->RtMask->parent()) : nullptr;
  // If the zone, a slot in it or the mask's parent is missing, the tutorial still runs, with its
  // hole at the origin of its space.
  if (zone != nullptr && zone->transform()->childCount() > 0 && parent != nullptr) {
    if (const auto* slot = dynamic_cast<const RectTransform*>(zone->transform()->GetChild(0)))
      at = parent->InverseTransformPoint(slot->WorldCenter());
  }
  tutorial->SetupData({TutorialItem(kTutManaSkillHole, kTutManaSkillHole, at.x, at.y, "Mana to active skill for a time"),
                       TutorialItem(kTutManaSkillHole, kTutManaSkillHole, at.x, at.y,
                                    "Kill enemy or find in shop to get more mana skill")});
}

void UIController::SetupData(int item, StarConditionType type, int qtymax) {
  // An index beyond the scene's star items is ignored.
  if (item < 0 || item >= static_cast<int>(StarIngameItems.size())) return;
  if (StarIngameItem* star = StarIngameItems[item].Get()) star->SetupData(type, qtymax);
}

void UIController::ShowStarIcon(StarConditionType type) {
  const auto index = static_cast<size_t>(type);
  // The condition's enum value is the index into StarIcons, so the sprites must be listed in the
  // enum's order.
  if (Image* icon = StarIcon.Get(); icon != nullptr && index < StarIcons.size()) icon->SetSprite(StarIcons[index]);
}

void UIController::AddQty(int qty) {
  for (const Ref<StarIngameItem>& star : StarIngameItems)
    if (StarIngameItem* s = star.Get()) s->AddQty(qty);
}

void UIController::PauseResumeStarIngame(bool pause) {
  for (const Ref<StarIngameItem>& star : StarIngameItems)
    if (StarIngameItem* s = star.Get()) s->PauseResume(pause);
}

// ---------------------------------------------------------------- the cleared stage's coins

void UIController::IncreaseInGameGold(int qty) { StartRoutine(IIncreaseInGameGold(qty)); }

Routine UIController::IIncreaseInGameGold(int qty) {
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("coins_complete");
  DataManager* store = DataManager::Instance();
  // A real-number step, so a stage of fewer than 50 coins counts up too.
  const float step = static_cast<float>(qty) / 50.0f;
  float count = 0;
  while (count < static_cast<float>(qty)) {
    count += step;
    // The amount is capped because the last step may pass it. The stored total is added only for
    // display and is not yet changed.
    const int shown = static_cast<int>(std::min(count, static_cast<float>(qty))) + store->InGameGold();
    SetText(TxtGold, Constants::FormatNum(shown));
    co_await NextFrame();
  }
  // The coins are credited here in one go, after the loop. Crediting them earlier would count them
  // twice in the numbers shown above.
  store->InGameGold(store->InGameGold() + qty);
  SetText(TxtGold, Constants::FormatNum(store->InGameGold()));
  // The final total stays on screen for a frame before the next screen opens.
  co_await NextFrame();
  AfterCountUp();
}

void UIController::AfterCountUp() {
  GameplayController* battle = GameplayController::Existing();
  if (battle == nullptr) return;
  // In a checkpoint of 5 stages, stages 1 to 3 lead to the slot machine, stage 4 to the wheel and
  // stage 5 to the result panel. With 2 stages, stage 1 leads to the slot machine, as the wheel
  // needs at least 3.
  if (battle->currentStage == battle->maxStage) {
    if (::GameOverUIController* result = GameOverUIController.Get()) {
      result->SetupEvent(false);
      return;
    }
    // A scene without the result panel must not leave the battle hanging.
    Log::Warning("No result panel in this scene; the won checkpoint goes on to the menu");
    battle->OnNextCheckPoint();
    return;
  }
  // Before the last stage of a checkpoint of three or more, the reward wheel; between the
  // others the slot machine. Closing either starts the next stage.
  if (::GachaponController* wheel = GachaponController.Get();
      wheel != nullptr && battle->maxStage >= 3 && battle->currentStage == battle->maxStage - 1) {
    wheel->OnOpen();
    return;
  }
  // A scene without the wheel falls through to here.
  if (::SlotMachineUIController* machine = SlotMachineUIController.Get()) {
    machine->OnOpen();
    return;
  }
  // With no reward screen to close, nothing else would start the next stage, so it is started
  // directly.
  battle->OnStartStage();
}

// ---------------------------------------------------------------- the battle's ads and pause

void UIController::ShowBanner() { DataManager::Instance()->ShowBanner(); }

void UIController::HideBanner() {
  if (AdsManager* ads = AdsManager::Existing()) ads->HideBanner();
}

void UIController::ShowInterstitial() { DataManager::Instance()->ShowInterstitial(); }

bool UIController::CanPause() const {
  const GameplayController* battle = GameplayController::Existing();
  const PlayerController* hero = PlayerController::Existing();
  // A missing hero does not forbid pausing; a dead one does.
  if (battle == nullptr || !battle->isIngame || (hero != nullptr && hero->dead)) return false;
  // A screen the scene lacks counts as not shown, so it cannot block the pause.
  const auto shown = [](const auto& screen) { return screen && screen->gameObject()->activeSelf(); };
  return !shown(ReviveUIController) && !shown(GameOverUIController) && !shown(PauseUIController);
}

// ---------------------------------------------------------------- the display's own parts

void UIController::ShowInGameUI() {
  if (GameObject* ui = InGameUI.Get()) ui->SetActive(true);
}

void UIController::ShowManaSkillZone() {
  if (GameObject* zone = ManaSkillZone.Get()) zone->SetActive(true);
}

void UIController::SetupIngameSkillInventory(int slot, ManaSkillType type, bool isShow, bool showeffect, bool usenow) {
  // A slot number outside the scene's inventories is ignored.
  if (slot < 0 || slot >= static_cast<int>(IngameSkillInventories.size())) return;
  if (IngameSkillInventory* inventory = IngameSkillInventories[static_cast<size_t>(slot)].Get())
    inventory->SetupData(type, isShow, showeffect, usenow);
}

void UIController::PlayChanceParticle(ProjectileEffectType effect) {
  // The order must follow ProjectileEffectType from Freeze on, since the effect's value picks the
  // entry.
  const Ref<GameObject>* bursts[] = {&PtsFreeze, &PtsFire, &PtsLightning, &PtsBounce, &PtsDouble, &PtsMulti};
  const int index = static_cast<int>(effect) - 1;  // effects count from Freeze = 1
  // None gives -1 and plays nothing, as does a value past the sixth entry.
  if (index < 0 || index >= 6) return;
  if (GameObject* burst = bursts[index]->Get()) {
    // Shown again, its animator plays the burst from the start.
    burst->SetActive(false);
    burst->SetActive(true);
  }
}

float UIController::GaugeFill(Gauge gauge) {
  // Whatever is neither Shield nor Armor reads the helmet's bar.
  const Ref<Image>& bar = gauge == Gauge::Shield ? PrgShield : gauge == Gauge::Armor ? PrgArmor : PrgHelmet;
  const Image* image = bar.Get();
  // A missing bar reads as full.
  return image != nullptr ? image->fillAmount() : 1.f;
}

void UIController::SetBonusGaugeFill(Gauge gauge, float fill) { SetGaugeFill(gauge, fill); }

void UIController::SetTxtGold(const std::string& text) { SetText(TxtGold, text); }

void UIController::SetStageFill(float fill) {
  if (Image* image = prgStage.Get()) image->SetFillAmount(fill);
}

void UIController::SetGaugeFill(Gauge gauge, float fill) {
  // The choice must match the one in GaugeFill, or a fill written for one gauge would be read back
  // from another.
  const Ref<Image>& bar = gauge == Gauge::Shield ? PrgShield : gauge == Gauge::Armor ? PrgArmor : PrgHelmet;
  if (Image* image = bar.Get()) image->SetFillAmount(fill);
}

void UIController::SetSkillChance(ProjectileEffectType effect, bool shown, const std::string& text) {
  // Each row pairs an icon with its label, and the rows must keep the enum's order; a swapped row
  // would show one effect's chance under another's icon.
  const std::pair<Ref<GameObject>*, Ref<Text>*> icons[] = {
      {&SkillFreezeGO, &TxtSkillFreezeChance}, {&SkillFireGO, &TxtSkillFireChance},
      {&SkillLightningGO, &TxtSkillLightningChance}, {&SkillBounceGO, &TxtSkillBounceChance},
      {&SkillDoubleGO, &TxtSkillDoubleChance}, {&SkillMultiGO, &TxtSkillMultiChance}};
  // Effects count from Freeze = 1; None has no icon.
  const int index = static_cast<int>(effect) - static_cast<int>(ProjectileEffectType::Freeze);
  if (index < 0 || index >= static_cast<int>(std::size(icons))) return;
  // Icon and label are handled separately: the text is written even when the icon is being hidden,
  // and either may be missing.
  if (GameObject* icon = icons[index].first->Get()) icon->SetActive(shown);
  if (Text* label = icons[index].second->Get()) label->SetText(text);
}
