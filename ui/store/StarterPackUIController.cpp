/*
 * Shows the boost tier due and hands it out once paid. Each opening starts IOpen, which draws the
 * items, fills the cards of both panels, dresses the hero, applies the tier's art, texts and
 * price, and then starts the countdown. What it stores in items, offer_, gemqty and materialqty is
 * what OnBuy and GrantBoost later work from, so the player receives the set that was on show. A
 * successful purchase leads to GrantBoost, which closes the window before the reward appears, and
 * OnClosed passes control on to the hub.
 */
#include "ui/store/StarterPackUIController.h"

#include <memory>

#include "data/enums/Category.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/anim/Skin.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "store/DrawRandom.h"
#include "ui/CountdownText.h"
#include "ui/RewardUIController.h"
#include "ui/SkeletonGraphicDrawer.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/store/RewardPopup.h"
#include "ui/store/StarterPackEquipItem.h"

namespace {

// These three tables share one order, starter, expert, hero, and are read with the same tier
// index; reordering one alone would mix the tiers' buttons and art.
constexpr const char* kTierButtons[3] = {"Window/Buttons/BtnStarterPack", "Window/Buttons/BtnExpertPack",
                                         "Window/Buttons/BtnHeroPack"};
constexpr const char* kWindowArt[3] = {"sprites/store/boost_bg_starter.svg", "sprites/store/boost_bg_expert.svg",
                                       "sprites/store/boost_bg_hero.svg"};
constexpr const char* kCardArt[3] = {"sprites/store/boost_card_starter.svg", "sprites/store/boost_card_expert.svg",
                                     "sprites/store/boost_card_hero.svg"};

void SetActive(const Ref<GameObject>& go, bool active) {
  if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// Collects a panel's cards and adds the item component where the layout has none. Each card's own
// image is also appended to ItemBG, so both panels' frames end up in one list that IOpen repaints
// for the tier. A card the layout lacks leaves its reference empty, and later code skips it.
void StarterPackUIController::BindCards(ScreenBinder& bind, const std::string& pack,
                                        std::array<Ref<StarterPackEquipItem>, kItems>& cards) {
  for (int i = 0; i < kItems; ++i) {
    const std::string path = pack + "/Cards/Card" + std::to_string(i);
    Ref<GameObject> go;
    bind.Widget(path, go);
    GameObject* card = go.Get();
    if (card == nullptr) continue;
    auto* item = card->GetComponent<StarterPackEquipItem>();
    if (item == nullptr) item = card->AddComponent<StarterPackEquipItem>();
    cards[static_cast<size_t>(i)] = item;
    Ref<Image> frame;
    bind.Widget(path, frame);
    ItemBG.push_back(frame);
    bind.Widget(path + "/ImgEquip", item->ImgEquip);
    bind.Widget(path + "/TxtEquipName", item->TxtEquipName);
    bind.Widget(path + "/Tooltip", item->Tooltip);
    bind.Widget(path + "/Stats", item->StatsTransform);
    bind.Widget(path + "/Stats/Line", item->StatsGO);
    if (GameObject* line = item->StatsGO.Get()) line->SetActive(false);
    // Held, the button shows the card's tooltip.
    Ref<GameObject> tip;
    bind.Widget(path + "/BtnTooltip", tip);
    if (GameObject* go = tip.Get()) {
      UIButton* button = UIButton::On(*go);
      button->IsTooltip = true;
      button->Tooltip = item->Tooltip;
      item->BtnTooltip = button;
    }
  }
}

void StarterPackUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &StarterPackUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  bind.Widget("Window", BG);
  bind.Widget("Window/Rays", BackgroundAnim);
  bind.Widget("Window/TxtTitle", TxtTitle);
  bind.Widget("Window/Pack1", Pack1);
  bind.Widget("Window/Pack2", Pack2);
  bind.Widget("Window/Pack1/Amounts/TxtGem", TxtGem);
  bind.Widget("Window/Pack1/Amounts/TxtMaterial", TxtMaterial);
  bind.Widget("Window/Pack2/Amounts/TxtGem", TxtGem2);
  bind.Widget("Window/Pack2/Amounts/TxtMaterial", TxtMaterial2);
  // BindCards only appends, so a second binding would otherwise keep the old frames in the list.
  ItemBG.clear();
  BindCards(bind, "Window/Pack1", StarterPackEquipItems);
  BindCards(bind, "Window/Pack2", StarterPackEquipItems2);
  bind.Widget("Window/SaleRibbon", saleRibbon_);
  bind.Widget("Window/Countdown", Countdown);
  bind.Widget("Window/Countdown/TxtTime", TxtTime);
  bind.Widget(kTierButtons[0], BtnStarterPack);
  bind.Widget(kTierButtons[1], BtnExpertPack);
  bind.Widget(kTierButtons[2], BtnHeroPack);
  for (const char* button : kTierButtons) bind.Button(button, &StarterPackUIController::OnBuy);
  Ref<GameObject> hero;
  bind.Widget("Window/Hero", hero);
  if (GameObject* go = hero.Get()) {
    auto* skeleton = go->GetComponent<SkeletonGraphic>();
    // The skeleton and animation names are set only on a component created here; one that came
    // with the layout keeps its own.
    if (skeleton == nullptr) {
      skeleton = go->AddComponent<SkeletonGraphic>();
      skeleton->skeletonName = kPreviewSkeleton;
      skeleton->animationName = "idle_UI";
      go->AddComponent<SkeletonGraphicDrawer>();
    }
    HeroPreview = skeleton;
  }
}

void StarterPackUIController::Awake() {
  GameScreen::Awake();
  fullScreen = true;
  // Loaded once, ahead of any opening; IOpen skips a sprite that did not load, and the image then
  // keeps the art it has.
  for (size_t i = 0; i < 3; ++i) {
    BGPacks[i] = Sprite::LoadAsset(kWindowArt[i]);
    ItemBGPacks[i] = Sprite::LoadAsset(kCardArt[i]);
  }
}

// The shared source is built on the first call and wraps the game's common generator. Setting
// random replaces it for both the item draw and the pieces' category.
DrawRandom& StarterPackUIController::Random() {
  static DrawRandom shared(::Random::Shared());
  return random != nullptr ? *random : shared;
}

// ---------------------------------------------------------------- the offer

void StarterPackUIController::OnOpen() {
  GameScreen::OnOpen();
  // An earlier countdown still running would take its own second off time beside the new one, so
  // the clock would run at double speed.
  StopAllRoutines();
  StartRoutine(IOpen());
}

Routine StarterPackUIController::IOpen() {
  co_await NextFrame();
  co_await NextFrame();
  DataManager* store = DataManager::Instance();
  // The saturating add stops at the integer limit instead of wrapping to a negative count.
  store->CountShowStarterPack = SaturatingMath::Add(store->CountShowStarterPack, 1);
  store->CountShowStarterPackLose = 0;
  maxRarity = BoostPacks::TargetRarity(*store);
  // The definitions are copied by value: the cards, the hero's skin and GrantBoost all read this
  // list, so the set is drawn once per opening and not again at the hand-out.
  items.clear();
  for (const ItemInventoryBase* def :
       BoostPacks::ItemSet(*store, GamePlayResource::Instance()->DataItemInventory, Random()))
    items.push_back(*def);

  // A category without an item stays "none" and asks the skeleton for a part such as "hat/none".
  std::string helmet = "none", armor = "none", weapon = "none", shield = "none";
  for (int i = 0; i < kItems; ++i) {
    const bool shown = i < static_cast<int>(items.size());
    // Both panels are filled because the choice between them is made further down. With three
    // items, for example, the cards at index 3 are hidden in both.
    for (auto* cards : {&StarterPackEquipItems, &StarterPackEquipItems2}) {
      StarterPackEquipItem* card = (*cards)[static_cast<size_t>(i)].Get();
      if (card == nullptr) continue;
      card->gameObject()->SetActive(shown);
      if (shown) card->SetUpData(items[static_cast<size_t>(i)]);
    }
    if (!shown) continue;
    const ItemInventoryBase& def = items[static_cast<size_t>(i)];
    switch (def.Category) {
      case Category::Helmet: helmet = def.ID; break;
      case Category::Armor: armor = def.ID; break;
      case Category::Weapon: weapon = def.ID; break;
      case Category::Shield: shield = def.ID; break;
    }
  }
  GenerateSkin(helmet, armor, weapon, shield);

  time = store->StarterPackTime;
  // The sale flag picks the panel for now; only the starter tier keeps this choice, since the
  // other tiers switch back to Pack1 below.
  SetActive(Pack1, !store->StarterPackSale);
  SetActive(Pack2, store->StarterPackSale);
  SetActive(BtnStarterPack, false);
  SetActive(BtnExpertPack, false);
  SetActive(BtnHeroPack, false);
  SetActive(Countdown, false);

  offer_ = BoostPacks::Offer(*store);
  gemqty = offer_.gems;
  materialqty = offer_.pieces;
  const size_t index = static_cast<size_t>(offer_.Index());
  // All three buttons were switched off above, so exactly one is left on. OnBuy relies on this: it
  // buys offer_'s product whichever button called it.
  SetActive(std::array{BtnStarterPack, BtnExpertPack, BtnHeroPack}[index], true);
  if (Image* bg = BG.Get(); bg != nullptr && BGPacks[index]) bg->SetSprite(BGPacks[index]);
  for (const Ref<Image>& frame : ItemBG)
    if (Image* f = frame.Get(); f != nullptr && ItemBGPacks[index]) f->SetSprite(ItemBGPacks[index]);
  if (Animator* background = BackgroundAnim.Get()) background->Play(offer_.skin);
  if (offer_.tier == BoostTier::Starter) {
    SetActive(Countdown, true);
  } else {
    SetActive(Pack1, true);
    SetActive(Pack2, false);
  }
  // The price on the tier's button is the store's.
  const std::array buttons{BtnStarterPack, BtnExpertPack, BtnHeroPack};
  // If the store does not know the product, the button keeps the text it already has.
  if (const Product* product = Services::Get().Store().Find(offer_.product)) {
    if (GameObject* button = buttons[index].Get())
      if (auto* label = button->transform()->Find("Text"))
        if (Text* t = label->gameObject()->GetComponent<Text>()) t->SetText(product->price);
  }

  SetText(TxtTitle, offer_.title);
  SetText(TxtGem, std::to_string(gemqty) + " Gems");
  SetText(TxtGem2, std::to_string(gemqty) + " Gems");
  SetText(TxtMaterial, std::to_string(materialqty) + " Material Piece");
  SetText(TxtMaterial2, std::to_string(materialqty) + " Material Piece");
  // Read after the tier branch, when Pack2 has its final state; taken earlier, an expert or hero
  // offer could show the ribbon without its panel.
  SetActive(saleRibbon_, Pack2 && Pack2->activeSelf());
  StartRoutine(ICountdown());
}

// Writes the text before counting, so a time of 2 shows 2, 1, 0 at one-second steps. After that
// time goes on below zero while the display is held at 0. The loop has no end of its own and runs
// until StopAllRoutines, and it changes only the window's copy, not the stored StarterPackTime.
Routine StarterPackUIController::ICountdown() {
  for (;;) {
    SetText(TxtTime, CountdownText::Short(std::max(time, 0)));
    time -= 1;
    co_await WaitSeconds(1);
  }
}

// Builds one combined skin from the parts named by the item IDs plus a fixed head. A part the
// skeleton lacks is logged and left out, so the hero still appears with the rest.
void StarterPackUIController::GenerateSkin(const std::string& helmet, const std::string& armor,
                                           const std::string& weapon, const std::string& shield) {
  SkeletonGraphic* preview = HeroPreview.Get();
  if (preview == nullptr || !preview->Initialize()) return;
  const SkeletonData& data = preview->skeleton()->data();
  auto skin = std::make_shared<Skin>("My Generated Skin");
  for (const std::string& name : {"armor/" + armor, std::string("head/1"), "hat/" + helmet, "shield/" + shield,
                                  "wp/" + weapon}) {
    if (const Skin* part = data.FindSkin(name))
      skin->AddSkin(*part);
    else
      Log::Warning("Boost offer: the hero has no part '" + name + "'");
  }
  preview->skeleton()->SetSkin(std::move(skin));
  // Setting a skin does not by itself refresh what the slots show; resetting them picks up the new
  // parts, and applying the animation state then restores the current pose over the setup pose.
  preview->skeleton()->SetSlotsToSetupPose();
  if (AnimationState* state = preview->state()) state->Apply(*preview->skeleton());
}

// ---------------------------------------------------------------- the hand-out

void StarterPackUIController::OnBuy() {
  // The flag drops further taps while a purchase is pending; the callback clears it on each
  // outcome, so a cancelled or failed purchase can be tried again.
  if (buying_ || !IsOpen()) return;
  buying_ = true;
  // The callback may come after the window is gone, so it holds a reference to test and its own
  // copy of the product name instead of using this.
  const Ref<StarterPackUIController> self(this);
  const std::string product = offer_.product;
  Services::Get().Store().Purchase(product, [self, product](const PurchaseStore::Result& result) {
    StarterPackUIController* window = self.Get();
    if (window != nullptr) window->buying_ = false;
    if (result.outcome != PurchaseStore::Outcome::Purchased) {
      if (result.outcome == PurchaseStore::Outcome::Failed)
        Log::Warning("Boost offer: the purchase of '" + product + "' failed: " + result.message);
      return;
    }
    if (window == nullptr) {
      Log::Error("Boost offer: '" + product + "' was paid while no boost window is in the scene; nothing was handed out");
      return;
    }
    window->GrantBoost();
  });
}

void StarterPackUIController::GrantBoost() {
  DataManager* store = DataManager::Instance();
  std::vector<std::string> ids;
  for (const ItemInventoryBase& def : items) ids.push_back(def.ID);
  // The grant is recorded and the menu button hidden before OnClose, so whatever closing sets off
  // in the hub already finds this boost marked as handed out.
  BoostPacks::MarkGranted(*store);
  UIController* hub = UIController::Existing();
  if (hub != nullptr)
    if (UIButton* menuButton = hub->btnStarterPack.Get()) menuButton->gameObject()->SetActive(false);
  OnClose();
  std::array<int, kCategoryCount> pieces{};
  // The whole amount goes to one random category: 20 pieces with category 2 drawn gives 0, 0, 20,
  // 0.
  pieces[static_cast<size_t>(Random().Range(0, kCategoryCount))] = materialqty;
  // Exactly one path runs, the popup or the direct credit below; the return keeps the reward from
  // going out through both.
  if (RewardUIController* popup = hub != nullptr ? hub->RewardUIController.Get() : nullptr) {
    popup->SetupEvent(0, gemqty, pieces[0], pieces[1], pieces[2], pieces[3], ids);
    return;
  }
  // Paid for: credited even without the popup to show it.
  RewardBundle reward;
  reward.gem = gemqty;
  reward.pieces = pieces;
  reward.items = ids;
  RewardPopup::Credit(reward);
}

void StarterPackUIController::OnClose() {
  // Ends the countdown, and also an IOpen still waiting for its first frames, which would
  // otherwise fill a window already closed.
  if (IsOpen()) StopAllRoutines();
  GameScreen::OnClose();
}

void StarterPackUIController::OnClosed() {
  GameScreen::OnClosed();
  // The hub's next step waits for OnClosed, not OnClose, so it follows the base class's own
  // closing work.
  if (UIController* hub = UIController::Existing()) hub->ChainAfterStarterPack();
}
