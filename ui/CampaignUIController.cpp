/*
 * Builds the checkpoint map of a chapter and fills it from the player store. Binding turns the
 * layout's numbered objects into ChapCampaign nodes, kept in a list whose index is the checkpoint
 * less one. Opening checks that the chapter may be shown, centres the frontier's node and hands
 * each node its lock state and stars. A tap is then handled by the node, which takes its
 * checkpoint from its object's name, not from this list.
 */
#include "ui/CampaignUIController.h"

#include <algorithm>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/ChapCampaign.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/UIButton.h"

namespace {
constexpr const char* kNodePath = "Window/Map/Viewport/Content/";
constexpr int kStarsPerNode = 3;
}  // namespace

void CampaignUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Widget("Window/Header/TxtChapterName", TxtChapterName);
  bind.Widget("Window/Header/Stars/TxtStarQty", TxtStarQty);
  bind.Button("Window/BtnClose", &GameScreen::OnClose);
  Ref<GameObject> close;
  bind.Widget("Window/BtnClose", close);
  if (GameObject* go = close.Get()) BtnClose = UIButton::On(*go);
  Ref<GameObject> map;
  bind.Widget("Window/Map", map);
  if (GameObject* go = map.Get())
    ScrollRectEnsureVisible =
        go->GetComponent<::ScrollRectEnsureVisible>() ? go->GetComponent<::ScrollRectEnsureVisible>()
                                                      : go->AddComponent<::ScrollRectEnsureVisible>();

  ChapCampaigns.clear();
  for (int i = 1; i <= kNodes; ++i) {
    const std::string path = kNodePath + std::to_string(i);
    Ref<GameObject> node, off, on;
    bind.Widget(path, node);
    bind.Widget(path + "/Off", off);
    bind.Widget(path + "/On", on);
    GameObject* go = node.Get();
    if (go == nullptr) {
      // An empty reference holds the place of an absent node, so index i still means checkpoint i
      // + 1; OnOpen skips it.
      ChapCampaigns.emplace_back();
      continue;
    }
    auto* item = go->GetComponent<ChapCampaign>() ? go->GetComponent<ChapCampaign>() : go->AddComponent<ChapCampaign>();
    item->Off = off;
    item->On = on ? UIButton::On(*on.Get()) : nullptr;
    // The component may have been on the object already, so its list is emptied before the stars
    // are added again.
    item->StarsOff.clear();
    for (int s = 0; s < kStarsPerNode; ++s) {
      Ref<GameObject> lit;
      bind.Widget(path + "/Stars/Star" + std::to_string(s) + "/Lit", lit);
      item->StarsOff.push_back(lit);
    }
    ChapCampaigns.push_back(item);
  }
}

std::string CampaignUIController::ChapterName(int chapter) {
  // The range is checked while the number is still signed; cast first, -1 would become a huge
  // index.
  if (chapter < 0 || chapter >= static_cast<int>(Constants::CHAPTER_NAME.size())) return {};
  return std::string(Constants::CHAPTER_NAME[static_cast<size_t>(chapter)]);
}

bool CampaignUIController::OnOpen(int chapter) {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return false;
  // Only a reached chapter with its stars in the record has a map to show.
  if (chapter < 0 || chapter > store->Chapter || chapter >= static_cast<int>(store->ChapterStars.size()) ||
      ChapterName(chapter).empty()) {
    Log::Info("Checkpoint map: chapter " + std::to_string(chapter + 1) + " is not open to the player");
    return false;
  }
  GameScreen::OnOpen();
  const int frontier = store->CheckPoint;
  if (!ChapCampaigns.empty()) {
    // The frontier counts from 1 and the list from 0: frontier 7 centres index 6. The clamp keeps
    // frontier 0 on the first node and, with twenty nodes, frontier 25 on index 19.
    const int centred = std::clamp(frontier - 1, 0, static_cast<int>(ChapCampaigns.size()) - 1);
    ChapCampaign* node = ChapCampaigns[static_cast<size_t>(centred)].Get();
    ::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get();
    if (node != nullptr && scroll != nullptr && node->RectTransform) scroll->CenterOnItem(*node->RectTransform);
  }
  const ChapterStar& stars = store->ChapterStars[static_cast<size_t>(chapter)];
  if (Text* t = TxtChapterName.Get()) t->SetText("Chapter " + std::to_string(chapter + 1) + ". " + ChapterName(chapter));
  // The 60 is twenty nodes of three stars, written out here, so it does not follow kNodes or
  // kStarsPerNode.
  if (Text* t = TxtStarQty.Get()) t->SetText(std::to_string(stars.TotalStar()) + "/60");
  for (size_t i = 0; i < ChapCampaigns.size(); ++i) {
    ChapCampaign* node = ChapCampaigns[i].Get();
    if (node == nullptr) continue;
    const int checkpoint = static_cast<int>(i) + 1;
    // The record's list may be shorter than the map; a checkpoint past its end counts as no stars.
    const int won = i < stars.CheckpointStars.size() ? stars.CheckpointStars[i] : 0;
    // Exactly one of the two flags is true: with frontier 5, node 5 is playable and node 6 locked.
    node->SetupData(frontier < checkpoint, frontier >= checkpoint, won);
  }
  return true;
}
