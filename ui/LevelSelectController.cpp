/*
 * Drives the chapter carousel: cards fade and shrink with distance from the centre, a released
 * drag snaps to the nearest one, and the texts and buttons around it follow the chosen chapter.
 * Bind builds the card list, Awake connects the scroll and drag callbacks, and the start routine
 * centres the first card after a frame. From then on scrolling restyles the cards, while the end
 * of a drag sets curIndex, starts the glide and runs CheckReward, which reads the store and
 * updates the hub's widgets. The snap, the selected card's look and CheckReward all share
 * curIndex.
 */
#include "ui/LevelSelectController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerCallbacks.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "ui/CampaignUIController.h"
#include "ui/ChapterItem.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

namespace {
constexpr const char* kCards = "Carousel/Viewport/Content/";
// Chapters with content: the first is played, the second shows the stars that unlock it;
// the last card only announces what is to come.
constexpr int kChaptersWithContent = 2;
// The snap's glide: its step grows by this much (normalised) each second.
constexpr float kSnapSpeed = 0.6f;

// Returns the component already on the object or adds one, so binding again does not stack
// duplicates.
template <class T>
T* Own(GameObject& go) {
  if (T* c = go.GetComponent<T>()) return c;
  return go.AddComponent<T>();
}

void SetShown(Component* c, bool shown) {
  if (c != nullptr) c->gameObject()->SetActive(shown);
}

// A per-chapter entry of the record, read only within its list.
int Entry(const std::vector<int>& list, int index, int missing) {
  // The caller picks the value for an absent entry, which lets CheckReward tell "no record" (-1)
  // from stage 0.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : missing;
}

int ChapterTotal(const DataManager& store, int chapter) {
  if (chapter < 0 || chapter >= static_cast<int>(store.ChapterStars.size())) return 0;
  return store.ChapterStars[static_cast<size_t>(chapter)].TotalStar();
}
}  // namespace

void LevelSelectController::Bind(ScreenBinder& bind) {
  Ref<ScrollRect> scroll;
  bind.Widget("Carousel", scroll);
  if (ScrollRect* s = scroll.Get()) {
    auto* helper = Own<::ScrollRectEnsureVisible>(*s->gameObject());
    helper->speed = kSnapSpeed;
    ScrollRectEnsureVisible = helper;
    // Awake only looks this component up and connects no drags without it, so it has to be added
    // here.
    Own<PointerCallbacks>(*s->gameObject());
  }
  ListChapter.clear();
  for (size_t i = 0; i < Constants::CHAPTER_NAME.size(); ++i) {
    const std::string path = kCards + std::to_string(i);
    Ref<GameObject> card, lock;
    Ref<CanvasGroup> group;
    bind.Widget(path, card);
    // The same path is bound twice, once for the object and once for the canvas group that fades
    // it.
    bind.Widget(path, group);
    bind.Widget(path + "/Lock", lock);
    GameObject* go = card.Get();
    if (go == nullptr) continue;
    auto* item = Own<ChapterItem>(*go);
    item->Btn = UIButton::On(*go);
    item->Transform = dynamic_cast<RectTransform*>(go->transform());
    item->CG = group;
    item->Lock = lock;
    // With two chapters of content, cards 0 and 1 are enabled and later ones are not.
    item->Enable = static_cast<int>(i) < kChaptersWithContent;
    // CheckReward takes the list index for the chapter number, so cards are added in chapter
    // order.
    ListChapter.push_back(item);
  }
  bind.Widget("Info/TxtChapterName", TxtChapterName);
  bind.Widget("Info/Stars/TxtStar", TxtStar);
  bind.Widget("Info/Stars/TxtStarUnlock", TxtStarUnlock);
  bind.Widget("Info/TxtTopStage", TxtTopStage);
}

void LevelSelectController::Awake() {
  GameScreen::Awake();
  const ::ScrollRectEnsureVisible* helper = ScrollRectEnsureVisible.Get();
  // The helper comes from Bind; without it there is nothing to listen to, and neither scrolling
  // nor dragging is connected.
  if (helper == nullptr) return;
  const Ref<LevelSelectController> self(this);
  if (auto* scroll = helper->GetComponent<ScrollRect>())
    scroll->onValueChanged.push_back([self](Vec2) {
      if (LevelSelectController* s = self.Get()) s->OnScroll();
    });
  if (auto* drags = helper->GetComponent<PointerCallbacks>()) {
    // The drag handlers are assigned and replace earlier ones, while the scroll handler above is
    // appended beside other listeners.
    drags->onBeginDrag = [](const PointerInfo&) {
      if (UIController* hub = UIController::Existing()) hub->OnBeginDragChapter();
    };
    drags->onEndDrag = [self](const PointerInfo&) {
      if (LevelSelectController* s = self.Get()) s->OnEndDrag();
    };
  }
}

void LevelSelectController::Start() {
  GameScreen::Start();
  StartRoutine(IStart());
}

Routine LevelSelectController::IStart() {
  // The cards have their places once the layout has run a frame.
  co_await NextFrame();
  curIndex = 0;
  // Gives the cards their first look without waiting for a scroll event.
  OnScroll();
  ChapterItem* first = Card(0);
  ::ScrollRectEnsureVisible* helper = ScrollRectEnsureVisible.Get();
  if (first != nullptr && helper != nullptr && first->Transform) helper->CenterOnItem(*first->Transform);
  if (const DataManager* store = DataManager::Existing()) {
    // ShowLock compares the Chapter that each card reads from its name in its own Start, so the
    // locks must be set after that.
    for (const Ref<ChapterItem>& card : ListChapter)
      if (ChapterItem* c = card.Get()) c->ShowLock(store->Chapter);
  }
}

// ---------------------------------------------------------------- looks

float LevelSelectController::CardOpacity(float d, float opacitymax) { return d > 0 ? opacitymax / d : 1; }

float LevelSelectController::CardScale(float d, float scalemax, bool capped) {
  // Full size lasts up to a distance of scalemax, then shrinks in proportion: with scalemax 100, a
  // card 200 away gets 0.5. At 50 away the result is 2, or 1 when capped. Distance 0 is answered
  // apart to avoid dividing by it.
  const float scale = d > 0 ? scalemax / d : 1;
  return capped && scale > 1 ? 1 : scale;
}

ChapterItem* LevelSelectController::Card(int index) const {
  // Null outside the list lets callers ask for curIndex - 1 and curIndex + 1 at either end without
  // a check of their own.
  if (index < 0 || index >= static_cast<int>(ListChapter.size())) return nullptr;
  return ListChapter[static_cast<size_t>(index)].Get();
}

float LevelSelectController::DistanceToCenter(const ChapterItem& card) const {
  const ::ScrollRectEnsureVisible* helper = ScrollRectEnsureVisible.Get();
  RectTransform* rect = card.Transform.Get();
  // Zero means centred, so a card that cannot be measured is shown at full opacity and size.
  if (helper == nullptr || rect == nullptr) return 0;
  return helper->GetDistanceToCenter(*rect);
}

void LevelSelectController::Look(ChapterItem& card, float opacity, float scale) {
  // The group's opacity stops at 1, as every canvas group's does.
  if (CanvasGroup* group = card.CG.Get()) group->alpha = std::clamp(opacity, 0.0f, 1.0f);
  if (RectTransform* rect = card.Transform.Get()) rect->SetLocalScale({scale, scale});
}

void LevelSelectController::OnScroll() {
  for (const Ref<ChapterItem>& ref : ListChapter) {
    ChapterItem* card = ref.Get();
    if (card == nullptr) continue;
    const float d = DistanceToCenter(*card);
    // Capped, so a card passing near the centre does not grow beyond its normal size.
    Look(*card, CardOpacity(d, opacitymax), CardScale(d, scalemax, true));
  }
}

void LevelSelectController::SetScrollTo() {
  ChapterItem* card = Card(curIndex);
  ::ScrollRectEnsureVisible* helper = ScrollRectEnsureVisible.Get();
  if (card != nullptr && helper != nullptr && card->Transform) helper->ScrollToItem(*card->Transform);
}

// Sets a fixed look, whatever the distances: the chosen card full, its direct neighbours at half
// opacity and 0.65 size. Cards further away keep the look they had.
void LevelSelectController::SetOpacityItem() {
  if (ChapterItem* card = Card(curIndex)) Look(*card, 1, 1);
  for (int side : {-1, 1})
    if (ChapterItem* card = Card(curIndex + side)) Look(*card, 0.5f, 0.65f);
}

void LevelSelectController::SetOpacity() {
  if (ChapterItem* card = Card(curIndex)) Look(*card, 1, 1);
  for (int side : {-1, 1}) {
    if (ChapterItem* card = Card(curIndex + side)) {
      const float d = DistanceToCenter(*card);
      // Unlike in OnScroll the scale is not capped: with scalemax 100, a neighbour 80 away is
      // drawn at 1.25. Its opacity still stops at 1, in Look.
      Look(*card, CardOpacity(d, opacitymax), CardScale(d, scalemax, false));
    }
  }
}

// ---------------------------------------------------------------- the snap

void LevelSelectController::OnEndDrag() {
  int nearest = -1;
  // Starting from infinity lets the first measured card win. The comparison below is strict, so of
  // two equally near cards the lower index is kept.
  float best = std::numeric_limits<float>::infinity();
  for (int i = 0; i < static_cast<int>(ListChapter.size()); ++i) {
    const ChapterItem* card = Card(i);
    if (card == nullptr) continue;
    const float d = DistanceToCenter(*card);
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // With no card to snap to, the selection, the hub's buttons and the texts stay as they were.
  if (nearest < 0) return;
  curIndex = nearest;
  // Needs the new curIndex, which names the card to glide to.
  SetScrollTo();
  UIController* hub = UIController::Existing();
  if (hub != nullptr) {
    if (Animator* menu = hub->AnimMainMenu.Get()) menu->Play("MainMenuUnPress");
    if (UIButton* play = hub->btnPlay.Get()) {
      // Only the first chapter has battles to play.
      play->SuspendClick(curIndex != 0);
      if (curIndex == 0)
        play->OnEnableButton();
      else
        play->OnDisableButton();
    }
  }
  // Comes after curIndex has changed, since what is shown under the carousel is chosen by it.
  CheckReward();
}

// ---------------------------------------------------------------- under the carousel

void LevelSelectController::CheckReward() {
  const DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  const int i = curIndex;
  const ChapterItem* card = Card(i);
  // Having content and being reached are separate questions: a chapter can have content and still
  // be waiting for its stars.
  const bool enabled = card != nullptr && card->Enable;
  const bool reached = store->Chapter >= i;
  UIController* hub = UIController::Existing();
  // Without a hub the ladder button and the frontier label are null, and the carousel's own texts
  // are still updated.
  UIButton* ladder = hub != nullptr ? hub->btnStageReward.Get() : nullptr;
  Text* frontier = hub != nullptr ? hub->TxtCurrentCheckpoint.Get() : nullptr;

  if (frontier != nullptr) {
    // The frontier's label sits in a row inside its plate; the plate goes with the chapter.
    if (Transform* row = frontier->transform()->parent())
      if (Transform* plate = row->parent()) plate->gameObject()->SetActive(reached);
  }
  SetShown(ladder, reached);
  if (hub != nullptr) hub->CheckStageRewardBadge();  // the badge follows the chapter shown
  // With only chapter 0 reached, card 0 shows its stars, card 1 the stars that unlock it, and card
  // 2 neither.
  SetShown(TxtStar.Get(), reached);
  SetShown(TxtStarUnlock.Get(), !reached && enabled);

  if (i == 0) {
    if (Text* t = TxtStar.Get())
      t->SetText(std::to_string(ChapterTotal(*store, 0)) + "/" + std::to_string(Constants::Star_Can_Get[0]));
  }
  // A chapter is unlocked by the stars of the one before it: card 1 shows chapter 0's total over
  // Star_To_Unlock[1]. The index check guards that table's end.
  if (i > 0 && enabled && i < static_cast<int>(Constants::Star_To_Unlock.size())) {
    if (Text* t = TxtStarUnlock.Get())
      t->SetText(std::to_string(ChapterTotal(*store, i - 1)) + "/" +
                 std::to_string(Constants::Star_To_Unlock[static_cast<size_t>(i)]));
  }
  if (enabled) {
    const int reachedStage = Entry(store->StageReached, i, -1);
    const int claimed = Entry(store->StageClaimed, i, 0);
    // True when a reached stage is still unclaimed: reached 3 and claimed 2 is waiting, 3 and 3 is
    // not. An absent reached entry reads as -1 and is never waiting.
    const bool waiting = !(claimed >= reachedStage || reachedStage < 0);
    if (ladder != nullptr) {
      if (waiting)
        ladder->ShowNotification();
      else
        ladder->HideNotification();
    }
    // The reward animation uses the same flag as the ladder's notification, so the two agree.
    if (Animator* anim = RewardAnim.Get()) anim->Play(waiting ? "idle_on" : "idle_off");
  }
  if (Text* t = TxtChapterName.Get()) {
    const std::string name = CampaignUIController::ChapterName(i);
    // The card at index 2 only announces what is to come, so it shows the bare name without
    // "Chapter 3." in front.
    t->SetText(i == 2 ? name : "Chapter " + std::to_string(i + 1) + ". " + name);
  }
  // Written for whichever card is chosen, even while the plate around it is hidden, so the number
  // is current when it shows again.
  if (frontier != nullptr) frontier->SetText(std::to_string(store->CheckPoint));
  if (Text* t = TxtTopStage.Get()) {
    t->gameObject()->SetActive(i == 0);
    if (i == 0) {
      const GamePlayResource* resource = GamePlayResource::Existing();
      // The best stage is added to the start stage of the frontier's checkpoint: start 40 and best
      // 7 give 47. Without the resource both start and total are 0, and the line would read "7/0".
      const int start = resource != nullptr ? resource->GetStartStage(store->CheckPoint) : 0;
      const int total = resource != nullptr ? resource->TotalStage() : 0;
      t->SetText("Top stage: " + std::to_string(start + store->MaxStage()) + "/" + std::to_string(total));
    }
  }
}
