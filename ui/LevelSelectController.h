#pragma once
// The chapter carousel of the main menu: one card per chapter, the one nearest the middle at
// full size and opacity, the others fading and shrinking with their distance (opacity
// opacitymax / d, scale scalemax / d, at most 1). A drag's end snaps to the nearest card and
// glides there; only the first chapter can be played, so Play is released on it alone.
// Under the carousel: the chapter's name and stars (or the stars that unlock it), the best
// stage reached ("Top stage"), and, through the hub, the frontier checkpoint and the ladder
// button with its badge.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "platform/core/Vec2.h"
#include "ui/GameScreen.h"

class Animator;
class ChapterItem;
class ScrollRect;
class ScrollRectEnsureVisible;
class Text;

class LevelSelectController : public GameScreen {
 public:
  static constexpr const char* kLayout = "level_select";

  LevelSelectController() {
    opacitymax = 500;
    scalemax = 100;
  }

  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  std::vector<Ref<ChapterItem>> ListChapter;  // in carousel order
  int curIndex = 0;
  float opacitymax = 0;
  float scalemax = 0;
  Ref<Animator> RewardAnim;  // the ladder button's look
  Ref<Text> TxtChapterName;
  Ref<Text> TxtTopStage;
  Ref<Text> TxtStar;
  Ref<Text> TxtStarUnlock;

  // Every scroll event: each card's opacity and scale by its distance to the middle.
  void OnScroll();
  // The end of a drag: the nearest card is chosen and glided to.
  void OnEndDrag();
  // Refreshes everything under the carousel for the chosen chapter.
  void CheckReward();
  // For scene bindings: glide to the chosen card; the chosen card full and its neighbours
  // at fixed looks (SetOpacityItem) or by distance without the scale's cap (SetOpacity).
  void SetScrollTo();
  void SetOpacityItem();
  void SetOpacity();

  // A card's opacity and scale at distance d from the middle (d <= 0 counts as the middle).
  static float CardOpacity(float d, float opacitymax);
  static float CardScale(float d, float scalemax, bool capped);

  void VisitRefs(RefVisitor& v) override {
    v(ScrollRectEnsureVisible);
    v(ListChapter);
    v(RewardAnim);
    v(TxtChapterName);
    v(TxtTopStage);
    v(TxtStar);
    v(TxtStarUnlock);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
  void Start() override;

 private:
  Routine IStart();
  ChapterItem* Card(int index) const;
  float DistanceToCenter(const ChapterItem& card) const;
  void Look(ChapterItem& card, float opacity, float scale);
};
