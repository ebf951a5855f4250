/*
 * Collects a grant of coins, gems, pieces, equipment and mana skills, displays it, and credits it
 * when the popup has closed. SetupEvent adds the amounts to the pending fields, opens the screen
 * and starts a routine that reaches ShowRows a few frames later. ShowRows works from the pending
 * totals, so it can run again after another grant. OnClose only begins the closing; OnClosed then
 * has ClaimItems hand everything over and CleanUp remove the cards. The pending fields, not the
 * widgets, decide what is credited, so a close before the rows appear still pays in full.
 */
#include "ui/RewardUIController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/Constants.h"
#include "data/enums/Category.h"
#include "equipment/ItemInventory.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"

namespace {
// Both the length of the skills array in ClaimItems and the least size the record's Skills must
// have before it is indexed.
constexpr int kManaSkillKinds = 6;

void ShowRow(const Ref<GameObject>& row, int amount) {
  if (GameObject* go = row.Get()) go->SetActive(amount > 0);
}

void SetQty(const Ref<Text>& text, int qty) {
  if (Text* t = text.Get()) t->SetText(Constants::FormatTimes(qty));
}

// Where the flying coins or gems start from; the fallback serves when the row is not bound.
Vec2 RowPosition(const Ref<GameObject>& row, Vec2 fallback) {
  if (const GameObject* go = row.Get()) return go->transform()->position();
  return fallback;
}
}  // namespace

// Fills the references by their path in the layout. The other methods test each reference before
// use, so an unset one costs only its own part of the display.
void RewardUIController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/BtnClose", &RewardUIController::OnClose);
  bind.Widget("Window/BtnClose", BtnClose);
  const std::string rows = "Window/Inset/Scroll/Viewport/RewardsTransform/";
  bind.Widget("Window/Inset/Scroll/Viewport", viewport_);
  bind.Widget("Window/Inset/Scroll/Viewport/RewardsTransform", RewardsTransform);
  bind.Widget(rows + "CoinGo", CoinGo);
  bind.Widget(rows + "CoinGo/TxtGold", TxtGold);
  bind.Widget(rows + "GemGo", GemGo);
  bind.Widget(rows + "GemGo/TxtGem", TxtGem);
  bind.Widget(rows + "MHGo", MHGo);
  bind.Widget(rows + "MHGo/MH", MH);
  bind.Widget(rows + "MSGo", MSGo);
  bind.Widget(rows + "MSGo/MS", MS);
  bind.Widget(rows + "MAGo", MAGo);
  bind.Widget(rows + "MAGo/MA", MA);
  bind.Widget(rows + "MWGo", MWGo);
  bind.Widget(rows + "MWGo/MW", MW);
  bind.Widget(rows + "SFGO", SFGO);
  bind.Widget(rows + "SFGO/SF", SF);
  bind.Widget(rows + "SFRGo", SFRGo);
  bind.Widget(rows + "SFRGo/SFR", SFR);
  bind.Widget(rows + "SLGo", SLGo);
  bind.Widget(rows + "SLGo/SL", SL);
  bind.Widget(rows + "SBGo", SBGo);
  bind.Widget(rows + "SBGo/SB", SB);
  bind.Widget(rows + "SDGo", SDGo);
  bind.Widget(rows + "SDGo/SD", SD);
  bind.Widget(rows + "SMGo", SMGo);
  bind.Widget(rows + "SMGo/SM", SM);
  bind.Widget("CardTemplate", cardTemplate_);
  // The layout shows every row (so it can be looked at alone); a popup starts with none.
  for (const Ref<GameObject>* row : {&CoinGo, &GemGo, &MHGo, &MSGo, &MAGo, &MWGo, &SFGO, &SFRGo, &SLGo, &SBGo, &SDGo, &SMGo})
    ShowRow(*row, 0);
}

void RewardUIController::SetupEvent(int gold_, int gem_, int mh_, int ms_, int ma_, int mw_,
                                    const std::vector<std::string>& equips_, int sf_, int sfr_, int sl_, int sb_,
                                    int sd_, int sm_) {
  // A popup still open (or closing) keeps what it has not credited yet: the new grant
  // adds to it, so nothing handed out is lost.
  using SaturatingMath::Add;
  // A negative amount counts as 0, so no grant can shrink what is waiting: with 300 pending, a
  // grant of 200 makes 500 and one of -50 leaves 300.
  gold = Add(gold, std::max(gold_, 0));
  gem = Add(gem, std::max(gem_, 0));
  mh = Add(mh, std::max(mh_, 0));
  ms = Add(ms, std::max(ms_, 0));
  ma = Add(ma, std::max(ma_, 0));
  mw = Add(mw, std::max(mw_, 0));
  sf = Add(sf, std::max(sf_, 0));
  sfr = Add(sfr, std::max(sfr_, 0));
  sl = Add(sl, std::max(sl_, 0));
  sb = Add(sb, std::max(sb_, 0));
  sd = Add(sd, std::max(sd_, 0));
  sm = Add(sm, std::max(sm_, 0));
  // Appended at the end because cardsShown_ is an index into this list; inserting earlier would
  // shift identifiers past it. Duplicates stay, each with its own card and its own credit.
  equips.insert(equips.end(), equips_.begin(), equips_.end());

  OnOpen();
  // Undoes the suspension OnClose put on the button, without which a reopened popup could not be
  // closed by it.
  if (UIButton* close = BtnClose.Get()) close->SuspendClick(false);
  // Only one setup routine runs at a time; a grant arriving during the wait starts it afresh, and
  // the rows then show the combined amounts.
  if (setup_) StopRoutine(setup_);
  setup_ = StartRoutine(ISetupEvent());
}

void RewardUIController::SetUpEventSkill(int sf_, int sfr_, int sl_, int sb_, int sd_, int sm_) {
  SetupEvent(0, 0, 0, 0, 0, 0, {}, sf_, sfr_, sl_, sb_, sd_, sm_);
}

// Plays the sound after one frame and fills the rows two frames later. Each wait is a point where
// OnClose or a new SetupEvent can stop it.
Routine RewardUIController::ISetupEvent() {
  co_await NextFrame();
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("Reward");
  co_await NextFrame();
  co_await NextFrame();
  ShowRows();
}

// Writes totals rather than the latest grant: 100 coins followed by 50 more read as 150. The order
// matters at the end, since FitRows counts the tiles that are active by then.
void RewardUIController::ShowRows() {
  ShowRow(CoinGo, gold);
  ShowRow(GemGo, gem);
  ShowRow(MHGo, mh);
  ShowRow(MSGo, ms);
  ShowRow(MAGo, ma);
  ShowRow(MWGo, mw);
  ShowRow(SFGO, sf);
  ShowRow(SFRGo, sfr);
  ShowRow(SLGo, sl);
  ShowRow(SBGo, sb);
  ShowRow(SDGo, sd);
  ShowRow(SMGo, sm);
  if (Text* t = TxtGold.Get()) t->SetText(Constants::FormatTimes(gold));
  if (Text* t = TxtGem.Get()) t->SetText(Constants::FormatTimes(gem));
  SetQty(MH, mh);
  SetQty(MS, ms);
  SetQty(MA, ma);
  SetQty(MW, mw);
  SetQty(SF, sf);
  SetQty(SFR, sfr);
  SetQty(SL, sl);
  SetQty(SB, sb);
  SetQty(SD, sd);
  SetQty(SM, sm);

  // One card per identifier not yet shown (a grant added to an open popup adds its own).
  const DataManager* store = DataManager::Existing();
  // With two identifiers already handled and a third appended, the loop starts at index 2 and adds
  // one card. Restarting from 0 would duplicate the first two.
  for (; cardsShown_ < static_cast<int>(equips.size()); ++cardsShown_) {
    const std::string& id = equips[static_cast<size_t>(cardsShown_)];
    std::optional<ItemInventory> item = store != nullptr ? store->GetItemInventoryByID(id) : std::nullopt;
    if (!item) {
      Log::Warning("Reward popup: no equipment '" + id + "' in the catalogue; no card is shown for it");
      // The loop still advances the counter, so the identifier is not looked up again while this
      // popup lasts. It stays in equips, and ClaimItems passes it on all the same.
      continue;
    }
    AddCard(*item);
  }
  FitRows();
}

// Copies the template under RewardsTransform, after the fixed rows; CardCount and CleanUp take
// every child from kRowCount on to be a card.
void RewardUIController::AddCard(const ItemInventory& item) {
  RectTransform* rewards = RewardsTransform.Get();
  const GameObject* card = cardTemplate_.Get();
  if (rewards == nullptr || card == nullptr) return;
  GameObject* copy = GameObject::Instantiate(card, rewards);
  copy->name = "Card";
  copy->transform()->SetLocalPosition({0, 0});
  copy->transform()->SetLocalScale({1, 1});
  const GamePlayResource* hub = GamePlayResource::Existing();
  const auto image = [copy](const char* path) -> Image* {
    Transform* t = copy->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<Image>() : nullptr;
  };
  if (Image* frame = image("Frame"); frame != nullptr && hub != nullptr) {
    // A negative rarity becomes a huge unsigned number, so the single upper-bound test rejects it
    // too and the frame keeps the template's sprite.
    const auto rarity = static_cast<size_t>(item.Rarity);
    if (rarity < hub->ItemRankSprite.size()) frame->SetSprite(hub->ItemRankSprite[rarity]);
  }
  if (Image* icon = image("Icon"); icon != nullptr && hub != nullptr && hub->IconEquipmentSpriteLoader) {
    icon->SetSprite(hub->IconEquipmentSpriteLoader->GetSprite(item.ID));
  }
  if (Transform* name = copy->transform()->Find("TxtName")) {
    if (Text* t = name->gameObject()->GetComponent<Text>()) t->SetText(item.Name);
  }
  // Only the "new" mark is on.
  if (Transform* mark = copy->transform()->Find("New")) mark->gameObject()->SetActive(true);
  // FitRows counts active children only, so an inactive copy would get no room in the height.
  copy->SetActive(true);
}

void RewardUIController::FitRows() {
  // The tiles sit in the middle of the window; more than it holds scroll.
  RectTransform* rewards = RewardsTransform.Get();
  RectTransform* viewport = viewport_.Get();
  if (rewards == nullptr || viewport == nullptr) return;
  const auto* grid = rewards->gameObject()->GetComponent<GridLayoutGroup>();
  if (grid == nullptr) return;
  // Hidden rows take no cell, and cards being destroyed are about to give theirs up, so neither
  // counts.
  int shown = 0;
  for (int i = 0; i < rewards->childCount(); ++i) {
    const GameObject* child = rewards->GetChild(i)->gameObject();
    if (child->activeSelf() && !child->isPendingDestroy()) ++shown;
  }
  int columns = 1, rows = 1;
  grid->GridShape(shown, columns, rows);
  // Cells, the gaps between them and the padding. Three rows of 200 with spacing 20 and padding 10
  // above and below need 600 + 40 + 20 = 660; the max keeps zero rows from subtracting a gap.
  const float needed = static_cast<float>(rows) * grid->cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * grid->spacing.y + grid->padding.top +
                       grid->padding.bottom;
  // Never shorter than the viewport, which gives a small grant the whole window to be laid out in.
  rewards->SetHeight(std::max(needed, viewport->rect().height));
}

// Skips cards already marked for destruction, which can still be among the children after CleanUp.
int RewardUIController::CardCount() const {
  const RectTransform* rewards = RewardsTransform.Get();
  if (rewards == nullptr) return 0;
  int cards = 0;
  for (int i = kRowCount; i < rewards->childCount(); ++i) {
    if (!rewards->GetChild(i)->gameObject()->isPendingDestroy()) ++cards;
  }
  return cards;
}

void RewardUIController::OnClose() {
  // One close, one crediting: a second tap while the popup goes away does nothing.
  if (!IsOpen()) return;
  if (UIButton* close = BtnClose.Get()) close->SuspendClick(true);
  // Stops rows and cards from appearing while the popup goes away. The amounts are untouched and
  // wait for OnClosed.
  if (setup_) StopRoutine(setup_);
  setup_ = {};
  GameScreen::OnClose();
}

void RewardUIController::OnClosed() {
  GameScreen::OnClosed();
  // Claiming comes before the cleaning, and the interstitial after both, so the reward is handed
  // over before anything else is shown.
  ClaimItems();
  CleanUp();
  DataManager* store = DataManager::Existing();
  if (store != nullptr && store->UserPropertyType != UserPropertyType::Whale && store->claimQuest)
    store->ShowInterstitial();
}

void RewardUIController::ClaimItems() {
  DataManager* store = DataManager::Existing();
  UIController* hub = UIController::Existing();
  if (store == nullptr) {
    Log::Error("Reward popup: no player store; nothing is credited");
    // The amounts are dropped here rather than kept, so they do not turn up in the next grant.
    ClearPending();
    return;
  }
  const Vec2 from = transform()->position();
  // With a UIController the amount goes to SpawnGold and the balance is not touched here; without
  // one it is added directly. Doing both would risk paying twice. Gems follow the same rule.
  if (gold > 0) {
    if (hub != nullptr)
      hub->SpawnGold(gold, RowPosition(CoinGo, from));
    else
      store->Gold_(SaturatingMath::Add(store->Gold_(), gold));
  }
  if (gem > 0) {
    if (hub != nullptr)
      hub->SpawnGem(gem, RowPosition(GemGo, from));
    else
      store->Gem_(SaturatingMath::Add(store->Gem_(), gem));
  }
  if (mh > 0) store->AddMaterialToInventory(static_cast<int>(Category::Helmet), mh);
  if (mw > 0) store->AddMaterialToInventory(static_cast<int>(Category::Weapon), mw);
  if (ma > 0) store->AddMaterialToInventory(static_cast<int>(Category::Armor), ma);
  if (ms > 0) store->AddMaterialToInventory(static_cast<int>(Category::Shield), ms);
  for (const std::string& id : equips) store->AddItemToInventory(id);
  // The position in this array is the index into the record's Skills, so reordering it would
  // credit the wrong skill.
  const std::array<int, kManaSkillKinds> skills{sf, sfr, sl, sb, sd, sm};
  // Grows the record only when a skill is granted, and never shortens it. If it holds four counts
  // and sd is 2, it becomes six long and Skills[4] goes from 0 to 2; without the resize that index
  // would lie past the end.
  if (std::any_of(skills.begin(), skills.end(), [](int n) { return n > 0; }) &&
      store->Skills.size() < static_cast<size_t>(kManaSkillKinds)) {
    Log::Warning("Reward popup: the record holds fewer than six mana-skill counts; the missing ones start at 0");
    store->Skills.resize(kManaSkillKinds, 0);
  }
  for (size_t i = 0; i < skills.size(); ++i) {
    if (skills[i] > 0) store->Skills[i] = SaturatingMath::Add(store->Skills[i], skills[i]);
  }
  // Emptied once everything is handed over, so the next close cannot credit the same grant again.
  ClearPending();
  if (hub != nullptr) {
    // After the pieces were added, so the inventory screen refreshes from the new counts.
    if (InventoryController* inventory = hub->InventoryController.Get()) inventory->OnUpdateMaterials();
    hub->CheckPigData(false);
  }
}

// cardsShown_ must go back to 0 together with equips; left at 2, it would make the next popup skip
// its first two cards.
void RewardUIController::ClearPending() {
  gold = gem = mh = ms = ma = mw = sf = sfr = sl = sb = sd = sm = 0;
  equips.clear();
  cardsShown_ = 0;
}

void RewardUIController::CleanUp() {
  RectTransform* rewards = RewardsTransform.Get();
  if (rewards == nullptr) return;
  // The rows stay; every card after them goes.
  for (int i = kRowCount; i < rewards->childCount(); ++i) {
    // The index climbs while cards are destroyed, which relies on a destroyed child staying in the
    // list, marked as pending, until later.
    Object::Destroy(rewards->GetChild(i)->gameObject());
  }
}
