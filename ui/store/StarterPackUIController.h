#pragma once
// The boost window: the tier due (starter, expert, hero) with its four items of one rarity on
// cards, the hero dressed in them, its gems and pieces, and for the starter tier the sale
// phase's countdown with the sale panel while the sale is on. The tier's button opens the
// purchase sheet; once paid, GrantBoost hands the tier out through the reward popup.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/Rarity.h"
#include "data/records/ItemInventoryBase.h"
#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "store/BoostPacks.h"
#include "ui/GameScreen.h"

class Animator;
class DrawRandom;
class GameObject;
class Image;
class SkeletonGraphic;
class Sprite;
class StarterPackEquipItem;
class Text;
class UIButton;

class StarterPackUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "starter_pack";
  static constexpr const char* kPreviewSkeleton = "hero";
  static constexpr int kItems = BoostPacks::kItems;

  Ref<Animator> Anim;
  Ref<UIButton> BtnClose;
  Ref<Text> TxtGem, TxtMaterial, TxtGem2, TxtMaterial2;
  std::array<Ref<StarterPackEquipItem>, kItems> StarterPackEquipItems, StarterPackEquipItems2;
  Ref<GameObject> Pack1, Pack2;
  Ref<Text> TxtTime;
  Ref<GameObject> Countdown;
  Ref<GameObject> BtnStarterPack, BtnExpertPack, BtnHeroPack;
  Ref<Image> BG;
  std::array<std::shared_ptr<Sprite>, 3> BGPacks;
  std::vector<Ref<Image>> ItemBG;
  std::array<std::shared_ptr<Sprite>, 3> ItemBGPacks;
  Ref<Text> TxtTitle;
  Ref<Animator> BackgroundAnim;  // the window's skins "starter_boost", "expert_boost", "hero_boost"
  Ref<SkeletonGraphic> HeroPreview;
  Rarity maxRarity = Rarity::Uncommon;
  int gemqty = 0;
  int materialqty = 0;
  int time = 0;
  std::vector<ItemInventoryBase> items;
  // The draws' source; the game's seeded stream unless a test sets one.
  DrawRandom* random = nullptr;

  void OnOpen() override;
  void OnClose() override;
  // A tier button: the purchase sheet for the tier shown.
  void OnBuy();
  void GrantBoost();
  void GenerateSkin(const std::string& helmet, const std::string& armor, const std::string& weapon,
                    const std::string& shield);
  // The tier the window shows (after its offer was built).
  const BoostOffer& offer() const { return offer_; }
  bool OpenWhenLoaded() const override { return false; }

  void VisitRefs(RefVisitor& v) override {
    v(Anim), v(BtnClose), v(TxtGem), v(TxtMaterial), v(TxtGem2), v(TxtMaterial2);
    for (auto& c : StarterPackEquipItems) v(c);
    for (auto& c : StarterPackEquipItems2) v(c);
    v(Pack1), v(Pack2), v(TxtTime), v(Countdown), v(BtnStarterPack), v(BtnExpertPack), v(BtnHeroPack), v(BG);
    for (auto& i : ItemBG) v(i);
    v(TxtTitle), v(BackgroundAnim), v(HeroPreview), v(saleRibbon_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void Awake() override;
  void OnClosed() override;

 private:
  Routine IOpen();
  Routine ICountdown();
  void BindCards(ScreenBinder& bind, const std::string& pack, std::array<Ref<StarterPackEquipItem>, kItems>& cards);
  DrawRandom& Random();

  Ref<GameObject> saleRibbon_;  // shown with the sale panel
  BoostOffer offer_;
  bool buying_ = false;
};
