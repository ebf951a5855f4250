#pragma once
// The one popup that shows and credits every reward handed out outside a battle: coins,
// gems, pieces of the four kinds, equipment and the six mana skills. Nothing is credited
// until the player closes it; then coins and gems fly into the counters and the rest is
// added at once. Grants that arrive while it is open are added to what it will credit, and
// the close credits once (its button is suspended from the first tap).
#include <array>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RefVisitor.h"
#include "platform/core/Routine.h"
#include "ui/GameScreen.h"

class Animator;
class GameObject;
class RectTransform;
class Text;
class UIButton;
struct ItemInventory;

class RewardUIController : public GameScreen {
 public:
  static constexpr const char* kLayout = "reward";
  // The twelve rows come first under RewardsTransform; the item cards follow them.
  static constexpr int kRowCount = 12;

  Ref<Animator> Anim;
  // Rows: coins, gems, pieces of Helmet, Shield, Armor, Weapon, then the mana skills
  // Freeze, Fire, Lightning, Bounce, Double, Multi.
  Ref<GameObject> CoinGo, GemGo, MHGo, MSGo, MAGo, MWGo, SFGO, SFRGo, SLGo, SBGo, SDGo, SMGo;
  Ref<Text> TxtGold, TxtGem;
  // The piece and skill counters' "x N" texts; each row's icon is its kind's.
  Ref<Text> MH, MS, MA, MW;
  Ref<Text> SF, SFR, SL, SB, SD, SM;
  Ref<RectTransform> RewardsTransform;
  Ref<UIButton> BtnClose;

  // What the close will credit.
  int gold = 0, gem = 0, mh = 0, ms = 0, ma = 0, mw = 0, sf = 0, sfr = 0, sl = 0, sb = 0, sd = 0, sm = 0;
  std::vector<std::string> equips;

  // Shows the popup for these amounts (pieces by kind, equipment by identifier, mana skills
  // by kind), added to any still waiting in an open popup.
  void SetupEvent(int gold, int gem, int mh, int ms, int ma, int mw, const std::vector<std::string>& equips,
                  int sf = 0, int sfr = 0, int sl = 0, int sb = 0, int sd = 0, int sm = 0);
  // Only mana skills.
  void SetUpEventSkill(int sf, int sfr, int sl, int sb, int sd, int sm);
  // The close button: "PopdownSystems", then 0.333 s later (real time) the crediting.
  void OnClose() override;

  bool OpenWhenLoaded() const override { return false; }
  // The item cards shown now (after the rows).
  int CardCount() const;

  void VisitRefs(RefVisitor& v) override {
    v(Anim);
    v(CoinGo), v(GemGo), v(MHGo), v(MSGo), v(MAGo), v(MWGo);
    v(SFGO), v(SFRGo), v(SLGo), v(SBGo), v(SDGo), v(SMGo);
    v(TxtGold), v(TxtGem), v(MH), v(MS), v(MA), v(MW);
    v(SF), v(SFR), v(SL), v(SB), v(SD), v(SM);
    v(RewardsTransform), v(BtnClose), v(cardTemplate_), v(viewport_);
  }

 protected:
  void Bind(ScreenBinder& bind) override;
  void OnClosed() override;

 private:
  Routine ISetupEvent();
  void ShowRows();
  void AddCard(const ItemInventory& item);
  void FitRows();
  void ClaimItems();
  void CleanUp();
  void ClearPending();

  Ref<GameObject> cardTemplate_;
  Ref<RectTransform> viewport_;
  int cardsShown_ = 0;  // how many of `equips` have their card
  RoutineHandle setup_;
};
