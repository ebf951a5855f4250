// The screen hub's way into a battle and its battle display: stamina, the transition (the
// cloud, the menu going away, the camera widening from 10 to 24 units), the stage track, the
// HP bar, the boss warning, the star counters and the count-up of a cleared stage's coins.
#include <algorithm>
#include <cmath>
#include <string>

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
#include "state/DataManager.h"
#include "ui/BattleEntry.h"
#include "ui/UIController.h"
#include "ui/battle/StageCheckpoint.h"
#include "ui/battle/StarIngameItem.h"

namespace {
constexpr double kMenuPopdownSeconds = 0.417;
constexpr double kCloudSeconds = 1.5;
constexpr float kCameraSpeedDivisor = 2.35f;
constexpr float kBattleMusicVolume = 0.7f;
constexpr float kHpFrameHeight = 188;
constexpr float kHpFillHeight = 184;
constexpr float kShadowAlpha = 0.3f;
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
  if (store->Stamina() < kStaminaPerBattle) {
    if (StaminaWindow* window = staminaWindow_.Get())
      window->OnOpen();
    else
      Log::Debug("Stamina window: not in this build yet (stamina " + std::to_string(store->Stamina()) + ")");
    return false;
  }
  if (SceneSeam<BattleEntry>().Get() == nullptr) {
    Log::Warning("No battle can be entered: the scene has no battle driver");
    return false;
  }
  if (enteringBattle_) return false;
  store->Stamina(store->Stamina() - kStaminaPerBattle);
  enteringBattle_ = true;
  const Ref<UIController> self(this);
  DelayedCalls::After(this, kEntryDelaySeconds, [self, checkpoint, continuee, data] {
    if (UIController* hub = self.Get()) hub->StartRoutine(hub->ITransition(checkpoint, continuee, data));
  });
  return true;
}

Routine UIController::ITransition(int checkpoint, bool continuee, IngameData data) {
  if (::CanvasScaler* scaler = CanvasScaler.Get()) scaler->matchWidthOrHeight = 0;
  if (Animator* cloud = CloudAnim.Get()) {
    cloud->gameObject()->SetActive(true);
    cloud->Play("animation");
    const Ref<Animator> shown(cloud);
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
  while (width != nullptr && width->sceneWidth < kBattleWidth) {
    const float dt = Time::deltaTime();
    width->sceneWidth += dt * cameraScaleSpeed;
    if (camera != nullptr) {
      Transform* t = camera->transform();
      const Vec2 at = t->position();
      const Vec2 to = goal - at;
      const float distance = to.Magnitude();
      const float step = dt * 5 / kCameraSpeedDivisor;
      t->SetPosition(distance <= step || distance <= 0 ? goal : at + to * (step / distance));
    }
    co_await NextFrame();
  }
  if (width != nullptr) width->sceneWidth = kBattleWidth;
  if (camera != nullptr) camera->transform()->SetPosition(goal);

  if (BattleEntry* battle = SceneSeam<BattleEntry>().Get()) battle->EnterBattle(checkpoint, continuee, data);
  ShowCurrencyBar(false);
  GamePlayResource::Instance()->Canvas = gameObject();
  if (SoundController* sound = SoundController::Existing()) sound->BGM.SetVolume(kBattleMusicVolume);
}

// ---------------------------------------------------------------- the stage track

void UIController::UpdateStageCheckpoint(int first, int stageCount, int stage) {
  const auto marker = [this](int i) -> StageCheckpoint* {
    return i >= 0 && i < static_cast<int>(ListStageOnCheckPoint.size()) ? ListStageOnCheckPoint[i].Get() : nullptr;
  };
  constexpr int kEnd = kStageMarkers - 1;
  for (int i = 0; i < kStageMarkers; ++i) ShowMarker(marker(i), false);
  ShowMarker(marker(0), true);
  ShowMarker(marker(kEnd), true);
  const auto set = [](StageCheckpoint* m, int number, StageCheckpointState state) {
    if (m == nullptr) return;
    m->SetText(std::to_string(number));
    m->Setup(state);
  };
  if (stageCount <= 1) {
    // One stage: the track runs from the stage before to this one.
    set(marker(0), first, StageCheckpointState::Off);
    set(marker(kEnd), first + 1, StageCheckpointState::Now);
  } else {
    // Markers 1 to n - 2 are the inner stages; a checkpoint longer than the track shows the
    // first of them.
    const int inner = std::min(stageCount - 2, kEnd - 1);
    for (int i = 1; i <= inner; ++i) ShowMarker(marker(i), true);
    for (int i = 0; i <= inner; ++i) {
      const StageCheckpointState state = i < stage    ? StageCheckpointState::On
                                         : i == stage ? StageCheckpointState::Now
                                                      : StageCheckpointState::Off;
      set(marker(i), first + 1 + i, state);
    }
    set(marker(kEnd), first + stageCount,
        stage == stageCount - 1 ? StageCheckpointState::Now : StageCheckpointState::Off);
    if (Image* fill = PrgStageCheckpoint.Get())
      fill->SetFillAmount(static_cast<float>(stage) / static_cast<float>(stageCount - 1));
  }
  PlaceStageMarkers(stageCount);
  SetText(TxtStage, "Stage " + std::to_string(first + 1 + stage));
}

void UIController::ShowLastStageCheckpoint(int look) {
  for (int i = 0; i < 3; ++i) ShowMarker(LastStageCheckpoint[i].Get(), i == look);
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
      rt->SetAnchoredPosition({width * static_cast<float>(i) / static_cast<float>(spans), rt->anchoredPosition().y});
    }
  }
}

// ---------------------------------------------------------------- hit points

void UIController::SetHPProgress() { SetHPProgress(Constants::BASE_HP, Constants::BASE_HP); }

void UIController::SetHPProgress(int hp, int maxhp) {
  const float scale = static_cast<float>(maxhp) / static_cast<float>(Constants::BASE_HP);
  const float part = maxhp > 0 ? static_cast<float>(hp) / static_cast<float>(maxhp) : 0.0f;
  if (Image* frame = prgHPBar.Get()) frame->rectTransform()->SetHeight(std::max(0.0f, kHpFrameHeight * scale));
  if (Image* fill = prgHP.Get()) fill->rectTransform()->SetHeight(std::max(0.0f, kHpFillHeight * scale * part));
}

// ---------------------------------------------------------------- the boss warning

void UIController::OnShowWarning() {
  SetText(TxtStage, "BOSS");
  if (GameObject* bar = ShieldBossProgress.Get()) bar->SetActive(true);
  if (Image* fill = prgShieldBoss.Get()) fill->SetFillAmount(1);
  if (Image* fill = prgStage.Get()) fill->SetFillAmount(1);
  if (Image* shadow = Shadow.Get()) shadow->gameObject()->SetActive(true);
  if (Animator* warning = WarningAnim.Get()) {
    warning->gameObject()->SetActive(true);
    warning->Play("animation");
  }
  StartRoutine(IShowWarning());
}

Routine UIController::IShowWarning() {
  if (Image* shadow = Shadow.Get()) shadow->color = Color{0, 0, 0, 0};
  while (Image* shadow = Shadow.Get()) {
    if (shadow->color.a >= kShadowAlpha) break;
    shadow->color.a += Time::deltaTime() * kShadowRise;
    co_await NextFrame();
  }
  // The overlay stays; the warning goes.
  const Ref<Animator> warning(WarningAnim);
  DelayedCalls::After(this, kWarningSeconds, [warning] {
    if (Animator* w = warning.Get()) w->gameObject()->SetActive(false);
  });
}

// ---------------------------------------------------------------- tutorials and stars

void UIController::ShowTutManaSkill() {
  // Two spotlight steps at (855, 177), 170 x 170, for the spotlight tutorial.
  Log::Debug(
      "Spotlight tutorial: not in this build yet (\"Mana to active skill for a time\", \"Kill enemy or find in shop "
      "to get more mana skill\")");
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
    const int shown = static_cast<int>(std::min(count, static_cast<float>(qty))) + store->InGameGold();
    SetText(TxtGold, Constants::FormatNum(shown));
    co_await NextFrame();
  }
  store->InGameGold(store->InGameGold() + qty);
  SetText(TxtGold, Constants::FormatNum(store->InGameGold()));
  co_await NextFrame();
  Log::Debug("The winning result and the slot machine come with their own builds");
}
