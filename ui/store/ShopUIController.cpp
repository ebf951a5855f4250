// The shop's screen: binding, opening and closing, the pages, tabs and swipe, purchases and
// the rewarded videos it pays.
#include "ui/store/ShopUIController.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInfo.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "state/AdsManager.h"
#include "state/DataManager.h"
#include "store/DrawRandom.h"
#include "store/ShopPacks.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/MaterialInventoryPrefab.h"
#include "ui/equipment/SkillShop.h"
#include "ui/store/GoldUIButton.h"
#include "ui/store/ShopDragRelay.h"
#include "ui/store/SpecialPackageItemEditor.h"

namespace {

constexpr const char* kPagesPath = "Pages/Viewport/Content/Page";

// Builds a path inside one page: page 2 with "Body/Pass/" gives
// "Pages/Viewport/Content/Page2/Body/Pass/".
std::string PagePath(int page, const std::string& rest) { return kPagesPath + std::to_string(page) + "/" + rest; }

// Reuses a component the object already has, so binding the same object again does not stack a
// second one. A null object gives null.
template <class T>
T* Add(GameObject* go) {
  if (go == nullptr) return nullptr;
  if (T* existing = go->GetComponent<T>()) return existing;
  return go->AddComponent<T>();
}

// Passes null through for a missing object or child, so lookups can be chained on parts a layout
// may lack.
GameObject* Child(GameObject* go, const char* name) {
  if (go == nullptr) return nullptr;
  Transform* t = go->transform()->Find(name);
  return t != nullptr ? t->gameObject() : nullptr;
}

// A missing child gives an empty reference, which later users skip, rather than an error at
// binding time.
template <class T>
Ref<T> ChildComponent(GameObject* go, const char* name) {
  GameObject* child = Child(go, name);
  return child != nullptr ? Ref<T>(child->GetComponent<T>()) : Ref<T>();
}

// The path is relative to the coin page's Body. The paid offers come to 125, 135 and 150 coins a
// gem: 2500 / 20, 13500 / 100 and 75000 / 500.
struct CoinOffer {
  const char* path;
  bool free;
  int gemCost;
  int coinEarn;
};
// The coin page's offers: the free one after a video, then gems for coins (more coins a gem
// the larger the offer).
constexpr CoinOffer kCoinOffers[] = {
    {"Free", true, 0, 500}, {"Coins1", false, 20, 2500}, {"Coins2", false, 100, 13500}, {"Coins3", false, 500, 75000}};

// One row of the package table; the icon is a bare file name that the constructor turns into a
// full sprite path.
struct PackageEntry {
  int qty;
  const char* icon;
  const char* text;
};
// The row number is the package id that the store's list holds, and captions and quantities are
// looked up by it. Inserting or moving a row would change what the ids after it mean, so a new row
// belongs at the end.
constexpr PackageEntry kPackageTable[] = {
    {300, "gem_pile", "x300 Gems"},
    {15000, "coin_pile", "x15,000 Coins"},
    {100, "piece_weapon", "x100 Weapon Pieces"},
    {100, "piece_shield", "x100 Shield Pieces"},
    {100, "piece_armor", "x100 Armor Pieces"},
    {100, "piece_helmet", "x100 Helmet Pieces"},
    {0, "category_shield", "x1 Random Shield"},
    {0, "category_armor", "x1 Random Armor"},
    {0, "category_helmet", "x1 Random Helmet"},
    {0, "category_weapon", "x1 Random Weapon"},
    {0, "no_ads", "Remove Ads"},
};

}  // namespace

ShopUIController::ShopUIController() {
  fullScreen = true;
  hideState = "PopdownShop";
  hideSeconds = 0.5;
  // One title for each page, in page order, because CheckSlideDots indexes the list by the current
  // page.
  Titles = {"Special Package", "Chest Shop", "Gem Shop", "Coin Shop", "Piece Shop", "Skill Shop"};
  for (const PackageEntry& entry : kPackageTable) {
    SpecialPackageItems.push_back(
        {entry.qty, Sprite::LoadAsset(std::string("sprites/icons/") + entry.icon + ".svg"), entry.text});
  }
}

// ---------------------------------------------------------------- binding

void ShopUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("BtnClose", &ShopUIController::OnClose);
  bind.Widget("BtnClose", BtnClose);
  bind.Widget("TxtTitle", TxtTitle);

  Ref<GameObject> pages;
  bind.Widget("Pages", pages);
  if (GameObject* go = pages.Get()) {
    // The leading :: names the component class. Inside this class the plain name means the member
    // of the same name.
    ScrollRectEnsureVisible = Add<::ScrollRectEnsureVisible>(go);
    // Drags land on the Pages object, not on the shop, so the relay there passes them on to
    // OnBeginDrag and OnEndDrag.
    Add<ShopDragRelay>(go)->shop = this;
  }
  bind.Widget("Pages/Viewport", viewport_);
  bind.Widget("Pages/Viewport/Content", content_);
  for (int i = 0; i < kPages; ++i) {
    bind.Widget(kPagesPath + std::to_string(i), ShopTransform[static_cast<size_t>(i)]);
    const std::string holder = "Tabs/HTab" + std::to_string(i);
    bind.Widget(holder, tabHolders_[static_cast<size_t>(i)]);
    const std::string tab = holder + "/Tab" + std::to_string(i);
    // A button handler takes no argument, so each tab needs a method of its own. The order must
    // match the tab numbers, or a tab would open another page.
    static constexpr void (ShopUIController::*kTabs[kPages])() = {
        &ShopUIController::OnScrollToIndex0, &ShopUIController::OnScrollToIndex1, &ShopUIController::OnScrollToIndex2,
        &ShopUIController::OnScrollToIndex3, &ShopUIController::OnScrollToIndex4, &ShopUIController::OnScrollToIndex5};
    bind.Button(tab, kTabs[i]);
    bind.Widget(tab, PageBtns[static_cast<size_t>(i)]);
    // The badge sits beside the tab in the holder, not below the tab itself, so the button has to
    // be handed it.
    Ref<GameObject> badge;
    bind.Widget(holder + "/Badge", badge);
    if (UIButton* button = PageBtns[static_cast<size_t>(i)].Get()) button->Notification = badge;
  }
  BindChestView(bind);
  BindOffers(bind);
  BindSkillShops(bind);
}

void ShopUIController::BindSkillShops(ScreenBinder& bind) {
  // Binding again starts from an empty list, so no offer is entered twice.
  SkillShops.clear();
  for (int i = 0; i < kManaSkillTypeCount; ++i) {
    const auto type = static_cast<ManaSkillType>(i);
    Ref<GameObject> offer;
    bind.Widget(PagePath(kSkillPage, "SkillShops/" + std::string(ManaSkillTypeName(type))), offer);
    GameObject* go = offer.Get();
    // A skill type without an offer in the layout is left out. The list can therefore be shorter
    // than the number of types, and a position in it does not tell the type.
    if (go == nullptr) continue;
    SkillShops.emplace_back(SkillShop::Attach(*go, type, kSkillAmountGet));
    if (GameObject* amount = Child(go, "TxtAmount")) {
      if (Text* text = amount->GetComponent<Text>()) text->SetText("x" + std::to_string(kSkillAmountGet));
      amount->SetActive(true);
    }
  }
}

void ShopUIController::BindOffers(ScreenBinder& bind) {
  const Ref<ShopUIController> self(this);
  // Binds a buy button and gives it its click, then returns the reference so that the caller can
  // find the price label below it. The click holds a Ref to the shop and looks it up on each tap,
  // so it does nothing once the shop is gone.
  const auto action = [&](const std::string& path, std::function<void(ShopUIController&)> fn) {
    Ref<GameObject> go;
    bind.Widget(path, go);
    if (GameObject* button = go.Get()) {
      UIButton::On(*button)->SetUpEvent([self, fn] {
        if (ShopUIController* shop = self.Get()) fn(*shop);
      });
    }
    return go;
  };

  // Special packages.
  for (int i = 0; i < 4; ++i) {
    Ref<GameObject> slot;
    bind.Widget(PagePath(kSpecialPage, "Body/Slots/Slot" + std::to_string(i)), slot);
    if (GameObject* go = slot.Get()) {
      auto* editor = Add<SpecialPackageItemEditor>(go);
      editor->TxtName = ChildComponent<Text>(go, "TxtName");
      editor->Icon = ChildComponent<Image>(go, "Icon");
      SpecialPackageItemEditors[static_cast<size_t>(i)] = editor;
    }
  }
  const Ref<GameObject> special = action(PagePath(kSpecialPage, "Body/BtnBuySpecialPackage"), [](ShopUIController& s) {
    s.BuyProduct(ShopPacks::kSpecialPackageProduct);
  });
  // The price label is a child of the buy button. If the button is missing the reference stays
  // empty, and SetProductPrices passes over it.
  specialPackagePrice_ = ChildComponent<Text>(special.Get(), "Text");

  // Gem packs and the pass.
  for (int pack = 1; pack <= ShopPacks::kGemPacks; ++pack) {
    const Ref<GameObject> go = action(PagePath(kGemPage, "Body/Packs/Pack" + std::to_string(pack) + "/BtnBuy"),
                                      [pack](ShopUIController& s) { s.BuyProduct(ShopPacks::GemPackProduct(pack)); });
    if (GameObject* button = go.Get()) gemPackButtons_[static_cast<size_t>(pack - 1)] = UIButton::On(*button);
    gemPackPrices_[static_cast<size_t>(pack - 1)] = ChildComponent<Text>(go.Get(), "Text");
  }
  const std::string pass = PagePath(kGemPage, "Body/Pass/");
  bind.Widget(pass + "Gem7Days", Gem7Days);
  bind.Widget(pass + "Gem7DaysBonus", Gem7DaysBonus);
  int offer = 0;
  // Both panels sell the same product. Each has its own price label, in the order of this list.
  for (const char* panel : {"Gem7Days", "Gem7DaysBonus"}) {
    const Ref<GameObject> go = action(pass + panel + "/BtnBuy", [](ShopUIController& s) {
      s.BuyProduct(ShopPacks::kGemPassProduct);
    });
    gemPassPrices_[static_cast<size_t>(offer++)] = ChildComponent<Text>(go.Get(), "Text");
  }
  bind.Button(pass + "Claim/BtnGem7DaysClaim", &ShopUIController::On7DaysClaim);
  bind.Widget(pass + "Claim/BtnGem7DaysClaim", BtnGem7DaysClaim);
  bind.Widget(pass + "Claim/BtnGem7DaysClaim/TxtClaimCount", TxtClaimCount);
  bind.Widget(pass + "Claim/TxtTotalClaim", TxtTotalClaim);
  bind.Widget(pass + "Claim/TxtClaimPerDay", TxtClaimPerDay);
  bind.Widget(pass + "Claim/TxtTimeLeft", TxtTimeLeft);
  for (int day = 0; day < kPassDays; ++day) {
    const std::string mark = pass + "Claim/Days/Day" + std::to_string(day) + "/";
    bind.Widget(mark + "Wait", Wait[static_cast<size_t>(day)]);
    bind.Widget(mark + "On", On[static_cast<size_t>(day)]);
  }

  // Coin offers.
  for (const CoinOffer& offerSpec : kCoinOffers) {
    Ref<GameObject> go;
    bind.Widget(PagePath(kCoinPage, std::string("Body/") + offerSpec.path), go);
    GameObject* button = go.Get();
    if (button == nullptr) continue;
    auto* gold = Add<GoldUIButton>(button);
    gold->isFree = offerSpec.free;
    gold->GemCost = offerSpec.gemCost;
    gold->CoinEarn = offerSpec.coinEarn;
    // Only the free offer has On and Off parts and a countdown. It is also kept in FreeGoldBtn,
    // through which IOpen hides it when no video is ready and PayAdReward pays its coins.
    if (offerSpec.free) {
      gold->TextOnn = Child(button, "Btn/On");
      gold->TextOfff = Child(button, "Btn/Off");
      gold->TxtOnOff = ChildComponent<Text>(button, "Btn/Off/TxtOnOff");
      gold->TextOff = "Free in ";
      FreeGoldBtn = gold;
    }
  }

  // Piece packs.
  for (int pack = 1; pack <= ShopPacks::kPiecePacks; ++pack) {
    const Ref<GameObject> go = action(PagePath(kPiecePage, "Body/Pack" + std::to_string(pack) + "/BtnBuy"),
                                      [pack](ShopUIController& s) { s.BuyProduct(ShopPacks::PiecePackProduct(pack)); });
    if (GameObject* button = go.Get()) piecePackButtons_[static_cast<size_t>(pack - 1)] = UIButton::On(*button);
    piecePackPrices_[static_cast<size_t>(pack - 1)] = ChildComponent<Text>(go.Get(), "Text");
  }
}

void ShopUIController::Start() {
  GameScreen::Start();
  // Prices are written once, here, and not on each opening.
  SetProductPrices();
}

// Shows the store's own price text. For an unknown product the label keeps the text it had and a
// warning is logged.
void ShopUIController::ShowProductPrice(const Ref<Text>& text, const std::string& productId) {
  Text* t = text.Get();
  if (t == nullptr) return;
  if (const Product* p = Services::Get().Store().Find(productId)) {
    t->SetText(p->price);
  } else {
    Log::Warning("Shop: the store sells no product '" + productId + "'");
  }
}

void ShopUIController::SetProductPrices() {
  // ShowProductPrice is static, so a plain function pointer can call it without an object.
  const auto price = &ShopUIController::ShowProductPrice;
  price(specialPackagePrice_, ShopPacks::kSpecialPackageProduct);
  for (const Ref<Text>& text : gemPassPrices_) price(text, ShopPacks::kGemPassProduct);
  for (int pack = 1; pack <= ShopPacks::kGemPacks; ++pack)
    price(gemPackPrices_[static_cast<size_t>(pack - 1)], ShopPacks::GemPackProduct(pack));
  for (int pack = 1; pack <= ShopPacks::kPiecePacks; ++pack)
    price(piecePackPrices_[static_cast<size_t>(pack - 1)], ShopPacks::PiecePackProduct(pack));
}

// The list is kept by hand: a new reference member reaches the visitor only when it is added here.
// Single references and whole arrays are passed alike.
void ShopUIController::VisitRefs(RefVisitor& v) {
  v(Anim);
  v(OpenChestAnim);
  v(BtnChest1);
  v(BtnChest2);
  v(BtnChest3);
  v(BtnChestAd1);
  v(BtnChestAd2);
  v(BtnChestFree);
  v(BtnChestClose);
  v(BtnOpenAgain);
  v(TxtChest1Time);
  v(TxtChest2Time);
  v(TxtOpenAgainCost);
  v(TxtChestSilver);
  v(TxtChestGold);
  v(TxtChestGoldX5);
  v(TxtChestGoldFakePrice);
  v(ItemsShow);
  v(MaterialInventoryPrefab);
  v(StatsTransform);
  v(StatsPrefab);
  v(OpenChestEffectParticle);
  v(PageBtns);
  v(BtnClose);
  v(TxtTitle);
  v(ShopTransform);
  v(ScrollRectEnsureVisible);
  v(FreeGoldBtn);
  v(SkillShops);
  v(SpecialPackageItemEditors);
  v(Gem7Days);
  v(Gem7DaysBonus);
  v(BtnGem7DaysClaim);
  v(Wait);
  v(On);
  v(TxtTotalClaim);
  v(TxtClaimPerDay);
  v(TxtClaimCount);
  v(TxtTimeLeft);
  v(gemPackButtons_);
  v(gemPackPrices_);
  v(piecePackButtons_);
  v(piecePackPrices_);
  v(specialPackagePrice_);
  v(gemPassPrices_);
  v(tabHolders_);
  v(viewport_);
  v(content_);
  v(discount_);
}

// ---------------------------------------------------------------- opening and closing

void ShopUIController::OnOpen() {
  GameScreen::OnOpen();
  // Despite its name, isOpening turns true only when IOpen has run to its end, and OnClosed sets
  // it back. openingSetUpDone_ turns true a little earlier, once the chest view is set up.
  isOpening = false;
  openingSetUpDone_ = false;
  // A quick close and reopen could find the earlier opening still waiting. It is stopped so that
  // two openings do not set the same tabs, buttons and timers in turns.
  StopRoutine(opening_);
  opening_ = StartRoutine(IOpen());
}

// Prepares a visit over several frames: the package slots first, then the pages and the selected
// tab, the buttons, badges and popup animation, and last the chest view and the pass countdown.
Routine ShopUIController::IOpen() {
  // This comes before ShowPages and the choice of the first page, so that both read
  // BuySpecialPackage after a possible day change.
  CheckSpecialPackage();
  openCount = 0;
  for (const Ref<UIButton>& tab : PageBtns) {
    if (UIButton* button = tab.Get()) button->OnDisableButton();
  }
  // A chest view left up by a visit that ended from it goes with the new visit.
  if (GameObject* view = OpenChestAnim.Get()) view->SetActive(false);
  co_await NextFrame();

  DataManager* store = DataManager::Instance();
  ShowPages();
  // The pages take the view's width before one of them is centered; centering first would aim at
  // positions that the resize then moves.
  FitPagesToView();
  // The special page opens first while its package is unsold. After the purchase that page is
  // hidden, so the chest page takes its place.
  const int first = store->BuySpecialPackage ? kChestPage : kSpecialPage;
  GlideToPage(first, false);
  // A tab shown just now (the skills) woke with its plain look: it takes the unselected one.
  for (const Ref<UIButton>& tab : PageBtns) {
    if (UIButton* button = tab.Get()) button->OnDisableButton();
  }
  if (UIButton* tab = PageBtns[static_cast<size_t>(first)].Get()) tab->OnEnableButton();
  // CheckSlideDots reads curIndex for the title, so the index is set before the call.
  curIndex = first;
  CheckSlideDots();
  CheckButtons();
  AdsManager* ads = AdsManager::Existing();
  if (GoldUIButton* free = FreeGoldBtn.Get()) {
    // The free coins are paid for a video, so the offer shows only while the ads manager exists
    // and has one ready. The button's state is refreshed only when it shows.
    const bool ready = ads != nullptr && ads->IsReady();
    free->gameObject()->SetActive(ready);
    if (ready) free->CheckButton(true);
  }
  if (UIButton* gemTab = PageBtns[kGemPage].Get()) {
    // The gem tab carries a badge only for a bought pass with at least one day to claim.
    if (store->Gem7DayNotClaimCount > 0 && store->Gem7DayBuy) {
      gemTab->ShowNotification();
    } else {
      gemTab->HideNotification();
    }
  }
  // The main menu's inventory and shop buttons are blocked while the shop is open. OnClosed opens
  // them again, so a button added here needs its counterpart there.
  if (UIController* hub = UIController::Existing()) {
    if (UIButton* b = hub->btnInventory.Get()) b->SuspendClick(true);
    if (UIButton* b = hub->btnShop.Get()) b->SuspendClick(true);
    if (Animator* menu = hub->AnimMainMenu.Get()) menu->Play("MainMenuPopdown");
  }
  RestartTimer();
  // Each video button shows only when its chest's waiting time has run out, that is at 0 or below.
  if (UIButton* b = BtnChestAd1.Get()) b->gameObject()->SetActive(store->SilverChestTime() <= 0);
  if (UIButton* b = BtnChestAd2.Get()) b->gameObject()->SetActive(store->GoldenChestTime() <= 0);
  if (Animator* anim = Anim.Get()) anim->Play("PopupShop");
  openCount = 0;
  SetChestPriceText();
  HandleUIGem7Days();
  for (const Ref<SkillShop>& offer : SkillShops)
    if (SkillShop* o = offer.Get()) o->SetupData();
  if (UIButton* chestTab = PageBtns[kChestPage].Get()) {
    // One free chest is enough for the badge, and so is the first-time chest flag.
    if (store->SilverChestTime() <= 0 || store->GoldenChestTime() <= 0 || store->FirstTimeOpenChest) {
      chestTab->ShowNotification();
    } else {
      chestTab->HideNotification();
    }
  }

  co_await NextFrame();
  co_await NextFrame();
  SetUpChestView();
  openingSetUpDone_ = true;
  // I7DaysGem does not end when the shop closes, so the loop of an earlier visit is stopped first.
  // Otherwise two loops would write the same label.
  StopRoutine(passTimer_);
  passTimer_ = StartRoutine(I7DaysGem());
  co_await WaitSeconds(0.1);
  isOpening = true;
  opening_ = {};
}

void ShopUIController::OnClose() {
  // A second close does nothing. GrantSpecialPackage relies on this, as the player may have closed
  // the shop during its wait.
  if (!IsOpen()) return;
  if (UIController* hub = UIController::Existing()) hub->CheckNoti();
  GameScreen::OnClose();
}

void ShopUIController::OnClosed() {
  // Undoes what IOpen blocked on the main menu, before the base class finishes the closing.
  isOpening = false;
  if (UIController* hub = UIController::Existing()) {
    if (UIButton* b = hub->btnInventory.Get()) b->SuspendClick(false);
    if (UIButton* b = hub->btnShop.Get()) b->SuspendClick(false);
    hub->CheckTooltipShop();
  }
  // The base gives the hub its width match back and the menu its "MainMenuPopup".
  GameScreen::OnClosed();
}

// ---------------------------------------------------------------- pages

bool ShopUIController::IsPageShown(int index) const {
  const DataManager* store = DataManager::Existing();
  // Without a store the special page counts as shown and the skill page as hidden.
  if (index == kSpecialPage) return store == nullptr || !store->BuySpecialPackage;
  // The skill page appears from checkpoint 6 on; at 5 it is still hidden.
  if (index == kSkillPage) return store != nullptr && store->CheckPoint > 5;
  // The pages between the special and the skill page show at all times, and an index outside the
  // range counts as not shown.
  return index > kSpecialPage && index < kPages;
}

int ShopUIController::FirstShownPage() const { return IsPageShown(kSpecialPage) ? kSpecialPage : kChestPage; }

// This relies on the page order: the skill page is the last one, and the piece page before it is
// never hidden.
int ShopUIController::LastShownPage() const { return IsPageShown(kSkillPage) ? kSkillPage : kPiecePage; }

// A page and its tab holder switch together, so no tab leads to a hidden page. The badge goes with
// the holder.
void ShopUIController::ShowPages() {
  for (int i = 0; i < kPages; ++i) {
    const bool shown = IsPageShown(i);
    if (RectTransform* page = ShopTransform[static_cast<size_t>(i)].Get()) page->gameObject()->SetActive(shown);
    if (GameObject* holder = tabHolders_[static_cast<size_t>(i)].Get()) holder->SetActive(shown);
  }
}

void ShopUIController::FitPagesToView() {
  const RectTransform* view = viewport_.Get();
  if (view == nullptr) return;
  const float width = view->rect().width;
  // The width can still be 0 before the first layout, and pages must not shrink to nothing. An
  // unchanged width returns at once, which keeps the call from LateUpdate cheap.
  if (width <= 0 || width == fittedWidth_) return;
  fittedWidth_ = width;
  for (const Ref<RectTransform>& page : ShopTransform) {
    // Only the width follows the view; each page keeps its own height.
    if (RectTransform* rt = page.Get()) rt->SetSizeDelta({width, rt->sizeDelta().y});
  }
  // The layout is recomputed at once, because callers center a page right after this and need the
  // new positions.
  UiLayout::Update();
}

void ShopUIController::LateUpdate() {
  // Each page is as wide as the view: a new screen size moves the view back onto its page.
  const float before = fittedWidth_;
  FitPagesToView();
  // The first fit, from a width of 0, is left out because IOpen centers the page itself. A running
  // glide is not interrupted either.
  if (fittedWidth_ != before && before > 0) {
    const ::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get();
    if (scroll != nullptr && !scroll->IsGliding()) GlideToPage(curIndex, false);
  }
}

void ShopUIController::GlideToPage(int index, bool animated) {
  ::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get();
  // An index out of range gives no page, so the call does nothing instead of reading past the
  // array.
  RectTransform* page = index >= 0 && index < kPages ? ShopTransform[static_cast<size_t>(index)].Get() : nullptr;
  if (scroll == nullptr || page == nullptr) return;
  if (animated) {
    scroll->ScrollToItem(*page);
  } else {
    scroll->CenterOnItem(*page);
  }
}

void ShopUIController::ScrollToIndex(int index) {
  if (index < 0 || index >= kPages) return;
  // A page that is not offered (the special package bought, the skills not reached) gives
  // way to its neighbour.
  if (!IsPageShown(index)) index = index == kSpecialPage ? kChestPage : kPiecePage;
  // The tabs change before curIndex does, since CheckTabButtons uses the old index to find the tab
  // to switch off.
  CheckTabButtons(index);
  curIndex = index;
  GlideToPage(index, true);
  CheckSlideDots();
}

// Does the same as ScrollToIndex but jumps to the page without a glide, including the swap of a
// hidden page for its neighbour.
void ShopUIController::CenterToIndex(int index) {
  if (index < 0 || index >= kPages) return;
  if (!IsPageShown(index)) index = index == kSpecialPage ? kChestPage : kPiecePage;
  CheckTabButtons(index);
  curIndex = index;
  GlideToPage(index, false);
  CheckSlideDots();
}

// Switches the old tab off before the new one on. When both are the same tab, this order leaves it
// selected.
void ShopUIController::CheckTabButtons(int index) {
  if (curIndex >= 0 && curIndex < kPages) {
    if (UIButton* tab = PageBtns[static_cast<size_t>(curIndex)].Get()) tab->OnDisableButton();
  }
  if (UIButton* tab = PageBtns[static_cast<size_t>(index)].Get()) tab->OnEnableButton();
}

// Sets the title of the current page. An index outside the pages leaves the old title in place.
void ShopUIController::CheckSlideDots() {
  if (Text* title = TxtTitle.Get()) {
    if (curIndex >= 0 && curIndex < kPages) title->SetText(Titles[static_cast<size_t>(curIndex)]);
  }
}

void ShopUIController::ScrollToNearest() {
  ::ScrollRectEnsureVisible* scroll = ScrollRectEnsureVisible.Get();
  if (scroll == nullptr) return;
  int nearest = -1;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < kPages; ++i) {
    RectTransform* page = ShopTransform[static_cast<size_t>(i)].Get();
    // Hidden pages are passed over so that the view cannot settle on one.
    if (page == nullptr || !page->gameObject()->activeSelf()) continue;
    const float d = scroll->GetDistanceToCenter(*page);
    // The strict comparison keeps the lower page when two are equally far from the center.
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  if (nearest < 0) return;
  // The special page can still be up right after its package was bought, as ShowPages may not have
  // run since. The chest page is taken instead.
  if (nearest == kSpecialPage && DataManager::Instance()->BuySpecialPackage) nearest = kChestPage;
  curIndex = nearest;
  GlideToPage(nearest, true);
}

void ShopUIController::OnBeginDrag(const PointerInfo& pointer) { tempPosX = pointer.position.x; }

void ShopUIController::OnEndDrag(const PointerInfo& pointer) {
  const float x = pointer.position.x;
  // A swipe needs a sixth of the screen's width: on a screen 1080 wide that is 180, and exactly
  // 180 already counts.
  const int threshold = Screen::width() / 6;
  const bool far = std::fabs(x - tempPosX) >= static_cast<float>(threshold);
  // A drag to the left leads to the next page, as long as the current one is not the last shown.
  if (far && x < tempPosX && curIndex < LastShownPage()) {
    ScrollToIndex(curIndex + 1);
  } else if (far && x > tempPosX && curIndex > 0) {
    // With the package bought, the chest page is the first one, so a drag to the right glides back
    // onto it instead of going to page 0.
    if (DataManager::Instance()->BuySpecialPackage && curIndex == kChestPage) {
      ScrollToIndex(kChestPage);
    } else {
      ScrollToIndex(curIndex - 1);
    }
  } else {
    // Reached by a short drag and by a swipe past either end. ScrollToNearest sets curIndex but
    // not the title, so the title follows here.
    ScrollToNearest();
    CheckSlideDots();
  }
}

// The relay lives on the Pages object and holds the shop by reference, so a drag that comes after
// the shop is gone is dropped.
void ShopDragRelay::OnBeginDrag(const PointerInfo& pointer) {
  if (ShopUIController* s = shop.Get()) s->OnBeginDrag(pointer);
}

void ShopDragRelay::OnEndDrag(const PointerInfo& pointer) {
  if (ShopUIController* s = shop.Get()) s->OnEndDrag(pointer);
}

// ---------------------------------------------------------------- purchases

void ShopUIController::BuyProduct(const std::string& productId) {
  // The answer may come much later, so the callback captures only a copy of the product id and not
  // this shop.
  Services::Get().Store().Purchase(productId, [productId](const PurchaseStore::Result& result) {
    // Nothing is handed out unless the outcome is Purchased. Only a failure is logged; other
    // outcomes end quietly.
    if (result.outcome != PurchaseStore::Outcome::Purchased) {
      if (result.outcome == PurchaseStore::Outcome::Failed)
        Log::Warning("Shop: the purchase of '" + productId + "' failed: " + result.message);
      return;
    }
    // The hand-out goes to the scene's shop when the payment comes back (the shop that
    // asked may be gone by then).
    UIController* hub = UIController::Existing();
    ShopUIController* shop = hub != nullptr ? hub->ShopUIController.Get() : nullptr;
    if (shop == nullptr) {
      Log::Error("Shop: '" + productId + "' was paid while no shop is in the scene; nothing was handed out");
      return;
    }
    shop->GrantProduct(result.productId);
  });
}

// Turns a paid product id into its hand-out. The pack number matters only for gem and piece packs,
// where it counts from 1; an id the shop does not know is logged and gives nothing.
void ShopUIController::GrantProduct(const std::string& productId) {
  const ShopPacks::Product product = ShopPacks::ForProduct(productId);
  switch (product.grant) {
    case ShopPacks::Grant::GemPack: GrantGemPack(product.pack); break;
    case ShopPacks::Grant::PiecePack: GrantPiecePack(product.pack); break;
    case ShopPacks::Grant::SpecialPackage: GrantSpecialPackage(); break;
    case ShopPacks::Grant::GemPass: ActivateGemPass(); break;
    case ShopPacks::Grant::NoAds:
      if (UIController* hub = UIController::Existing()) hub->OnBuyNoAd();
      break;
    case ShopPacks::Grant::None:
      Log::Warning("Shop: '" + productId + "' is not one of the shop's products; nothing is handed out");
      break;
  }
}

// ---------------------------------------------------------------- rewarded videos

bool ShopUIController::PaysAdReward(AdRewardType type) const {
  // These types must match the cases in PayAdReward. A type accepted here without a case there
  // would end in the default and pay nothing.
  return type == AdRewardType::FreeSilverChest || type == AdRewardType::FreeGoldenChest ||
         type == AdRewardType::FreeCoins;
}

void ShopUIController::PayAdReward(const Reward& reward) {
  switch (reward.type) {
    case AdRewardType::FreeSilverChest: OnOpenChestAd1Done(); break;
    case AdRewardType::FreeGoldenChest: OnOpenChestAd2Done(); break;
    case AdRewardType::FreeCoins:
      // The free offer's button holds the amount, so the coins are paid through it, and without
      // the button there is no payment.
      if (GoldUIButton* free = FreeGoldBtn.Get()) free->EarnCoin();
      break;
    default: break;
  }
}

DrawRandom& ShopUIController::Random() const {
  // Built on the first call and kept from then on, so the returned reference stays valid. A
  // generator set in the random member takes precedence, which lets the draws of the special
  // package be steered.
  static DrawRandom shared(::Random::Shared());
  return random != nullptr ? *random : shared;
}
