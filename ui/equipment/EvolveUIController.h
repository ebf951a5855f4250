#pragma once
// The evolve ceremony: the two consumed cards fly into the one that evolves; the animation's
// "onfx" event makes the change (the item one rarity up at level 1, the other two consumed,
// the price paid unless the gem-for-coins dialog already took it), and when the animation
// ends the evolved item's stat lines come in one by one. Closing resets the equipment
// screen's evolve choice and refreshes it.
#include "platform/core/Ref.h"
#include "ui/PobdownObject.h"

class CanvasGroup;
class CardFollow;
class GameObject;
class ItemInventoryPrefab;
class Transform;
class UIButton;
struct ItemInventory;

class EvolveUIController : public PobdownObject {
 public:
  static constexpr const char* kLayout = "evolve_ceremony";
  static constexpr double kAnimationDelay = 0.5;
  static constexpr double kStatsDelay = 1.423;
  static constexpr float kSecondsBetweenLines = 0.333f;

  Ref<ItemInventoryPrefab> Card1, Card2, Card3;
  Ref<::Animator> Skeleton;  // the ceremony: "animation", with the event "onfx"
  Ref<CardFollow> Card3BoneFollow;
  Ref<GameObject> Stats;
  Ref<GameObject> StatsPrefab;
  Ref<GameObject> Card1GO, Card2GO;
  Ref<Transform> Card3Transform;
  Ref<Transform> StatsTransform;
  Ref<UIButton> BtnClose;
  Ref<CanvasGroup> GraphicRaycaster, GraphicRaycaster2;
  bool Gem = false;

  // card1 and card2 are consumed, card3 evolves; gem: the price was paid with gems.
  void SetupData(const ItemInventory& card1, const ItemInventory& card2, const ItemInventory& card3, bool gem);
  void OnClosee();
  void OnClose() override { OnClosee(); }

  // The items of the ceremony, by index (-1 before the first).
  int EvolvedIID() const { return iid3_; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  void EvolveItem();
  void OnAnimationComplete(const std::string& state);
  void SetInput(bool on);

  int iid1_ = -1, iid2_ = -1, iid3_ = -1;
  bool evolved_ = false;
  DelayedCallHandle start_;
  DelayedCallHandle stats_;
};
