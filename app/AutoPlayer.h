#pragma once
// `--autoplay`: the game plays itself as a person would, through the real pointer (taps on
// the screens' buttons, and the drag, hold and release of the aim). In the menu it taps
// Play; in a battle it aims the drag with the preview's own arc at the nearest enemy's head
// or body (a miniboss's head; the boss's weak points while his shield stands, then his
// body), holds until the charge is full and lets go; the screens a battle opens get the
// answer of the table in AutoPlayer.cpp (the tutorial closed, a resume taken, an offer
// declined, the slot machine's first pick). It lives on a hidden object of each main scene.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"
#include "platform/core/Vec2.h"

class GameObject;
class Transform;

class AutoPlayer : public Component {
 public:
  static constexpr double kTapPause = 0.5;       // seconds (unscaled) after a tap
  static constexpr double kMenuRetry = 3.0;      // seconds between taps on Play
  // The table's buttons are looked for over a walk of the scenes at most this often (unscaled
  // seconds), or as soon as one found has gone; in between the ones found are looked at.
  static constexpr double kAnswerWalkSeconds = 0.5;
  // A battle not won in this long (unscaled seconds) is left through the pause screen, as a
  // player stuck at a foe he cannot fell would.
  static constexpr double kGiveUpSeconds = 900.0;
  static constexpr const char* kPlayButton = "UIController/MainMenuUI/Bottom/btnPlay";

  // The widget at `path` is shown, on top where a tap would land, and takes taps (at is
  // where the tap goes).
  static bool TakesTap(const std::string& path, Vec2* at = nullptr);
  static bool WidgetTakesTap(const GameObject* widget, Vec2* at = nullptr);

  void Update() override;

  // What the bot did so far (tests read it).
  int shots = 0;
  int taps = 0;

 private:
  enum class Gesture { Idle, Pressed, Aiming, Released };
  // One of the table's buttons that is on top and takes taps; true when it was tapped.
  bool TapAnswer();
  bool TapWidget(const char* path);
  bool TapWidget(const char* path, const GameObject* widget);
  void PlayMenu();
  void PlayBattle();
  // The nearest living enemy's head (twice the damage, and the headshot stars), or its body
  // when the head is gone; a big enemy's part that its fight calls for; follows its walk
  // for the lead.
  std::optional<Vec2> TargetPoint();
  // The screen point the pointer must be at for the aim vector, from the press point.
  Vec2 DragEnd(Vec2 aim) const;
  bool FindPressPoint();
  void Queue(int type, Vec2 at);

  // The table's buttons and texts as last found (a null handle where none was).
  std::vector<Ref<GameObject>> answerWidgets_;
  double answersWalkedAt_ = -1;  // unscaled time; -1 before the first walk

  Gesture gesture_ = Gesture::Idle;
  Vec2 press_, dragStart_, pointer_;
  int gestureFrames_ = 0;
  double pauseUntil_ = 0;    // unscaled time
  double nextPlayTap_ = 0;  // unscaled time
  double battleSince_ = -1;  // unscaled time the battle was first seen; -1 out of one
  ObjectId target_{};
  Vec2 targetLast_;
  Vec2 targetVelocity_;
  bool haveTargetLast_ = false;
};
