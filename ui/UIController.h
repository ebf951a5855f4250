#pragma once
// The screen hub of the main scene: every screen controller is reached through its fields,
// and it owns the main menu and the battle display. Its layout ("ui_controller") is the
// scene's interface canvas: the main menu, the battle display, the transition cloud and the
// currency bar; the popups are loaded under it, so they share its canvas scaler.
//
// The menu builds in five steps one frame apart (ISetupMainMenu), shows its buttons by
// progress and opens one popup of its own accord. Every way into a battle goes through
// OnPlayAtCheckpoint: stamina, the cloud, the camera widening from 10 to 24 units, then the
// battle driver. Coins and gems fly into the counters (SpawnGold, SpawnGem).
//
// A screen that is not in this build yet has its field (empty) and its opener logs at debug
// level and does nothing visible.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleAds.h"
#include "battle/BattleDisplay.h"
#include "battle/BattleEffects.h"
#include "battle/BonusDisplay.h"
#include "battle/HeroGearDisplay.h"
#include "battle/RewardIconScreens.h"
#include "battle/RunBonuses.h"
#include "battle/StageTrack.h"
#include "battle/StarIngameDisplay.h"
#include "data/enums/Category.h"
#include "data/enums/CoinGemType.h"
#include "data/enums/ManaSkillType.h"
#include "equipment/ItemInventory.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/core/Vec2.h"
#include "platform/render/Sprite.h"
#include "state/AdRewardPayer.h"
#include "state/MenuStateView.h"
#include "state/SceneSeam.h"
#include "ui/GameScreen.h"

class Animator;
class Camera;
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class MatchWidth;
class Text;
class Transform;
class UIButton;
class CheckpointView;
class FylingCoinGem;
class StageCheckpoint;
class StarIngameItem;
class IngameSkillInventory;
// The screens, one field each (those of later builds stay empty until they land).
class GachaponController;
class InventoryController;
class ItemDetailController;
class CurrencyUIController;
class GameOverUIController;
class EvolveUIController;
class ReviveUIController;
class ShopUIController;
class CampaignUIController;
class PauseUIController;
class NoticeUIController;
class TutorialUIController;
class SettingUIController;
class RewardUIController;
class RewardStageUIController;
class PiggyBankUIController;
class LevelSelectController;
class UseGemUIController;
class BuyGemUIController;
class DailyQuestUIController;
class DailyRewardUIController;
class SlotMachineUIController;
class RateUIController;
class StarterPackUIController;
class LoadingUIController;
class BuySkillUIController;
class TutorialController;
class BlackMarketUIController;
class LuckySpinUIController;
class BuyStaminaUIController;

class UIController : public Singleton<UIController, GameScreen>,
                     public MenuStateView,
                     public BattleDisplay,
                     public BattleEffects,
                     public HeroGearDisplay,
                     public StageTrack,
                     public StarIngameDisplay,
                     public RewardIconScreens,
                     public AdRewardPayer,
                     public BattleAds,
                     public BonusDisplay {
 public:
  static constexpr const char* kLayout = "ui_controller";
  static constexpr int kStaminaPerBattle = 10;
  static constexpr double kEntryDelaySeconds = 0.5;
  static constexpr double kShopPageDelaySeconds = 0.1;
  static constexpr float kMenuWidth = 10;
  static constexpr float kBattleWidth = 24;
  static constexpr int kStageMarkers = 8;
  static constexpr float kTutManaSkillHole = 170;  // the spotlight around a skill slot

  UIController() { cameraScaleSpeed = 5; }

  // ---- scene ----
  Ref<::Camera> Camera;
  float cameraScaleSpeed = 0;
  Ref<Transform> GoldBoder;
  Ref<::CanvasScaler> CanvasScaler;
  Ref<GameObject> InGameUI;
  Ref<GameObject> MainMenuUI;
  Ref<GameObject> GachaUI;
  Ref<GameObject> InventoryUI;

  // ---- the screens ----
  Ref<::GachaponController> GachaponController;
  Ref<::InventoryController> InventoryController;
  Ref<::ItemDetailController> ItemDetailController;
  Ref<::CurrencyUIController> CurrencyUIController;
  Ref<::GameOverUIController> GameOverUIController;
  Ref<::EvolveUIController> EvolveUIController;
  Ref<::ReviveUIController> ReviveUIController;
  Ref<::ShopUIController> ShopUIController;
  Ref<::CampaignUIController> CampaignUIController;
  Ref<::PauseUIController> PauseUIController;
  Ref<::NoticeUIController> NoticeUIController;
  Ref<::TutorialUIController> TutorialUIController;
  Ref<::SettingUIController> SettingUIController;
  Ref<::RewardUIController> RewardUIController;
  Ref<::RewardStageUIController> RewardStageUIController;
  Ref<::PiggyBankUIController> PiggyBankUIController;
  Ref<::LevelSelectController> LevelSelectController;
  Ref<::UseGemUIController> UseGemUIController;
  Ref<::BuyGemUIController> BuyGemUIController;
  Ref<::DailyQuestUIController> DailyQuestUIController;
  Ref<::DailyRewardUIController> DailyRewardUIController;
  Ref<::SlotMachineUIController> SlotMachineUIController;
  Ref<::RateUIController> RateUIController;
  Ref<::StarterPackUIController> StarterPackUIController;
  Ref<::LoadingUIController> LoadingUIController;
  Ref<::BuySkillUIController> BuySkillUIController;
  Ref<::TutorialController> TutorialController;
  Ref<::BlackMarketUIController> BlackMarketUIController;
  Ref<::LuckySpinUIController> LuckySpinUIController;
  Ref<::BuyStaminaUIController> BuyStaminaUIController;
  Ref<::MatchWidth> MatchWidth;

  // ---- the main menu ----
  Ref<Animator> CloudAnim;
  Ref<Animator> AnimMainMenu;
  Ref<UIButton> btnPlay, btnInventory, btnShop, btnSetting, btnFreeMaterial, btnStageReward, btnPiggyBank, btnNoAd,
      btnDailyQuest, btnDailyReward, btnStarterPack, btnBlackMarket;
  Ref<Transform> PlayerTransform;
  Ref<::CheckpointView> CheckpointView;
  Ref<Animator> AnimBtnFreeMaterial;
  Ref<Animator> AnimTooltipShop;
  Ref<Text> TxtCurrentCheckpoint;
  Ref<Text> TxtTimeStarterPack;
  Ref<Animator> AnimBtnStarterPack;
  Ref<Text> TxtFreeGem;
  Ref<Text> TxtStarterPackName;
  Ref<Text> TxtBlackMarketTime;
  Ref<Transform> InGameCoinPos;
  Ref<Transform> InGameEXPPos;

  // ---- the battle display ----
  Ref<Text> TxtLevel;
  Ref<Text> TxtGold;
  Ref<Text> TxtStage;
  Ref<Image> prgExp, prgHP, prgHPBar, prgCheckPoint, prgStage, prgShieldBoss;
  Ref<UIButton> btnPause;
  std::vector<Ref<StageCheckpoint>> ListStageOnCheckPoint;
  std::array<Ref<StageCheckpoint>, 3> LastStageCheckpoint;
  Ref<Text> TxtCheckpoint;
  Ref<Animator> WarningAnim;
  Ref<GameObject> ShieldBossProgress;
  Ref<Image> Shadow;
  Ref<Image> PrgStageCheckpoint;
  std::vector<Ref<IngameSkillInventory>> IngameSkillInventories;
  Ref<GameObject> ManaSkillZone;
  std::array<Ref<StarIngameItem>, 3> StarIngameItems;
  Ref<Image> StarIcon;
  std::vector<std::shared_ptr<Sprite>> StarIcons;  // by StarConditionType
  Ref<GameObject> SkillFreezeGO, SkillFireGO, SkillLightningGO, SkillBounceGO, SkillDoubleGO, SkillMultiGO;
  Ref<Text> TxtSkillFreezeChance, TxtSkillFireChance, TxtSkillLightningChance, TxtSkillBounceChance,
      TxtSkillDoubleChance, TxtSkillMultiChance;
  Ref<GameObject> PtsFreeze, PtsFire, PtsLightning, PtsBounce, PtsDouble, PtsMulti;
  Ref<Image> PrgArmor, PrgHelmet, PrgShield;

  // ---- lucky wheel and piggy display ----
  Ref<GameObject> HBtnLuckySpin;
  Ref<UIButton> BtnLuckySpin;
  Ref<Text> TxtLuckySpinTime;
  Ref<Animator> AnimBtnLuckySpin;
  Ref<Animator> PigSkeleton;
  Ref<GameObject> PigTimeLeftZone;
  Ref<GameObject> PigCollectEffect;
  Ref<GameObject> HBtnPiggyBank;
  Ref<Text> TxtPigTimeLeft;
  Ref<Text> TxtPigGemCollected;

  double timeleft = 0;
  bool isOpenDailyRewardFromStart = false;
  bool IsShowRating = false;
  bool IsOpenBlackmarket = false;

  // ---- debug read-outs ----
  Ref<Text> TxtDifficult;
  Ref<Text> TxtDebug;
  Ref<Text> TxtUserProperty;

  void Awake() override;
  void Start() override;

  // ---- the menu's handlers ----
  void OnBtnPlayClick();
  void OnBtnInventory();
  void OnOpenShop();
  void OnPauseGame();
  void OnSetting();
  void OnFreeMaterial();
  // The ladder of the carousel's chapter.
  void OnOpenStageReward();
  // The ladder button's badge: lit while a step of the carousel's chapter can be claimed.
  void CheckStageRewardBadge();
  void OnOpenPiggyBank();
  void OnDailyQuest();
  void OnDailyReward();
  void OnOpenStarterPack();
  void OnOpenBlackMarket();
  // The market, at the top of its list or where it was (the offer chain, back from a chest).
  void OpenBlackMarket(bool scrolltotop);
  void OnOpenLuckySpin();
  void OnAnimBtnFreeMaterialComplete(const std::string& state);
  void OnAnimTooltipComplete(const std::string& state);
  void OnPigCompleteAnim(const std::string& state);
  void OnBeginDragChapter();

  // The chain of offers after the popup of the menu build: run by the close of the daily
  // reward and of the boost window.
  void ChainAfterDailyReward();
  void ChainAfterStarterPack();

  // Opens the shop on page `index` from any state of the menu (three frames later, or 0.5 s
  // after closing the panels in its way).
  void CheckCloseInventory(int index);
  void OpenShopFromOher(int index);
  void OnBuyNoAd();

  // The free-pieces video (AdRewardPayer, type 4): the button hides and the reward popup
  // shows the pieces, credited when it closes.
  bool PaysAdReward(AdRewardType type) const override { return type == AdRewardType::FreePieces; }
  void PayAdReward(const Reward& reward) override;

  // Debug controls only.
  void UnlockCheckPoint();
  void DebugTest();
  void TestTutorial();

  // ---- badges (MenuStateView) ----
  void CheckNoti() override;
  void CheckNotiDailyQuest() override;
  void CheckTooltipShop() override;
  bool IsShopTooltipShown() const override;
  void CheckLuckySpin();
  void ShowDailyRewardBadge() override;
  bool IsFreeMaterialButtonShown() const override;
  void PlayFreeMaterialOn() override;
  // The piggy display (after the store's check): the resting pig by the balance, or the
  // count-up of the gems just taken; the 48-hour countdown while one runs.
  void ShowPigData(const PiggyBankData& bank, int countedFrom, int taken, bool iscontinue) override;
  void CheckPigData(bool iscontinue);
  // The countdown read 0: the bank is emptied.
  void ResetPigData();
  // The balance the piggy display shows (behind the record's while it counts up).
  int PigShownBalance() const { return pigShown_; }
  void ShowDifficultText(const std::string& text) override;
  void ShowUserPropertyText(const std::string& text) override;

  // ---- the way into a battle ----
  // Below 10 stamina the stamina window opens and nothing else happens; otherwise 10 stamina
  // is paid and 0.5 s later (unscaled) the transition into the battle starts. Without a
  // battle driver in the scene nothing is paid and false comes back.
  bool OnPlayAtCheckpoint(int checkpoint, bool continuee, const IngameData& data) override;
  // Whether the way into a battle is under way (from the payment to the battle's start).
  bool IsEnteringBattle() const { return enteringBattle_; }

  // ---- the battle display (BattleDisplay, StageTrack, StarIngameDisplay) ----
  void ShowInGameUI() override;
  void ShowManaSkillZone() override;
  void SetupIngameSkillInventory(int slot, ManaSkillType type, bool isShow, bool showeffect, bool usenow) override;
  void SetTxtGold(const std::string& text) override;
  void SetStageFill(float fill) override;
  // The HP bar from the hero: the frame grows with his max HP (188 at 500), the fill with
  // his HP.
  void SetHPProgress() override;
  void SetHPProgress(int hp, int maxhp);
  void OnShowWarning(bool withShieldBar) override;
  void SetShieldBossFill(float fill) override;
  void HideShieldBoss() override;
  void ClearBossWarning() override;
  // The cleared stage's coins count up into the run's total, then the next screen.
  void IncreaseInGameGold(int qty) override;
  // The end marker takes look `look` of LastStageCheckpoint (0 ordinary, 1 miniboss, 2 boss).
  void ShowLastStageCheckpoint(int look) override;
  void UpdateStageCheckpoint(const StageTrackView& view) override;
  void SetupData(int item, StarConditionType type, int qtymax) override;
  void ShowStarIcon(StarConditionType type) override;
  void AddQty(int qty) override;
  void PauseResumeStarIngame(bool pause) override;
  // The battle's banner and leaving interstitial (BattleAds), through the store's gates.
  void ShowBanner() override;
  void HideBanner() override;
  void ShowInterstitial() override;
  // The pause button works in a running battle while the hero stands and no battle-end
  // screen (revive offer, result) is up.
  bool CanPause() const;
  // The two-step spotlight tutorial on the first in-battle mana-skill slot.
  void ShowTutManaSkill();

  // ---- flights and effects ----
  // One pooled reward icon at `pos` under the hub, flying (or falling) to `des`; `callback`
  // runs on its arrival. Without an icon template no icon is made: the callback runs at once
  // and null comes back.
  FylingCoinGem* SpawnFlyingCoinGem(bool x2, float speed, Vec2 pos, CoinGemType type, Ref<Transform> des,
                                 std::function<void()> callback, bool excuseNow, int qty,
                                 std::optional<ItemInventory> item, Category category, ManaSkillType skilltype,
                                 const std::string& xx);
  // Coins or gems flown into the balance. The whole amount is credited at once (a save or a
  // kill during the flight keeps it); the counter shows each icon's share as it lands.
  void SpawnGold(int earn, Vec2 pos);
  void SpawnGem(int earn, Vec2 pos);
  void SpawnStamina(Vec2 pos);
  void SpawnFlyingGoldInSM(int qty, Vec2 pos, std::function<void()> callback);
  void SpawnFlyingGemInSM(int qty, Vec2 pos, std::function<void()> callback);
  void SpawnFlyingGoldInGacha(int qty, Vec2 pos, std::function<void()> callback);
  void SpawnFlyingGemInGacha(int qty, Vec2 pos, std::function<void()> callback);
  // A run bonus's coin or gem icons from `from` into the slot machine's counters (or the
  // reward wheel's, with `wheel`); without the hub they land at once.
  static RunBonuses::Flight BonusFlight(bool gems, bool wheel, Vec2 from);
  GameObject* SpawnSpark(Vec2 pos, float rot) override;
  GameObject* SpawnBlood(Vec2 pos, float rot) override;
  GameObject* SpawnSomething(const Template* prefab, Vec2 pos, float rot, float time) override;
  // The hero's gear bars and shot-chance icons in the battle display (HeroGearDisplay).
  void SetGaugeFill(Gauge gauge, float fill) override;
  void SetSkillChance(ProjectileEffectType effect, bool shown, const std::string& text) override;
  // The run bonuses' particles and gauge refills (BonusDisplay).
  void PlayChanceParticle(ProjectileEffectType effect) override;
  float GaugeFill(Gauge gauge) override;
  void SetBonusGaugeFill(Gauge gauge, float fill) override;
  // The last run's coins and gems (MenuStateView): already in the balance, only flown.
  void ShowGoldFlight(int amount) override;
  void ShowGemFlight(int amount) override;
  // What the reward icons read (RewardIconScreens): GoldBoder, and the slot machine's showing.
  Transform* PickupLandingLine() override;
  bool IsSlotMachineShown() override;
  // Coins and gems credited but not yet landed in the currency bar.
  int GoldInFlight() const { return goldInFlight_; }
  int GemInFlight() const { return gemInFlight_; }

  // ---- screens that cover the whole screen (GameScreen) ----
  void FullScreenOpened(const ScreenController& screen);
  void FullScreenClosing(const ScreenController& screen);
  void FullScreenClosed(const ScreenController& screen);

  // The five steps of the menu build have run.
  bool IsMenuBuilt() const { return menuBuilt_; }

 protected:
  void Bind(ScreenBinder& bind) override;

 private:
  // The chapter the carousel shows (0-based); the first one while there is no carousel.
  int SelectedChapterIndex() const;
  Routine ISetupMainMenu();
  void MenuStep0();
  void MenuStep1();
  void MenuStep2();
  void MenuStep3();
  void MenuStep4();
  Routine ICheckCloseInventory(int index);
  Routine IBuyNoAd();
  Routine ITransition(int checkpoint, bool continuee, IngameData data);
  Routine IShowWarning();
  Routine IIncreaseInGameGold(int qty);
  Routine ISetTimeBlackMarket();
  Routine IUpdateTimeStarterPack();
  Routine ILuckySpinTime();
  Routine IPigCountUp();
  Routine IPigUpdateData();
  void PlayPigResting(int balance);
  void ShowPigBalance(int balance);
  // Starts `routine` unless the one in `handle` still runs: the countdowns only show values
  // the store lowers, so one of each is enough however often they are asked for.
  void StartOnce(RoutineHandle& handle, Routine (UIController::*routine)());
  // Where the gem of a count-up flies: the piggy icon.
  Ref<Transform> PigFlightTarget() const;
  bool AnyPanelBlocksPlay() const;
  bool BoostOfferDue() const;
  bool IsDolphinOrWhale() const;
  void ShowCurrencyBar(bool shown);
  // Flights into a currency of the bar: `earn` split in n shares, the remainder with the
  // share that completes the rest.
  void FlyShares(int earn, Vec2 pos, CoinGemType type, Ref<Transform> des, int& inFlight);
  void ShowGoldFlightFrom(int earn, Vec2 pos);
  void ShowGemFlightFrom(int earn, Vec2 pos);
  void RefreshCurrencyBar();
  // `qty` icons from `pos` to `des`, each landing running `callback`.
  void FlyIcons(int qty, Vec2 pos, CoinGemType type, Ref<Transform> des, std::function<void()> callback);
  Vec2 HubPosition() const;

  // Places the shown markers evenly along the track.
  void PlaceStageMarkers(int stageCount);
  // What follows the count-up: the winning result after the last stage, else the slot
  // machine (each as its screen allows).
  void AfterCountUp();

  Ref<RectTransform> trackMarkers_;
  std::vector<ObjectId> fullScreensOpen_;
  bool menuBuilt_ = false;
  bool enteringBattle_ = false;
  int goldInFlight_ = 0;
  int gemInFlight_ = 0;
  int pigShown_ = 0;
  RoutineHandle pigCountUp_;
  RoutineHandle pigCountdown_;
  RoutineHandle luckySpinCountdown_;
};
