#pragma once
// The checkpoint map of a chapter: twenty nodes in a horizontal strip, centred on the
// frontier when it opens, playable up to the frontier and locked beyond it, each with the
// stars won there. A chapter the player has not reached, or one the record holds no stars
// for, keeps the map shut. Closes with "CampaignPopdown", hidden 0.333 s later (real time).
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "ui/GameScreen.h"

class Animator;
class ChapCampaign;
class ScrollRectEnsureVisible;
class Text;
class UIButton;

class CampaignUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "campaign";
  static constexpr int kNodes = 20;

  CampaignUIController() {
    hideState = "CampaignPopdown";
    hideSeconds = 0.333;
  }

  Ref<Animator> Anim;
  std::vector<Ref<ChapCampaign>> ChapCampaigns;  // checkpoints 1 to 20, in order
  Ref<::ScrollRectEnsureVisible> ScrollRectEnsureVisible;
  Ref<UIButton> BtnClose;
  Ref<Text> TxtChapterName;
  Ref<Text> TxtStarQty;

  using GameScreen::OnOpen;
  // Opens the map of `chapter` (0-based); false when the chapter cannot be shown.
  bool OnOpen(int chapter);
  bool OpenWhenLoaded() const override { return false; }

  // The chapter's name; empty for a chapter the game has no name for.
  static std::string ChapterName(int chapter);

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    v(ChapCampaigns);
    v(ScrollRectEnsureVisible);
    v(BtnClose);
    v(TxtChapterName);
    v(TxtStarQty);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
};
